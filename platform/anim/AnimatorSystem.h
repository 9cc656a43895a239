#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Animator;
class Engine;

// Advances every enabled Animator once per frame, after the components' Update and after
// the tweens, by the scaled frame time, in the order they were switched on. An animator
// switched on during the walk starts on the next frame. One that would only move its
// playheads on every frame to come (no events, fades or transitions can happen until it is
// touched) leaves the walk and sleeps: the time it slept is added when it is touched again,
// and its state info reads as if it had been advanced all along.
class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine);

  int Order() const override { return 20; }
  void AfterUpdate() override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  int animatorCount() const;
  // Scaled seconds the sleeping `animator` would have been advanced by so far.
  double SleptFor(const Animator& animator) const;
  // Back into the walk, in its place, with the time it slept added.
  void Wake(Animator& animator);

 private:
  void Compact();
  void Sleep(Animator& animator);

  Engine& engine_;
  std::vector<Animator*> animators_;  // awake ones; nulls where some left
  std::vector<uint64_t> order_;       // beside it: when each was switched on, rising
  uint64_t nextOrder_ = 1;
  bool holes_ = false;
  int walking_ = 0;
  size_t cursor_ = 0;     // the one being advanced while walking
  uint64_t walkEnd_ = 0;  // those switched on from here during the walk wait a frame
  double elapsed_ = 0.0;  // scaled seconds of the walks so far
  double frameDt_ = 0.0;  // this walk's share of it
  int sleeping_ = 0;
};

}  // namespace engine
