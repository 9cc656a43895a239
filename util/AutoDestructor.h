#pragma once

#include "platform/core/Component.h"

// Switches its object off, returns it to the pool or destroys it a while after it is
// switched on; switching it off first cancels that.
class AutoDestructor : public engine::Component {
 public:
  enum class TypeDestroy { Disable = 0, PutToPool = 1, Destroy = 2 };

  void OnEnable() override;
  void OnDisable() override;

  float timeDestroy = 1.5f;  // seconds
  TypeDestroy typeDestroy = TypeDestroy::Disable;

 private:
  engine::Routine DestroyLater();
  void Act();
  engine::Coroutine pending;
};
