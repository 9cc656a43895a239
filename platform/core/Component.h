#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls, in order: Awake at creation (or first
// activation), OnEnable, Start before the first Update, then Update / LateUpdate every frame
// and FixedUpdate every physics step, OnDisable when switched off, OnDestroy at the end of
// the frame it was destroyed in. Routines started here stop when it is disabled or destroyed.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer pressed on this object's collider, held (every frame), released.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(Collider* other) {}

  // Between WatchMoves(true) and WatchMoves(false): this object's transform (or one above it)
  // changed, the first time since its world values were last read.
  virtual void OnTransformMoved() {}
  void WatchMoves(bool watch);

  // Animation event from a clip played by an animator on this object.
  virtual void OnAnimationEvent(const std::string& function, int intParameter) {}

  // Which of Update, LateUpdate and FixedUpdate a component type overrides. The frame loop
  // calls only those, so the many components that only draw or collide cost nothing per frame.
  enum FrameCall : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllFrameCalls = 7 };
  template <class T>
  static constexpr uint8_t FrameCallsOf();

  // An Update that would do nothing on every frame to come may put itself to sleep: the frame
  // loop then skips it until it is woken (by whatever gives it work again).
  void SetUpdateAsleep(bool asleep);
  bool updateAsleep() const { return updateAsleep_; }

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyRequested_ = false;
  bool updateAsleep_ = false;
  bool watchingMoves_ = false;
  int registryIndex_ = -1;
  uint8_t frameCalls_ = kAllFrameCalls;  // set from the concrete type when it is added
};

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

// A phase counts as not overridden only when `&T::Phase` is still Component's own; anything
// else (an override anywhere in the chain, or one the check cannot see) is called.
template <class T>
constexpr uint8_t Component::FrameCallsOf() {
  uint8_t calls = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
    calls |= kUpdate;
  if constexpr (!requires {
                  requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
                })
    calls |= kLateUpdate;
  if constexpr (!requires {
                  requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
                })
    calls |= kFixedUpdate;
  return calls;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
