#pragma once

namespace engine {

// A per-engine subsystem (physics, tweens, animators, input, …) created on first use with
// Engine::System<T>(). The engine calls the hooks in ascending Order() within each phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  // Start of the frame, after scene loads completed: input delivery.
  virtual void BeginFrame() {}
  // After the components' FixedUpdate on each physics step.
  virtual void FixedStep(float fixedDeltaTime) {}
  // After the components' Update and the routines: animators, tweens.
  virtual void AfterUpdate() {}
  // After LateUpdate, before deferred destruction.
  virtual void EndFrame() {}
  // Instead of all of the above while the application is paused: only what lives outside
  // the game (an ad on screen) goes on.
  virtual void BackgroundFrame() {}
};

}  // namespace engine
