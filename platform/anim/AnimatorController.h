#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/RuntimeAnimatorController.h"

namespace engine {

class DataReader;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If: trigger set or bool true. IfNot: bool false. Equals/NotEqual: int. Greater/Less: int or
// float against the threshold.
enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

// Taken when every condition holds and, with an exit time, when the state's normalised time
// crosses it (each loop, for exit times below 1). Trigger conditions are consumed by the
// transition they let through.
struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised
  float duration = 0.0f;  // seconds the state left behind keeps playing (and firing events)
  bool canTransitionToSelf = true;  // any-state transitions only

  AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter,
                                        float threshold = 0.0f);
  AnimatorStateTransition& SetExitTime(float normalisedTime);
  AnimatorStateTransition& SetDuration(float seconds);
};

struct BlendTreeChild {
  std::string clip;
  float threshold = 0.0f;
};

// Plays `clip`, or, with a blend parameter, the child whose threshold is nearest to that
// float parameter (looked at every frame, so the variant follows the parameter).
struct AnimatorState {
  std::string name;
  std::string clip;  // empty: a state of no clip, one second long
  std::string blendParameter;
  std::vector<BlendTreeChild> blendChildren;
  float speed = 1.0f;
  std::deque<AnimatorStateTransition> transitions;  // a deque: references stay valid

  AnimatorStateTransition& AddTransition(std::string destination);
  AnimatorState& AddBlendChild(std::string clipName, float threshold);
};

struct AnimatorControllerLayer {
  std::string name;
  std::string defaultState;  // empty: the first state
  std::deque<AnimatorState> states;
  std::deque<AnimatorStateTransition> anyStateTransitions;  // tried before the state's own

  AnimatorState& AddState(std::string stateName, std::string clipName = "");
  AnimatorStateTransition& AddAnyStateTransition(std::string destination);
  const AnimatorState* FindState(std::string_view stateName) const;
};

// A state machine authored as data: parameters, clips, and layers of states and transitions.
// Build it in C++ with the Add… helpers or read it from JSON; don't change it once animators
// run it (they take what they need when it is assigned).
class AnimatorController : public RuntimeAnimatorController {
 public:
  struct Problem {
    std::string field;  // "layers[0].states[2].clip"
    std::string message;
  };

  explicit AnimatorController(std::string controllerName = "");

  const std::string& name() const override { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const AnimatorController* controller() const override { return this; }
  std::shared_ptr<const AnimationClip> GetClip(const std::string& clipName) const override;

  AnimatorControllerParameter& AddParameter(std::string parameterName,
                                            AnimatorControllerParameterType type,
                                            float defaultValue = 0.0f);
  AnimatorControllerLayer& AddLayer(std::string layerName);
  std::shared_ptr<const AnimationClip> AddClip(AnimationClip clip);

  const AnimatorControllerParameter* FindParameter(std::string_view parameterName) const;

  // Every broken reference or rule, by field; empty when the controller is sound.
  std::vector<Problem> Validate() const;

  // JSON; throw DataError naming the file and field (syntax, types, unknown names).
  static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file);
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string file);
  static std::shared_ptr<AnimatorController> Read(const DataReader& root);

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::deque<AnimatorControllerLayer> layers;

 private:
  std::string name_;
};

}  // namespace engine
