#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

// A handle on a timeline of tweens and callbacks, built before it starts playing (on the
// frame after it was made). The tweens it holds are driven by it and cannot be played,
// paused or killed on their own. Sequences default to a linear ease over their whole time.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenCore* core) : TweenControls(core) {}
  Sequence(const TweenHandle& other) : TweenControls(other) {}

  // At the end of everything added so far.
  Sequence Append(Tween tween);
  // At the start of the tween added last.
  Sequence Join(Tween tween);
  Sequence Insert(float at, Tween tween);
  Sequence AppendInterval(float seconds);
  // Shifts everything added so far later.
  Sequence PrependInterval(float seconds);
  Sequence AppendCallback(std::function<void()> callback);
  Sequence InsertCallback(float at, std::function<void()> callback);

 private:
  enum class Place { End, WithLast, At };
  Sequence Add(Tween tween, Place place, float at, const char* what);
};

extern template class TweenControls<Sequence>;

}  // namespace engine
