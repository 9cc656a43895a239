#pragma once

#include <functional>
#include <string>

class PlayerController;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// A person's drag of the hero onto a floor object, frame by frame through the engine's pointer:
// press on the hero's chest (where it shows, at the edge of the view), move to the middle of the
// floor over kFrames frames following the camera, wait up to kFrames more for the floor to be
// under the pointer, release. `step` runs one frame. Automation (the driver) and benchmarks
// play levels with it.
struct HeroDrag {
  static constexpr int kFrames = 15;

  enum class Outcome {
    Released,   // the hero was carried there and let go (what it met is up to the floor)
    NotTaken,   // the press did not take hold of the hero; the pointer was let go again
    OffScreen,  // the floor (or the hero) is not on the screen; nothing was touched
    Gone,       // the hero, the camera or the floor went away mid-drag (the level unloaded)
  };
  struct Result {
    Outcome outcome = Outcome::Released;
    int frames = 0;
    std::string why;  // for NotTaken: what took the press
  };

  static Result Run(PlayerController& hero, engine::GameObject& floor, engine::Camera& camera,
                    const std::function<void()>& step);
};
