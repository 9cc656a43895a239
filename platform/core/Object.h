#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything that lives in a scene and can be destroyed while others hold it.
// Holders keep a Ref<T>, which turns null once the object is really gone.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  // Shared token whose expiry tells a Ref that this object was freed.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  // How many objects have been freed so far, in any engine: while it stays the same, no
  // LifeToken has expired, so checks on held tokens can wait.
  static uint64_t FreedCount();

 private:
  std::shared_ptr<const int> life_;
  uint64_t id_;
};

// Non-owning reference that detects destruction: get() is null once the target is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Anything with a LifeToken() can be held: objects, and transforms (through their object).
  Ref(T* target) : ptr_(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>)
      token_ = static_cast<const Object*>(target)->LifeToken();
    else
      token_ = target->LifeToken();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
