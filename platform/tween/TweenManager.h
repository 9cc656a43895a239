#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/Ease.h"

namespace engine {

class Engine;
class TweenCore;

// Owns every tween and sequence of an engine and plays them after the components' Update
// (scaled frame time, or unscaled for SetUpdate(true) tweens). A tween made during a frame
// starts counting on the next one, as a routine started then would. Killed tweens are freed
// once no tween code is on the stack, so callbacks may kill anything, themselves included.
// A frame walks only the tweens that may move (playing and not complete), in creation order;
// paused and finished ones wait off that list until played again, and are looked at only on
// frames after some object was freed, to drop those whose target went.
class TweenManager : public EngineSystem {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;

  int Order() const override { return 10; }
  void AfterUpdate() override;

  // Counts past these grow the capacity with a warning.
  void SetCapacity(int tweeners, int sequences);
  int tweenerCapacity() const { return tweenerCapacity_; }
  int sequenceCapacity() const { return sequenceCapacity_; }
  int tweenerCount() const { return tweeners_; }
  int sequenceCount() const { return sequences_; }

  Ease defaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  bool defaultAutoKill() const { return defaultAutoKill_; }
  void SetDefaultAutoKill(bool value) { defaultAutoKill_ = value; }

  // What the handles use.
  TweenCore* Adopt(std::unique_ptr<TweenCore> core);
  TweenCore* Find(uint32_t slot, uint32_t generation) const;
  std::weak_ptr<const void> LifeToken() const { return life_; }
  void Play(TweenCore& t);
  void Pause(TweenCore& t);
  void Rewind(TweenCore& t);
  void Restart(TweenCore& t);
  void Complete(TweenCore& t, bool withCallbacks);
  void Goto(TweenCore& t, double to, bool andPlay);
  // Completing first (if asked) may already kill it through auto-kill.
  void Kill(TweenCore& t, bool complete);
  // Kills the root tweens `match` accepts; returns how many.
  int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete);
  int CountWhere(const std::function<bool(const TweenCore&)>& match) const;
  // Runs an edit of the tween's values; rewinds it without pausing.
  void ChangeValues(TweenCore& t, const std::function<void()>& change, double newDuration);

  // Holds off freeing while tween code runs.
  class Busy {
   public:
    explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenManager& m_;
  };

 private:
  struct Slot {
    std::unique_ptr<TweenCore> core;
    uint32_t generation = 1;
  };
  bool Usable(TweenCore& t, const char* what);
  void Finish(TweenCore& t);  // auto-kill after completion
  void KillNow(TweenCore& t, bool quiet);
  void Collect();
  // Lists a root tween that may be playing now for the frames' walk, in creation order.
  void MarkDue(TweenCore& t);
  void KillOrphansIfAnyFreed();
  void Grow(int& capacity, int count, const char* what);

  Engine& engine_;
  std::shared_ptr<const int> life_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<TweenCore*> roots_;
  std::vector<uint32_t> graveyard_;
  std::vector<TweenCore*> due_;       // sorted by order; nulls only while walked
  std::vector<TweenCore*> deferred_;  // listed during a walk behind its cursor
  size_t cursor_ = 0;
  bool walking_ = false;
  uint64_t nextOrder_ = 1;
  uint64_t sweptFreed_ = 0;
  int busy_ = 0;
  int tweenerCapacity_ = 200;
  int sequenceCapacity_ = 50;
  int tweeners_ = 0;
  int sequences_ = 0;
  Ease defaultEase_ = Ease::OutQuad;
  bool defaultAutoKill_ = true;
};

}  // namespace engine
