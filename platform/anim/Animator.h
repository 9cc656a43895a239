#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Component.h"

namespace engine {

class AnimatorSystem;
class RuntimeAnimatorController;

// Runs a controller (or an override set) on its object: parameters, states, transitions, and
// the clips' events, which go to every component of this object through OnAnimationEvent,
// each exactly once per pass of the playhead and in time order, however long the frame.
// Advanced by the AnimatorSystem after the components' Update, on the scaled frame time.
// When the object is switched off and on again the layers start over from their default
// states and pending triggers are dropped; floats, ints and bools keep their values.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const {
    return runtime_;
  }
  // Another override set of the same base keeps state, time and parameters; anything else
  // starts over from the defaults.
  void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);

  float speed() const { return speed_; }
  void SetSpeed(float value) {
    Touch();
    speed_ = value > 0.0f ? value : 0.0f;
  }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to a state ("Attack" or "Base Layer.Attack"); layer -1 searches every layer.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);

  int layerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The clip the layer shows now (a blend's chosen variant, overrides applied).
  const AnimationClip* GetCurrentClip(int layer) const;
  // The state left by a transition with a duration is still playing out.
  bool IsInTransition(int layer) const;
  // Asleep in the AnimatorSystem: nothing but the playheads would move until it is touched.
  bool asleep() const { return asleep_; }

  // Advances by `deltaTime` seconds (before speed). The AnimatorSystem calls it each frame.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  struct Param;
  struct Condition;
  struct Transition;
  struct Variant;
  struct State;
  struct Layer;
  struct Playback;
  struct LayerRun;

  void Bind(bool keepState);
  void Restart();
  Param* FindParam(const std::string& name, AnimatorControllerParameterType type, const char* what);
  const Param* FindParamConst(const std::string& name, AnimatorControllerParameterType type,
                              const char* what) const;
  bool Holds(const Transition& t) const;
  // The layer's last look found no condition-only way out, and nothing it depends on changed.
  bool Quiet(const LayerRun& run) const;
  const Transition* Immediate(int layer);
  // The earliest exit-time transition within `window` clip seconds, and when it is due.
  const Transition* ByExitTime(int layer, double window, double& at) const;
  void Enter(LayerRun& run, const Transition* via, int state);
  int PickVariant(const State& s) const;
  // Plays forward to `to` (clip seconds), firing the events passed; false when an event
  // handler took over (the animator may be gone: touch nothing then).
  bool PlayTo(const State& s, Playback& p, double to);
  bool Deliver(const AnimationEvent& e);
  bool AdvanceLayer(int layer, double dt);
  // Every layer would only move its playhead on each frame to come.
  bool Coasting() const;
  // Back in the system's walk before anything reads or changes the run.
  void Touch() {
    if (asleep_) WakeUp();
  }
  void WakeUp();
  void AddSleep(double seconds);

  std::shared_ptr<const RuntimeAnimatorController> runtime_;
  const AnimatorController* base_ = nullptr;
  std::vector<Param> params_;
  std::vector<Layer> layers_;
  std::vector<LayerRun> runs_;
  float speed_ = 1.0f;
  uint64_t generation_ = 0;     // bumped by whatever makes a running walk stale
  uint64_t paramsVersion_ = 1;  // bumped by every write to a parameter
  AnimatorSystem* system_ = nullptr;
  uint64_t systemOrder_ = 0;
  bool asleep_ = false;
  double sleptAt_ = 0.0;
};

}  // namespace engine
