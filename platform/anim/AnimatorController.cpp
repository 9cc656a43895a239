/*
 * Builds a controller's description and checks it for mistakes. The Add methods store a new
 * element and hand back a reference to it, so states, transitions and conditions are filled in by
 * chained calls, linked to each other only by name. Nothing is checked while building; Validate
 * afterwards resolves the names through FindState, FindParameter and GetClip and returns a list of
 * problems. The Animator logs that list when it binds the controller.
 */
#include "platform/anim/AnimatorController.h"

#include <set>

#include <fmt/format.h>

namespace engine {

// Returns the transition itself for chaining, as in
// AddTransition("Run").AddCondition(...).SetDuration(0.2f). Several conditions must hold together
// before the transition is taken.
AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               std::string parameter,
                                                               float threshold) {
  conditions.push_back({mode, std::move(parameter), threshold});
  return *this;
}

// Counts in clip lengths, so 0.5 on a 2 s clip is due at 1 s. Setting the flag here also makes the
// transition valid without conditions.
AnimatorStateTransition& AnimatorStateTransition::SetExitTime(float normalisedTime) {
  hasExitTime = true;
  exitTime = normalisedTime;
  return *this;
}

// Seconds, unlike the exit time; 0 means an instant change without a fade.
AnimatorStateTransition& AnimatorStateTransition::SetDuration(float seconds) {
  duration = seconds;
  return *this;
}

// The new transition is unusable until it gets a condition or an exit time: Validate reports it
// and the Animator leaves it out.
AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
  AnimatorStateTransition& t = transitions.emplace_back();
  t.destinationState = std::move(destination);
  return t;
}

// Children count only when the state's blendParameter is set, which this does not do. Their order
// matters when two thresholds are equally near, as the earlier one is chosen.
AnimatorState& AnimatorState::AddBlendChild(std::string clipName, float threshold) {
  blendChildren.push_back({std::move(clipName), threshold});
  return *this;
}

// The clip is stored by name only, so it may be added to the controller later. An empty name makes
// a state without a clip.
AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, std::string clipName) {
  AnimatorState& s = states.emplace_back();
  s.name = std::move(stateName);
  s.clip = std::move(clipName);
  return s;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
  AnimatorStateTransition& t = anyStateTransitions.emplace_back();
  t.destinationState = std::move(destination);
  return t;
}

// The first match wins; null when the layer has no such state.
const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
  for (const AnimatorState& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

AnimatorController::AnimatorController(std::string controllerName)
    : name_(std::move(controllerName)) {}

// Skips empty slots in `clips`, which Validate reports separately, and returns null for an unknown
// name.
std::shared_ptr<const AnimationClip> AnimatorController::GetClip(
    const std::string& clipName) const {
  for (const auto& c : clips)
    if (c && c->name == clipName) return c;
  return nullptr;
}

// One number supplies the default for each type: 2.7 gives the float 2.7, the int 2 and the bool
// true. The Animator ignores it for triggers, which start unset.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType type,
                                                              float defaultValue) {
  AnimatorControllerParameter& p = parameters.emplace_back();
  p.name = std::move(parameterName);
  p.type = type;
  p.defaultFloat = defaultValue;
  p.defaultInt = static_cast<int>(defaultValue);
  p.defaultBool = defaultValue != 0.0f;
  return p;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
  AnimatorControllerLayer& l = layers.emplace_back();
  l.name = std::move(layerName);
  return l;
}

// The clip becomes const once shared, so its events must be complete before this call. The caller
// and the controller then hold the same object.
std::shared_ptr<const AnimationClip> AnimatorController::AddClip(AnimationClip clip) {
  auto shared = std::make_shared<const AnimationClip>(std::move(clip));
  clips.push_back(shared);
  return shared;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(
    std::string_view parameterName) const {
  for (const auto& p : parameters)
    if (p.name == parameterName) return &p;
  return nullptr;
}

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Matches each test to the value it can read. A trigger can only be tested as set, a bool as set
// or unset, and an int by comparison. Floats allow only greater and less, not equality.
bool ModeFits(Mode mode, Type type) {
  switch (type) {
    case Type::Trigger:
      return mode == Mode::If;
    case Type::Bool:
      return mode == Mode::If || mode == Mode::IfNot;
    case Type::Int:
      return mode != Mode::If && mode != Mode::IfNot;
    case Type::Float:
      return mode == Mode::Greater || mode == Mode::Less;
  }
  return false;
}

}  // namespace

// Collects problems instead of stopping at the first, and changes nothing; an empty result means
// none were found. Each field is a path to the spot, such as
// layers[0].states[2].transitions[1].conditions[0].mode.
std::vector<AnimatorController::Problem> AnimatorController::Validate() const {
  std::vector<Problem> out;
  auto problem = [&out](std::string field, std::string message) {
    out.push_back({std::move(field), std::move(message)});
  };

  std::set<std::string> seen;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string field = fmt::format("parameters[{}].name", i);
    if (parameters[i].name.empty()) problem(field, "a parameter needs a name");
    // insert reports false in `second` when the name was already there, so the second and later
    // uses are reported, not the first.
    if (!seen.insert(parameters[i].name).second)
      problem(field, fmt::format("duplicate parameter \"{}\"", parameters[i].name));
  }
  // Parameters and clips may share a name, so the set starts empty for each kind.
  seen.clear();
  for (size_t i = 0; i < clips.size(); ++i) {
    const std::string field = fmt::format("clips[{}]", i);
    const AnimationClip* c = clips[i].get();
    if (!c) {
      problem(field, "no clip");
      continue;
    }
    if (!seen.insert(c->name).second)
      problem(field + ".name", fmt::format("duplicate clip \"{}\"", c->name));
    // Written as a negated test because a comparison with NaN is false: this way NaN is reported
    // along with negative values. The other range checks below follow the same form.
    if (!(c->length >= 0.0f)) problem(field + ".length", "the length must not be negative");
    // Both ends are allowed: in a 2 s clip, events at 0 and at 2 pass and one at 2.1 is reported.
    for (size_t e = 0; e < c->events.size(); ++e)
      if (!(c->events[e].time >= 0.0f && c->events[e].time <= c->length))
        problem(fmt::format("{}.events[{}].time", field, e),
                fmt::format("{} is outside the clip (0 to {})", c->events[e].time, c->length));
  }

  auto checkClip = [&](const std::string& field, const std::string& clipName) {
    if (!GetClip(clipName)) problem(field, fmt::format("unknown clip \"{}\"", clipName));
  };
  // Shared by the states' own transitions and the any-state ones. The layer is passed in because a
  // destination is looked up only among the states of the same layer.
  auto checkTransition = [&](const AnimatorControllerLayer& layer, const std::string& field,
                             const AnimatorStateTransition& t) {
    if (!layer.FindState(t.destinationState))
      problem(field + ".to", fmt::format("unknown state \"{}\"", t.destinationState));
    if (t.conditions.empty() && !t.hasExitTime)
      problem(field, "a transition needs a condition or an exit time");
    if (t.hasExitTime && !(t.exitTime >= 0.0f))
      problem(field + ".exitTime", "the exit time must not be negative");
    if (!(t.duration >= 0.0f)) problem(field + ".duration", "the duration must not be negative");
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      const AnimatorCondition& cond = t.conditions[c];
      const std::string at = fmt::format("{}.conditions[{}]", field, c);
      const AnimatorControllerParameter* p = FindParameter(cond.parameter);
      // The mode can be judged only against a known type, so an unknown parameter yields one
      // problem, not two.
      if (!p)
        problem(at + ".parameter", fmt::format("unknown parameter \"{}\"", cond.parameter));
      else if (!ModeFits(cond.mode, p->type))
        problem(at + ".mode",
                fmt::format("this test does not apply to parameter \"{}\"", cond.parameter));
    }
  };

  if (layers.empty()) problem("layers", "a controller needs at least one layer");
  for (size_t l = 0; l < layers.size(); ++l) {
    const AnimatorControllerLayer& layer = layers[l];
    const std::string lf = fmt::format("layers[{}]", l);
    if (layer.states.empty()) problem(lf + ".states", "a layer needs at least one state");
    // An empty default state is accepted; the Animator then starts in the layer's first state.
    if (!layer.defaultState.empty() && !layer.FindState(layer.defaultState))
      problem(lf + ".defaultState", fmt::format("unknown state \"{}\"", layer.defaultState));
    // State names need to be unique only within their layer.
    seen.clear();
    for (size_t s = 0; s < layer.states.size(); ++s) {
      const AnimatorState& state = layer.states[s];
      const std::string sf = fmt::format("{}.states[{}]", lf, s);
      if (state.name.empty()) problem(sf + ".name", "a state needs a name");
      if (!seen.insert(state.name).second)
        problem(sf + ".name", fmt::format("duplicate state \"{}\"", state.name));
      if (!(state.speed >= 0.0f)) problem(sf + ".speed", "the speed must not be negative");
      if (!state.blendParameter.empty()) {
        const AnimatorControllerParameter* p = FindParameter(state.blendParameter);
        // An int parameter can drive a blend too; its value is converted to float before it is
        // compared with the thresholds.
        if (!p || (p->type != Type::Float && p->type != Type::Int))
          problem(sf + ".blend.parameter",
                  fmt::format("no float parameter \"{}\"", state.blendParameter));
        if (state.blendChildren.empty()) problem(sf + ".blend.children", "a blend needs clips");
        for (size_t c = 0; c < state.blendChildren.size(); ++c)
          checkClip(fmt::format("{}.blend.children[{}].clip", sf, c), state.blendChildren[c].clip);
      } else if (!state.clip.empty()) {
        // Reached only without a blend parameter, since the clip is not used when there is one. A
        // state with no clip at all is valid.
        checkClip(sf + ".clip", state.clip);
      }
      for (size_t t = 0; t < state.transitions.size(); ++t)
        checkTransition(layer, fmt::format("{}.transitions[{}]", sf, t), state.transitions[t]);
    }
    for (size_t t = 0; t < layer.anyStateTransitions.size(); ++t)
      checkTransition(layer, fmt::format("{}.anyState[{}]", lf, t), layer.anyStateTransitions[t]);
  }
  return out;
}

}  // namespace engine
