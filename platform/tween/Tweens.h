#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// Makes tweens on the current engine's TweenManager. Value tweens read and write through a
// getter and a setter; give them a target (SetTarget, or the overload taking one) whenever
// those touch a scene object, so the tween dies quietly with it instead of calling into
// freed memory. Transform shortcuts are bound to the transform's object already.
class Tweens {
 public:
  // The value type is the getter's: float, int, glm::vec2, glm::vec3 or glm::vec4 (colours).
  template <class Getter, class Setter, class V>
  static Tween To(Getter&& getter, Setter&& setter, V endValue, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> ||
                      std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                      std::is_same_v<T, glm::vec4>,
                  "tweens run on float, int, glm::vec2, glm::vec3 or glm::vec4");
    return ToValue(std::function<T()>(std::forward<Getter>(getter)),
                   std::function<void(T)>(std::forward<Setter>(setter)), static_cast<T>(endValue),
                   duration);
  }
  template <class Getter, class Setter, class V>
  static Tween To(const Object* target, Getter&& getter, Setter&& setter, V endValue,
                  float duration) {
    return To(std::forward<Getter>(getter), std::forward<Setter>(setter), endValue, duration)
        .SetTarget(target);
  }

  static Tween ToValue(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration);
  static Tween ToValue(std::function<int()> get, std::function<void(int)> set, int end,
                       float duration);
  static Tween ToValue(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                       glm::vec2 end, float duration);
  static Tween ToValue(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                       glm::vec3 end, float duration);
  static Tween ToValue(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                       glm::vec4 end, float duration);

  // Transform shortcuts; Kill(transform) or Kill(its game object) stops them.
  static Tween Move(Transform* t, glm::vec3 end, float duration);
  static Tween MoveX(Transform* t, float end, float duration);
  static Tween MoveY(Transform* t, float end, float duration);
  static Tween MoveZ(Transform* t, float end, float duration);
  static Tween LocalMove(Transform* t, glm::vec3 end, float duration);
  static Tween LocalMoveX(Transform* t, float end, float duration);
  static Tween LocalMoveY(Transform* t, float end, float duration);
  static Tween LocalMoveZ(Transform* t, float end, float duration);
  static Tween Scale(Transform* t, glm::vec3 end, float duration);
  static Tween Scale(Transform* t, float end, float duration);
  // Euler angles in degrees.
  static Tween Rotate(Transform* t, glm::vec3 end, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, glm::vec3 end, float duration,
                           RotateMode mode = RotateMode::Fast);
  // Swings the local scale by `punch` around where it is and back, `vibrato` swings, each
  // smaller than the last; elasticity 0 keeps it from swinging below the start.
  static Tween PunchScale(Transform* t, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

  static Sequence NewSequence();

  // Root tweens and sequences whose target (or the target's owning object) is `target`.
  static int Kill(const void* target, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);

  static void SetCapacity(int tweeners, int sequences);
};

}  // namespace engine
