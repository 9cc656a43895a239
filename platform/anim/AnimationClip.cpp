/*
 * Keeps a clip's events in time order, both those given at construction and those added later;
 * events with equal times stay in the order they were given.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float seconds, bool looping,
                             std::vector<AnimationEvent> clipEvents)
    : name(std::move(clipName)), length(seconds), loop(looping), events(std::move(clipEvents)) {
  std::stable_sort(
      events.begin(), events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, int intParameter) {
  AnimationEvent e{time, std::move(functionName), intParameter};
  // The binary search relies on the list being sorted already. Adding 0.5 to 0.2, 0.5, 0.8 inserts
  // at index 2, behind the existing 0.5.
  auto at = std::upper_bound(
      events.begin(), events.end(), e,
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  events.insert(at, std::move(e));
  return *this;
}

}  // namespace engine
