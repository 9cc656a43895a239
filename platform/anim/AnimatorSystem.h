#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Animator;
class Engine;

// Advances every enabled Animator once per frame, after the components' Update and after
// the tweens, by the scaled frame time. An animator switched on during the walk starts on
// the next frame.
class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine);

  int Order() const override { return 20; }
  void AfterUpdate() override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  int animatorCount() const;

 private:
  void Compact();

  Engine& engine_;
  std::vector<Animator*> animators_;
  bool holes_ = false;
  int walking_ = 0;
};

}  // namespace engine
