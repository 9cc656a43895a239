/*
 * Turns a JSON tree into a checked AnimatorController. Load and Parse both end in Read, which adds
 * the parameters, then the clips, then the layers, and validates the finished whole last, because
 * a transition may name a state that is written further down. A broken rule ends in a DataError,
 * so a caller gets a controller that passed Validate or none at all.
 */
#include <array>

#include "platform/anim/AnimatorController.h"
#include "platform/core/DataAsset.h"

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

constexpr std::array<EnumName<Type>, 4> kTypes{{
    {"Float", Type::Float},
    {"Int", Type::Int},
    {"Bool", Type::Bool},
    {"Trigger", Type::Trigger},
}};

constexpr std::array<EnumName<Mode>, 6> kModes{{
    {"If", Mode::If},
    {"IfNot", Mode::IfNot},
    {"Equals", Mode::Equals},
    {"NotEqual", Mode::NotEqual},
    {"Greater", Mode::Greater},
    {"Less", Mode::Less},
}};

AnimatorStateTransition ReadTransition(const DataReader& r) {
  AnimatorStateTransition t;
  t.destinationState = r.String("to");
  // Whether the key is there matters, not just its value: without it the transition keeps
  // hasExitTime false, which no default number could express.
  if (std::optional<DataReader> exit = r.Find("exitTime")) t.SetExitTime(exit->AsFloat());
  t.duration = r.Float("duration", 0.0f);
  t.canTransitionToSelf = r.Bool("canTransitionToSelf", true);
  for (const DataReader& c : r.ArrayOrEmpty("conditions"))
    t.AddCondition(c.Enum("mode", kModes), c.String("parameter"), c.Float("threshold", 0.0f));
  return t;
}

void ReadLayer(const DataReader& r, AnimatorControllerLayer& layer) {
  layer.defaultState = r.String("defaultState", "");
  for (const DataReader& s : r.Array("states")) {
    AnimatorState& state = layer.AddState(s.String("name"), s.String("clip", ""));
    state.speed = s.Float("speed", 1.0f);
    if (std::optional<DataReader> blend = s.Find("blend")) {
      // Tests the key itself, since AddState above has already turned a missing clip into an empty
      // string.
      if (s.Has("clip")) s.Fail("a state plays a clip or a blend, not both");
      state.blendParameter = blend->String("parameter");
      for (const DataReader& c : blend->Array("children"))
        state.AddBlendChild(c.String("clip"), c.Float("threshold"));
    }
    for (const DataReader& t : s.ArrayOrEmpty("transitions"))
      state.transitions.push_back(ReadTransition(t));
  }
  for (const DataReader& t : r.ArrayOrEmpty("anyState"))
    layer.anyStateTransitions.push_back(ReadTransition(t));
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
  return Read(DataAsset::Load(file).root());
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json,
                                                              std::string file) {
  return Read(DataAsset::Parse(json, std::move(file)).root());
}

std::shared_ptr<AnimatorController> AnimatorController::Read(const DataReader& root) {
  if (!root.IsObject()) root.Fail("expected an object");
  auto c = std::make_shared<AnimatorController>(root.String("name", ""));
  for (const DataReader& p : root.ArrayOrEmpty("parameters")) {
    // Added without a default, because the type decides which of the three default fields holds
    // it. The switch then reads "default" as that type; for a trigger the key is not looked at.
    AnimatorControllerParameter& param = c->AddParameter(p.String("name"), p.Enum("type", kTypes));
    switch (param.type) {
      case Type::Float:
        param.defaultFloat = p.Float("default", 0.0f);
        break;
      case Type::Int:
        param.defaultInt = p.Int("default", 0);
        break;
      case Type::Bool:
        param.defaultBool = p.Bool("default", false);
        break;
      case Type::Trigger:
        break;
    }
  }
  for (const DataReader& k : root.ArrayOrEmpty("clips")) {
    AnimationClip clip(k.String("name"), k.Float("length"), k.Bool("loop", false));
    for (const DataReader& e : k.ArrayOrEmpty("events"))
      clip.AddEvent(e.Float("time"), e.String("functionName"), e.Int("intParameter", 0));
    c->AddClip(std::move(clip));
  }
  // One layer may be written without the list: its fields sit at the top.
  const bool oneLayer = !root.Has("layers");
  if (oneLayer) {
    // The root doubles as the layer, so its "name" has already named the controller and the layer
    // gets a fixed name.
    ReadLayer(root, c->AddLayer("Base Layer"));
  } else {
    for (const DataReader& l : root.Array("layers"))
      ReadLayer(l, c->AddLayer(l.String("name", "Base Layer")));
  }
  std::vector<Problem> problems = c->Validate();
  if (!problems.empty()) {
    std::string field = problems.front().field;
    // A one-layer file has no "layers" list, so the ten characters of that prefix are cut:
    // "layers[0].states[2].clip" becomes "states[2].clip", a path its author can find. The rfind
    // at position 0 is a prefix test.
    if (oneLayer && field.rfind("layers[0].", 0) == 0) field = field.substr(10);
    // The problem's path from the root, as DataReader paths read.
    throw DataError(root.file(), root.path().empty() ? field : root.path() + "." + field,
                    problems.front().message);
  }
  return c;
}

}  // namespace engine
