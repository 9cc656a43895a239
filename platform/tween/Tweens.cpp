/*
 * Builds tweens out of getter and setter pairs and hands each to the current engine's
 * TweenManager, which takes ownership while the caller gets a handle. Plain value tweens go
 * straight through Make. Transform tweens go through OnTransform, which turns away a null
 * transform and binds the tween to its target, and single-axis ones reach it by way of Axis. The
 * kill and query calls pick tweens by comparing the target, owner or id stored on them, so an
 * unbound tween can't be found by target.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweener.h"

namespace engine {

namespace {

// Looked up afresh on each call, so a tween belongs to whichever engine is current when it is
// made.
TweenManager& Manager() { return Engine::Current().System<TweenManager>(); }

// Adopt consumes the unique_ptr, so the defaults are set beforehand and callers carry on with the
// pointer it returns. The defaults are read here once per tween; a caller overrides them through
// the handle.
template <class T>
Tweener<T>* Make(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  TweenManager& m = Manager();
  auto core = std::make_unique<Tweener<T>>(m, std::move(get), std::move(set), end, duration);
  core->ease = m.defaultEase();
  core->autoKill = m.defaultAutoKill();
  return static_cast<Tweener<T>*>(m.Adopt(std::move(core)));
}

// `what` serves only to name the shortcut in the warning.
template <class T>
Tween OnTransform(Transform* t, const char* what, std::function<T()> get,
                  std::function<void(T)> set, T end, float duration, bool eulerWrap = false) {
  // A null transform yields an empty handle instead of a tween. PunchScale chains SetEase onto the
  // result, so an empty handle has to tolerate such calls.
  if (!t) {
    Debug::LogWarning(std::string("Tweens::") + what + ": no transform");
    return Tween();
  }
  Tweener<T>* core = Make<T>(std::move(get), std::move(set), end, duration);
  // Only the vec3 Startup reads this flag, so for other value types the argument is dropped.
  if constexpr (std::is_same_v<T, glm::vec3>) core->eulerWrap = eulerWrap;
  // Records both the transform and its game object, which lets Kill and IsTweening match on either
  // one.
  core->BindTarget(t, t->gameObject());
  return Tween(core);
}

// Replaces one axis of a vector-valued property.
template <class Get, class Set>
Tween Axis(Transform* t, const char* what, int axis, float end, float duration, Get get, Set set) {
  // The lambdas may capture a null t, because OnTransform returns before anything could call them.
  return OnTransform<float>(
      t, what, [t, axis, get] { return (t->*get)()[axis]; },
      [t, axis, get, set](float v) {
        // The vector is read again at each step so the other two axes keep their latest values,
        // and MoveX and MoveY can run side by side. With (1, 2, 3), axis 0 and v = 5, the setter
        // receives (5, 2, 3).
        glm::vec3 p = (t->*get)();
        p[axis] = v;
        (t->*set)(p);
      },
      end, duration);
}

}  // namespace

// No target is bound here; Kill by target finds the tween only after SetTarget.
Tween Tweens::ToValue(std::function<float()> get, std::function<void(float)> set, float end,
                      float duration) {
  return Tween(Make<float>(std::move(get), std::move(set), end, duration));
}
// Each step is rounded to the nearest integer: going from 0 to 10, an eased 0.26 gives 2.6 and the
// setter gets 3.
Tween Tweens::ToValue(std::function<int()> get, std::function<void(int)> set, int end,
                      float duration) {
  return Tween(Make<int>(std::move(get), std::move(set), end, duration));
}
Tween Tweens::ToValue(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                      glm::vec2 end, float duration) {
  return Tween(Make<glm::vec2>(std::move(get), std::move(set), end, duration));
}
// Euler wrapping stays off, so angles passed this way change numerically: 350 to 10 runs down
// through 180.
Tween Tweens::ToValue(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                      glm::vec3 end, float duration) {
  return Tween(Make<glm::vec3>(std::move(get), std::move(set), end, duration));
}
Tween Tweens::ToValue(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                      glm::vec4 end, float duration) {
  return Tween(Make<glm::vec4>(std::move(get), std::move(set), end, duration));
}

Tween Tweens::Move(Transform* t, glm::vec3 end, float duration) {
  return OnTransform<glm::vec3>(
      t, "Move", [t] { return t->position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, end,
      duration);
}
Tween Tweens::MoveX(Transform* t, float end, float duration) {
  return Axis(t, "MoveX", 0, end, duration, &Transform::position, &Transform::SetPosition);
}
Tween Tweens::MoveY(Transform* t, float end, float duration) {
  return Axis(t, "MoveY", 1, end, duration, &Transform::position, &Transform::SetPosition);
}
Tween Tweens::MoveZ(Transform* t, float end, float duration) {
  return Axis(t, "MoveZ", 2, end, duration, &Transform::position, &Transform::SetPosition);
}

// Works in the parent's space, so the motion follows a parent that moves meanwhile.
Tween Tweens::LocalMove(Transform* t, glm::vec3 end, float duration) {
  return OnTransform<glm::vec3>(
      t, "LocalMove", [t] { return t->localPosition(); },
      [t](glm::vec3 v) { t->SetLocalPosition(v); }, end, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
  return Axis(t, "LocalMoveX", 0, end, duration, &Transform::localPosition,
              &Transform::SetLocalPosition);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
  return Axis(t, "LocalMoveY", 1, end, duration, &Transform::localPosition,
              &Transform::SetLocalPosition);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float duration) {
  return Axis(t, "LocalMoveZ", 2, end, duration, &Transform::localPosition,
              &Transform::SetLocalPosition);
}

Tween Tweens::Scale(Transform* t, glm::vec3 end, float duration) {
  return OnTransform<glm::vec3>(
      t, "Scale", [t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, end,
      duration);
}
// Uses one number for all three axes: 2 becomes (2, 2, 2).
Tween Tweens::Scale(Transform* t, float end, float duration) {
  return Scale(t, glm::vec3(end), duration);
}

// Fast turns on the short way round. From 350 to 10 the change of -340 is wrapped to +20, so the
// setter ends on 370, the same direction as 10. Other modes keep the raw difference, as does a
// relative tween.
Tween Tweens::Rotate(Transform* t, glm::vec3 end, float duration, RotateMode mode) {
  return OnTransform<glm::vec3>(
      t, "Rotate", [t] { return t->eulerAngles(); }, [t](glm::vec3 v) { t->SetEulerAngles(v); },
      end, duration, mode == RotateMode::Fast);
}
Tween Tweens::LocalRotate(Transform* t, glm::vec3 end, float duration, RotateMode mode) {
  return OnTransform<glm::vec3>(
      t, "LocalRotate", [t] { return t->localEulerAngles(); },
      [t](glm::vec3 v) { t->SetLocalEulerAngles(v); }, end, duration, mode == RotateMode::Fast);
}

// The getter is a constant 0 and the end is 1, so the setter receives progress rather than a
// scale. Linear ease replaces the manager's default, which could otherwise bend that clock and
// distort the swings.
Tween Tweens::PunchScale(Transform* t, glm::vec3 punch, float duration, int vibrato,
                         float elasticity) {
  // Runs a 0..1 clock; the scale it swings around is taken on the first step.
  struct State {
    glm::vec3 base{1.0f};
    bool taken = false;
  };
  // Shared because std::function copies its callable; every copy must see the same base scale.
  auto state = std::make_shared<State>();
  // At least one swing, so a vibrato of 0 or less still gives a single push out and back.
  const float swings = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  return OnTransform<float>(
             t, "PunchScale", [] { return 0.0f; },
             [t, state, punch, swings, elasticity](float p) {
               // Taken once and never reset, so loops and replays swing around the original scale
               // and do not drift.
               if (!state->taken) {
                 state->base = t->localScale();
                 state->taken = true;
               }
               // The sine swings while (1 - p) shrinks it to nothing, so the scale finishes at its
               // base. With 10 swings, p = 0.05 gives 0.95 of the punch and p = 0.15 gives -0.85.
               float s = std::sin(3.14159265f * swings * p) * (1.0f - p);
               // Only the swings against the punch are scaled: elasticity 0 flattens them, 1
               // leaves them whole.
               if (s < 0.0f) s *= elasticity;
               t->SetLocalScale(state->base + punch * s);
             },
             1.0f, duration)
      .SetEase(Ease::Linear);
}

// Takes the default auto-kill but, unlike Make, no default ease.
Sequence Tweens::NewSequence() {
  TweenManager& m = Manager();
  auto core = std::make_unique<SequenceCore>(m);
  core->autoKill = m.defaultAutoKill();
  return Sequence(m.Adopt(std::move(core)));
}

// Without the early return, null would match tweens whose target or owner is null.
int Tweens::Kill(const void* target, bool complete) {
  if (!target) return 0;
  return Manager().KillWhere(
      [target](const TweenCore& t) { return t.target == target || t.targetOwner == target; },
      complete);
}

// An empty id is not filtered out; it matches tweens whose id is empty.
int Tweens::KillById(const std::string& id, bool complete) {
  return Manager().KillWhere([&id](const TweenCore& t) { return t.id == id; }, complete);
}

int Tweens::KillAll(bool complete) {
  return Manager().KillWhere([](const TweenCore&) { return true; }, complete);
}

// Uses the same match as Kill, so a change to one belongs in the other.
bool Tweens::IsTweening(const void* target) {
  if (!target) return false;
  return Manager().CountWhere([target](const TweenCore& t) {
    return t.target == target || t.targetOwner == target;
  }) > 0;
}

void Tweens::SetCapacity(int tweeners, int sequences) {
  Manager().SetCapacity(tweeners, sequences);
}

}  // namespace engine
