#pragma once

#include <string>
#include <vector>

namespace engine {

// A named moment of a clip: when the playhead crosses `time` (seconds into the clip), the
// animator calls OnAnimationEvent(functionName, intParameter) on every component of its
// object.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  int intParameter = 0;
};

// A clip as the game sees it: a length, whether it loops, and its events. Poses are drawn by
// the renderer from the clip's name and the normalised time.
struct AnimationClip {
  AnimationClip() = default;
  AnimationClip(std::string clipName, float seconds, bool looping = false,
                std::vector<AnimationEvent> clipEvents = {});

  // Keeps the events in time order (equal times stay in the order added).
  AnimationClip& AddEvent(float time, std::string functionName, int intParameter = 0);

  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationEvent> events;
};

}  // namespace engine
