#pragma once

#include <functional>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks. It drives what it holds: the held tweens never run on
// their own. A jump over several items (a long frame) is cut at every item boundary and
// callback, so starts, completions and callbacks happen in time order.
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    TweenCore* tween = nullptr;  // or a callback
    std::function<void()> callback;
    double at = 0.0;
    double length = 0.0;
  };

  explicit SequenceCore(TweenManager& m);

  // Editing stops once the sequence has started or sits inside another one.
  bool Locked() const { return initialised || parent != nullptr; }
  void Insert(double at, TweenCore* tween);
  void InsertCallback(double at, std::function<void()> callback);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  double lastInsertAt = 0.0;  // where Join puts the next tween

  std::vector<Item> items;

 protected:
  void Startup() override;
  void Render(int loop, double pos, bool callbacks) override;
  void RenderStart() override;

 private:
  static double LengthOf(const TweenCore& t);
  void MoveInternal(double to, bool callbacks);
  bool SpanForward(double from, double to, bool callbacks, bool includeStart);
  bool SpanBackward(double from, double to, bool callbacks);
  void Drive(TweenCore& tween, double local, bool forward, bool callbacks);

  double internal_ = 0.0;  // sequence time shown by the held tweens
  int renderedLoop_ = 0;
  bool startFired_ = false;  // callbacks at time 0 of this pass have run
};

}  // namespace engine
