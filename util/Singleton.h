#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "util/TypeName.h"

// Optional marker on a single-instance type T: give T a
//   static SingletonAttribute GetSingletonAttribute() { return {"TemplateName", true}; }
// Name is the object template created when no instance exists; IsDontDestroy keeps the
// instance across scene loads.
struct SingletonAttribute {
  std::string Name;
  bool IsDontDestroy = false;
};

template <class T>
concept HasSingletonAttribute = requires {
  { T::GetSingletonAttribute() } -> std::convertible_to<SingletonAttribute>;
};

// Base of a component type T of which one instance is wanted. Extra instances destroy
// themselves at creation; Instance finds (or creates from the template) the one to use.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (!instantiated) {
      std::vector<T*> found = Live();
      if (!found.empty()) {
        SetInstance(found.front());
        for (size_t i = 1; i < found.size(); ++i) engine::Destroy(found[i]->gameObject());
        if (Attribute().IsDontDestroy) engine::DontDestroyOnLoad(found.front()->gameObject());
      } else {
        const SingletonAttribute attribute = Attribute();
        if (attribute.Name.empty() || !engine::Prefabs::Has(attribute.Name)) return nullptr;
        engine::GameObject* go = engine::Prefabs::Instantiate(attribute.Name);
        T* created = go ? go->GetComponentInChildren<T>(true) : nullptr;
        if (!created) return nullptr;
        go->SetName(TypeName<T>());
        SetInstance(created);
        if (attribute.IsDontDestroy) engine::DontDestroyOnLoad(go);
      }
      instantiated = true;
    }
    return instance.get();
  }
  static bool Instantiated() { return instantiated; }

  // Derived types put their creation step in OnAwake.
  void Awake() final {
    isDestroy = false;
    if (Live().size() > 1) {
      isDestroy = true;
      engine::Destroy(gameObject());
    }
    OnAwake();
  }
  // A derived OnDestroy calls this one.
  void OnDestroy() override { instantiated = false; }

  virtual void OnAwake() {}
  virtual void Init() {}

  bool isDestroy = false;

 private:
  static SingletonAttribute Attribute() {
    if constexpr (HasSingletonAttribute<T>)
      return T::GetSingletonAttribute();
    else
      return {};
  }
  // Active instances in the loaded scenes, leaving out those already on their way out.
  static std::vector<T*> Live() {
    std::vector<T*> out;
    for (T* t : engine::FindObjectsOfType<T>())
      if (!t->gameObject()->destroyRequested()) out.push_back(t);
    return out;
  }
  static void SetInstance(T* value) {
    instance = value;
    instantiated = value != nullptr;
  }

  static inline engine::Ref<T> instance;
  static inline bool instantiated = false;
};
