/*
 * Turns an authored controller into tables linked by index, then moves one playhead per layer
 * through them. Bind builds the tables; Advance walks the layers in order, AdvanceLayer chooses
 * the transitions, and PlayTo moves a playhead and fires the events it passes. Event handlers may
 * call back in, so generation_ tells a walk in progress that its ground has changed and every
 * caller up the chain must stop. paramsVersion_ dates the cached answers in LayerRun, so whatever
 * could change such an answer has to bump it.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <map>

#include <fmt/format.h>

#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Transitions that need no exit time could ping-pong for ever inside one frame.
constexpr int kMaxHopsPerFrame = 8;
// A looping clip passed more often than this in one frame fires only its last passes.
constexpr double kMaxPassesPerFrame = 64.0;

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float:
      return "float";
    case Type::Int:
      return "int";
    case Type::Bool:
      return "bool";
    case Type::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

struct Animator::Param {
  std::string name;
  Type type = Type::Float;
  float f = 0.0f;
  int i = 0;
  // Also holds a trigger: true from SetTrigger until a transition uses it up, or ResetTrigger or a
  // restart clears it.
  bool b = false;
};

struct Animator::Condition {
  Mode mode;
  // Index into params_, or -1 for a name the controller does not declare; such a condition fails
  // in Holds.
  int param;
  float threshold;
};

struct Animator::Transition {
  int destination = -1;
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  // Counted in clip lengths, while duration is in seconds: 0.75 on a 2 s clip means 1.5 s into it.
  double exitTime = 1.0;
  double duration = 0.0;
  bool canTransitionToSelf = true;
};

struct Animator::Variant {
  std::string clipName;
  float threshold = 0.0f;
  std::shared_ptr<const AnimationClip> clip;
};

struct Animator::State {
  std::string name;
  std::string fullPath;
  double speed = 1.0;
  // Stays -1 for a plain state and for an unknown blend parameter; PickVariant then takes the
  // first variant.
  int blendParam = -1;
  std::vector<Variant> variants;  // one, or a blend's children
  std::vector<Transition> transitions;
  // What may leave this state, any-state ones first, each in authored order: those taken on
  // their conditions alone, and those waiting for an exit time.
  std::vector<const Transition*> immediate;
  std::vector<const Transition*> exitTimed;
};

struct Animator::Layer {
  std::string name;
  int defaultState = 0;
  std::vector<State> states;
  std::vector<Transition> any;
};

struct Animator::Playback {
  int state = -1;
  int variant = -1;
  // Not wrapped for a looping clip: two and a half passes of a 2 s clip read 5.0.
  double time = 0.0;  // clip seconds since the state was entered
  bool fresh = true;  // events at `time` itself are still due
};

struct Animator::LayerRun {
  Playback current;
  Playback previous;  // still playing out a cross-fade
  // Seconds after the animator's speed but before the state's own speed.
  double fadeLeft = 0.0;
  bool entered = false;
  // No condition-only transition left `quietState` while the parameters were at
  // `quietParams`; the answer holds until either changes.
  int quietState = -1;
  uint64_t quietParams = 0;
  // The last frame took the plain playhead move below in `coastState` with the parameters at
  // `coastParams` (0: never); until either changes, so would every frame, with these values.
  int coastState = -1;
  uint64_t coastParams = 0;
  int coastVariant = -1;
  double coastSpeed = 0.0;
};

Animator::Animator() = default;

Animator::~Animator() {
  if (system_) system_->Unregister(this);
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

void Animator::OnEnable() {
  Engine::Current().System<AnimatorSystem>().Register(this);
  Restart();
}

void Animator::OnDisable() {
  Touch();
  if (system_) system_->Unregister(this);
  // Stops a walk whose event handler has just disabled this animator.
  ++generation_;
}

void Animator::Restart() {
  ++generation_;
  ++paramsVersion_;
  // A blank run is not entered, so the next advance enters the default state and its opening
  // events are due again.
  for (LayerRun& run : runs_) run = LayerRun{};
  for (Param& p : params_)
    if (p.type == Type::Trigger) p.b = false;
}

void Animator::SetRuntimeAnimatorController(
    std::shared_ptr<const RuntimeAnimatorController> controller) {
  const AnimatorController* next = controller ? controller->controller() : nullptr;
  // Must be worked out before Bind, which overwrites base_. Two override sets over one base
  // controller compare equal here.
  const bool keep = next && next == base_ && !layers_.empty();
  Touch();
  runtime_ = std::move(controller);
  Bind(keep);
}

void Animator::Bind(bool keepState) {
  ++generation_;
  // Needed even when the state is kept: a layer that coasted on a clip without events may now have
  // one with events, and a stale coast would run past them.
  ++paramsVersion_;
  base_ = runtime_ ? runtime_->controller() : nullptr;
  if (keepState) {
    // The tables and runs stay as they are and just the clips are looked up again, so the playhead
    // keeps its time in seconds even if the new clip has another length.
    for (Layer& layer : layers_)
      for (State& s : layer.states)
        for (Variant& v : s.variants)
          v.clip = v.clipName.empty() ? nullptr : runtime_->GetClip(v.clipName);
    return;
  }
  params_.clear();
  layers_.clear();
  runs_.clear();
  if (!base_) return;

  // Problems are reported but do not stop the binding; the code below copes with unknown names by
  // itself.
  for (const AnimatorController::Problem& p : base_->Validate())
    Debug::LogWarning(fmt::format("Animator on '{}': controller '{}': {}: {}", name(),
                                  base_->name(), p.field, p.message));

  for (const AnimatorControllerParameter& p : base_->parameters) {
    Param& param = params_.emplace_back();
    param.name = p.name;
    param.type = p.type;
    param.f = p.defaultFloat;
    param.i = p.defaultInt;
    param.b = p.type == Type::Trigger ? false : p.defaultBool;
  }
  auto paramIndex = [this](const std::string& n) {
    for (size_t i = 0; i < params_.size(); ++i)
      if (params_[i].name == n) return static_cast<int>(i);
    return -1;
  };

  for (const AnimatorControllerLayer& src : base_->layers) {
    Layer& layer = layers_.emplace_back();
    layer.name = src.name;
    std::map<std::string, int> index;
    for (const AnimatorState& s : src.states) index.emplace(s.name, static_cast<int>(index.size()));
    // Drops a transition to an unknown state, and one with neither conditions nor an exit time,
    // which would otherwise be taken the moment its state is entered.
    auto resolve = [&](const AnimatorStateTransition& t, Transition& out) {
      auto it = index.find(t.destinationState);
      if (it == index.end() || (t.conditions.empty() && !t.hasExitTime)) return false;
      out.destination = it->second;
      out.hasExitTime = t.hasExitTime;
      out.exitTime = t.exitTime;
      out.duration = t.duration > 0.0f ? t.duration : 0.0;
      out.canTransitionToSelf = t.canTransitionToSelf;
      for (const AnimatorCondition& c : t.conditions)
        out.conditions.push_back({c.mode, paramIndex(c.parameter), c.threshold});
      return true;
    };
    for (const AnimatorState& src_state : src.states) {
      State& s = layer.states.emplace_back();
      s.name = src_state.name;
      s.fullPath = layer.name + "." + src_state.name;
      // A speed of zero or less freezes the state, so a playhead is not driven backwards; PlayTo
      // counts on moving forward.
      s.speed = src_state.speed > 0.0f ? src_state.speed : 0.0;
      if (!src_state.blendParameter.empty()) {
        s.blendParam = paramIndex(src_state.blendParameter);
        for (const BlendTreeChild& c : src_state.blendChildren)
          s.variants.push_back({c.clip, c.threshold, runtime_->GetClip(c.clip)});
      } else {
        // An empty clip name still gives one variant, with a null clip. Code that needs a length
        // then takes 1 second.
        s.variants.push_back(
            {src_state.clip, 0.0f,
             src_state.clip.empty() ? nullptr : runtime_->GetClip(src_state.clip)});
      }
      for (const AnimatorStateTransition& t : src_state.transitions) {
        Transition out;
        if (resolve(t, out)) s.transitions.push_back(std::move(out));
      }
    }
    for (const AnimatorStateTransition& t : src.anyStateTransitions) {
      Transition out;
      if (resolve(t, out)) layer.any.push_back(std::move(out));
    }
    auto def = index.find(src.defaultState);
    // An unknown default name falls back to the first state.
    layer.defaultState = def != index.end() ? def->second : 0;
    // The walk and the state queries index states without checking for an empty list, so a layer
    // without states cannot stay.
    if (layer.states.empty()) layers_.pop_back();  // nothing to run
  }
  // The vectors above are final now, so pointers into them stay valid.
  for (Layer& layer : layers_) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
      State& s = layer.states[i];
      for (const Transition& t : layer.any) {
        // Settled here once per state, so the walk need not test for self-transitions.
        if (!t.canTransitionToSelf && t.destination == static_cast<int>(i)) continue;
        (t.hasExitTime ? s.exitTimed : s.immediate).push_back(&t);
      }
      for (const Transition& t : s.transitions)
        (t.hasExitTime ? s.exitTimed : s.immediate).push_back(&t);
    }
  }
  // runs_ and layers_ are indexed together and must have the same size.
  runs_.resize(layers_.size());
}

Animator::Param* Animator::FindParam(const std::string& n, Type type, const char* what) {
  // Only the setters ask for a writable parameter.
  Touch();
  // Bumped before the lookup, so even an unknown name or an unchanged value costs a fresh look at
  // the transitions, but no write can slip past the caches.
  ++paramsVersion_;
  return const_cast<Param*>(FindParamConst(n, type, what));
}

const Animator::Param* Animator::FindParamConst(const std::string& n, Type type,
                                                const char* what) const {
  for (const Param& p : params_) {
    // The first parameter of that name decides; if its type is wrong the search ends, and the
    // getters fall back to false or 0.
    if (p.name != n) continue;
    if (p.type != type) {
      Debug::LogWarning(fmt::format("Animator.{}: parameter '{}' is a {}, not a {}", what, n,
                                    TypeName(p.type), TypeName(type)));
      return nullptr;
    }
    return &p;
  }
  Debug::LogWarning(fmt::format("Animator.{}: parameter '{}' does not exist", what, n));
  return nullptr;
}

void Animator::SetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, Type::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, Type::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(const std::string& n, bool value) {
  if (Param* p = FindParam(n, Type::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(const std::string& n) const {
  const Param* p = FindParamConst(n, Type::Bool, "GetBool");
  return p && p->b;
}
void Animator::SetFloat(const std::string& n, float value) {
  if (Param* p = FindParam(n, Type::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(const std::string& n) const {
  const Param* p = FindParamConst(n, Type::Float, "GetFloat");
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& n, int value) {
  if (Param* p = FindParam(n, Type::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(const std::string& n) const {
  const Param* p = FindParamConst(n, Type::Int, "GetInteger");
  return p ? p->i : 0;
}
bool Animator::HasParameter(const std::string& n) const {
  for (const Param& p : params_)
    if (p.name == n) return true;
  return false;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  Touch();
  for (size_t l = 0; l < layers_.size(); ++l) {
    // With layer -1 the search runs from layer 0 up and the first layer that has the state is the
    // one that jumps.
    if (layer >= 0 && static_cast<int>(l) != layer) continue;
    const std::vector<State>& states = layers_[l].states;
    for (size_t s = 0; s < states.size(); ++s) {
      if (states[s].name != stateName && states[s].fullPath != stateName) continue;
      // Lets an event handler call Play: the walk that delivered the event sees the change and
      // leaves the new run alone.
      ++generation_;
      LayerRun& run = runs_[l];
      run = LayerRun{};
      // Marked as entered, or the next advance would replace this state with the default one. The
      // playback is still fresh, so events exactly at the start time will fire.
      run.entered = true;
      run.current.state = static_cast<int>(s);
      run.current.variant = PickVariant(states[s]);
      const AnimationClip* clip =
          run.current.variant >= 0 ? states[s].variants[run.current.variant].clip.get() : nullptr;
      // 0.5 on a 2 s clip starts at 1.0 s; without a clip the length counts as 1.
      run.current.time = normalizedTime * (clip ? clip->length : 1.0);
      return;
    }
  }
  Debug::LogWarning(fmt::format("Animator.Play: state '{}' not found on '{}'", stateName, name()));
}

int Animator::PickVariant(const State& s) const {
  if (s.variants.empty()) return -1;
  if (s.blendParam < 0 || s.variants.size() == 1) return 0;
  const Param& p = params_[s.blendParam];
  const float value = p.type == Type::Int ? static_cast<float>(p.i) : p.f;
  // The nearest threshold wins and a tie keeps the earlier child: with thresholds 0 and 1, a value
  // of 0.5 picks the first.
  int best = 0;
  for (size_t i = 1; i < s.variants.size(); ++i)
    if (std::abs(s.variants[i].threshold - value) < std::abs(s.variants[best].threshold - value))
      best = static_cast<int>(i);
  return best;
}

bool Animator::Holds(const Transition& t) const {
  // All conditions must hold. An empty list holds too, which lets a transition go on its exit time
  // alone.
  for (const Condition& c : t.conditions) {
    if (c.param < 0) return false;
    const Param& p = params_[c.param];
    const float value = p.type == Type::Int ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case Mode::If:
        ok = p.b;
        break;
      case Mode::IfNot:
        ok = !p.b;
        break;
      case Mode::Equals:
        // The threshold loses its fraction before the comparison, so 2.7 compares as 2.
        ok = p.i == static_cast<int>(c.threshold);
        break;
      case Mode::NotEqual:
        ok = p.i != static_cast<int>(c.threshold);
        break;
      case Mode::Greater:
        ok = value > c.threshold;
        break;
      case Mode::Less:
        ok = value < c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::Quiet(const LayerRun& run) const {
  return run.quietState == run.current.state && run.quietParams == paramsVersion_;
}

const Animator::Transition* Animator::Immediate(int l) {
  LayerRun& run = runs_[l];
  if (Quiet(run)) return nullptr;
  for (const Transition* t : layers_[l].states[run.current.state].immediate)
    if (Holds(*t)) return t;
  // Only the "no" is remembered. A "yes" makes the caller go through Enter, which bumps
  // paramsVersion_ and so outdates it at once.
  run.quietState = run.current.state;
  run.quietParams = paramsVersion_;
  return nullptr;
}

const Animator::Transition* Animator::ByExitTime(int l, double window, double& at) const {
  const Layer& layer = layers_[l];
  const Playback& p = runs_[l].current;
  const State& s = layer.states[p.state];
  if (s.exitTimed.empty()) return nullptr;
  const int v = PickVariant(s);
  const AnimationClip* clip = v >= 0 ? s.variants[v].clip.get() : nullptr;
  const double length = clip ? clip->length : 1.0;
  const bool loops = clip && clip->loop && length > 0.0;
  const Transition* best = nullptr;
  for (const Transition* tp : s.exitTimed) {
    // Each candidate gets the moment c at which it would next be due, in the playhead's unwrapped
    // clip seconds.
    const Transition& t = *tp;
    const double e = t.exitTime * length;
    double c;
    if (!loops || t.exitTime >= 1.0) {
      // An exit time of 1 or more counts over passes even on a looping clip: 2.5 on a 2 s clip is
      // due at 5 s. Once that is behind the playhead, the moment is now.
      c = std::max(e, p.time);  // reached once; taken as soon as the conditions hold
    } else if (p.time < e || (p.fresh && p.time == e)) {
      c = e;
    } else {
      // Passes on a 2 s loop with exit time 0.75 fall at 1.5, 3.5 and 5.5. From 4.0, floor(2.5 /
      // 2) + 1 is 2, giving 1.5 + 4 = 5.5. Standing exactly on 3.5 also gives 5.5, because the
      // frame that arrived there has already judged that pass.
      c = e + length * (std::floor((p.time - e) / length) + 1.0);  // the next pass
    }
    if (c > p.time + window) continue;
    // On equal moments the earlier one in the list stays, so any-state transitions go before the
    // state's own.
    if (best && c >= at) continue;
    if (!Holds(t)) continue;
    best = &t;
    at = c;
  }
  return best;
}

void Animator::Enter(LayerRun& run, const Transition* via, int state) {
  if (via) {
    // Bumped even when no trigger is used: a transition back into the same state would otherwise
    // look like an unchanged one to the caches.
    ++paramsVersion_;  // triggers may be used up
    // Clears just the triggers this transition names; others stay set. Parameters are shared, so a
    // trigger used up by one layer is gone for the layers walked after it.
    for (const Condition& c : via->conditions)
      if (c.param >= 0 && params_[c.param].type == Type::Trigger) params_[c.param].b = false;
    if (via->duration > 0.0) {
      // Has to happen before current is reset below. It replaces a state that was still fading
      // out, so at most two states play in a layer.
      run.previous = run.current;
      run.fadeLeft = via->duration;
    } else {
      run.previous = Playback{};
    }
  }
  // A null via, used for the default state, arrives here with the fade untouched. The new playback
  // is fresh, which makes events at time 0 due.
  run.current = Playback{};
  run.current.state = state;
}

bool Animator::Deliver(const AnimationEvent& e) {
  Ref<Animator> self(this);
  // Compared after each handler: Play, a controller swap, a restart or a disable inside it changes
  // the number.
  const uint64_t g = generation_;
  // Handlers may add, remove or destroy components, this one included.
  std::vector<Ref<Component>> targets;
  targets.reserve(gameObject()->components().size());
  for (const auto& c : gameObject()->components()) targets.emplace_back(c.get());
  for (const Ref<Component>& r : targets) {
    if (Component* c = r.get()) c->OnAnimationEvent(e.functionName, e.intParameter);
    // self goes first, because generation_ cannot be read once the animator has been destroyed.
    // The components not yet called miss this event.
    if (!self || generation_ != g) return false;
  }
  return true;
}

bool Animator::PlayTo(const State& s, Playback& p, double to) {
  const double from = p.time;
  const bool inclusive = p.fresh;
  p.fresh = false;
  // Chosen once per call, so a blend parameter written by a handler takes effect on the next call
  // and not between two events of this one.
  p.variant = PickVariant(s);
  const AnimationClip* clip = p.variant >= 0 ? s.variants[p.variant].clip.get() : nullptr;
  if (!clip || clip->events.empty() || to < from) {
    p.time = std::max(from, to);
    return true;
  }
  // Held from the first event on: a handler may swap the controller while its events run.
  std::shared_ptr<const AnimationClip> hold;
  auto deliver = [&](const AnimationEvent& e) {
    if (!hold) hold = s.variants[p.variant].clip;
    return Deliver(e);
  };
  const double length = clip->length;
  // The span is open at its start and closed at its end, so an event on a frame boundary fires
  // once: at 0.5 it belongs to the step 0.4 to 0.5, not to 0.5 to 0.6. A fresh playback includes
  // its start, since no earlier step ended there.
  auto due = [&](double at) { return (at > from || (inclusive && at == from)) && at <= to; };
  if (clip->loop && length > 0.0) {
    double first = std::floor(from / length);
    const double last = std::floor(to / length);
    if (last - first > kMaxPassesPerFrame) first = last - kMaxPassesPerFrame;
    // Each k is one pass. From 1.8 to 4.3 on a 2 s clip, k runs 0 to 2 and an event at 0.5 gives
    // 0.5, already behind, 2.5, which fires, and 4.5, still ahead.
    for (double k = first; k <= last; k += 1.0)
      for (const AnimationEvent& e : clip->events) {
        const double at = k * length + e.time;
        // Leaving early relies on the events being in time order.
        if (at > to) break;
        if (!due(at)) continue;
        // Moved before the handler runs, so a state query inside it sees the time of the event and
        // not the end of the frame.
        p.time = at;
        if (!deliver(e)) return false;
      }
  } else {
    for (const AnimationEvent& e : clip->events) {
      // Events placed beyond the end of a clip that does not loop are not fired, though the
      // playhead itself runs on past the length.
      if (e.time > length || e.time > to) break;
      if (!due(e.time)) continue;
      p.time = e.time;
      if (!deliver(e)) return false;
    }
  }
  p.time = to;
  return true;
}

bool Animator::AdvanceLayer(int l, double dt) {
  const Layer& layer = layers_[l];
  LayerRun& run = runs_[l];
  if (!run.entered) {
    run.entered = true;
    Enter(run, nullptr, layer.defaultState);
  }
  // The state left by a cross-fade plays out its events until the fade ends.
  if (run.previous.state >= 0) {
    const State& s = layer.states[run.previous.state];
    // The old state plays no further than the fade lasts: with 0.1 s left and a 0.25 s frame it
    // moves 0.1 s times its speed.
    const double step = std::min(dt, run.fadeLeft);
    run.fadeLeft -= dt;
    if (!PlayTo(s, run.previous, run.previous.time + step * s.speed)) return false;
    if (run.fadeLeft <= 0.0) run.previous = Playback{};
  }
  // Most frames only move the playhead: no fade, no entry, nothing to leave by and no events.
  if (run.previous.state < 0 && !run.current.fresh && Quiet(run) &&
      layer.states[run.current.state].exitTimed.empty()) {
    Playback& p = run.current;
    const State& s = layer.states[p.state];
    const int v = PickVariant(s);
    const AnimationClip* clip = v >= 0 ? s.variants[v].clip.get() : nullptr;
    if (!clip || clip->events.empty()) {
      p.variant = v;
      p.time += dt * s.speed;
      // What this depended on (state, parameters, clips) changes only with the state or
      // with a bump of paramsVersion_; fades and entries happen only through Enter, which
      // changes one of them, or Play and Restart, which clear the run.
      run.coastState = p.state;
      run.coastParams = paramsVersion_;
      run.coastVariant = v;
      run.coastSpeed = s.speed;
      return true;
    }
  }
  // The part of the frame not yet used. Each exit-time hop takes its share, so the next state
  // starts with the rest and no time is lost on a long frame.
  double remaining = dt;
  for (int hops = 0;;) {
    Playback& p = run.current;
    const State& s = layer.states[p.state];
    // Comes before the search for a way out, so a state that is entered and left within one frame
    // still fires its opening events.
    if (p.fresh && !PlayTo(s, p, p.time)) return false;  // events at the entry moment
    // At the limit the search stops and the rest of the frame is played in the state reached;
    // hopping resumes on the next frame.
    const bool mayHop = hops < kMaxHopsPerFrame;
    if (const Transition* t = mayHop ? Immediate(l) : nullptr) {
      Enter(run, t, t->destination);
      ++hops;
      continue;
    }
    const double window = remaining * s.speed;
    double at = 0.0;
    if (const Transition* t = mayHop ? ByExitTime(l, window, at) : nullptr) {
      const double before = p.time;
      // Plays up to the exit moment first, so events before it and exactly on it fire before the
      // state is left.
      if (!PlayTo(s, p, at)) return false;
      // Turns clip seconds back into frame seconds: 0.5 clip seconds at state speed 2 use up 0.25.
      // A speed of 0 uses none, and the test avoids dividing by it.
      if (s.speed > 0.0) remaining = std::max(0.0, remaining - (at - before) / s.speed);
      Enter(run, t, t->destination);
      ++hops;
      continue;
    }
    // Nothing is looked at again after this, so a parameter set by an event here can cause a
    // transition on the next frame at the earliest.
    return PlayTo(s, p, p.time + window);
  }
}

bool Animator::Coasting() const {
  // One layer that is fading, freshly entered or dated by an older paramsVersion_ is enough to say
  // no. Without layers the answer is yes.
  for (const LayerRun& run : runs_)
    if (run.coastParams != paramsVersion_ || run.coastState != run.current.state ||
        run.previous.state >= 0 || run.current.fresh)
      return false;
  return true;
}

void Animator::WakeUp() {
  if (system_) system_->Wake(*this);
}

void Animator::AddSleep(double seconds) {
  if (seconds <= 0.0) return;
  const double dt = seconds * speed_;
  // One product stands for all the frames slept through, since a coasting playhead moves at a
  // constant rate: 3 s at animator speed 0.5 and state speed 2 move it 3 clip seconds.
  for (LayerRun& run : runs_) run.current.time += dt * run.coastSpeed;
}

void Animator::Advance(float deltaTime) {
  Touch();
  if (layers_.empty()) return;
  // A negative or zero frame time still walks the layers, so transitions on conditions can be
  // taken without time passing.
  const double dt = deltaTime > 0.0f ? static_cast<double>(deltaTime) * speed_ : 0.0;
  for (size_t l = 0; l < layers_.size(); ++l) {
    LayerRun& run = runs_[l];
    // Answers from the run alone, without reading the layer's tables, as long as AdvanceLayer's
    // last finding stands.
    if (run.coastParams == paramsVersion_ && run.coastState == run.current.state &&
        run.previous.state < 0 && !run.current.fresh) {
      run.current.variant = run.coastVariant;
      run.current.time += dt * run.coastSpeed;
      continue;
    }
    // False means a handler took over or destroyed this object, so the remaining layers must not
    // be touched either.
    if (!AdvanceLayer(static_cast<int>(l), dt)) return;
  }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const Layer& l = layers_[layer];
  const LayerRun& run = runs_[layer];
  // Before its first frame a layer shows its default state at the start.
  const int state = run.entered ? run.current.state : l.defaultState;
  const State& s = l.states[state];
  // The variant is still -1 between entering a state and first playing it, so it is chosen here
  // for that gap.
  const int v = run.entered && run.current.variant >= 0 ? run.current.variant : PickVariant(s);
  const AnimationClip* clip = v >= 0 ? s.variants[v].clip.get() : nullptr;
  const double length = clip ? clip->length : 1.0;
  double time = run.entered ? run.current.time : 0.0;
  // The stored time stands still during sleep. The part slept is added to the result alone, so a
  // query neither wakes the animator nor changes it.
  if (asleep_) time += system_->SleptFor(*this) * speed_ * run.coastSpeed;
  info.name = s.name;
  info.fullPath = s.fullPath;
  info.length = static_cast<float>(length);
  // Not wrapped either: 5 s into a 2 s loop reads 2.5. A clip of zero length reads as finished.
  info.normalizedTime = length > 0.0 ? static_cast<float>(time / length) : 1.0f;
  info.speed = static_cast<float>(s.speed);
  info.loop = clip && clip->loop;
  return info;
}

const AnimationClip* Animator::GetCurrentClip(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  const LayerRun& run = runs_[layer];
  const State& s =
      layers_[layer].states[run.entered ? run.current.state : layers_[layer].defaultState];
  // Chosen anew from the current parameters, so a changed blend value shows here before the next
  // advance. The pointer belongs to the variant and does not outlive a controller swap by itself.
  const int v = PickVariant(s);
  return v >= 0 ? s.variants[v].clip.get() : nullptr;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(runs_.size()) && runs_[layer].previous.state >= 0;
}

}  // namespace engine
