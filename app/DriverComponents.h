#pragma once

#include <cstdint>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

// The components of the types a `state` snapshot looks for, as Engine::FindObjectsOfType lists
// them (creation order), kept from one snapshot to the next. The engine rebuilds its list of a
// type over every component whenever any component came or went, which in a battle is every
// frame; here only the components registered since the last look are cast, so a snapshot
// costs one pass of pointer compares over the registry instead of one cast per component and
// type.
class DriverComponents : public engine::EngineSystem {
 public:
  explicit DriverComponents(engine::Engine& engine) : engine_(engine) {}
  static DriverComponents& Of(engine::Engine& engine) { return engine.System<DriverComponents>(); }

  template <class T>
  std::vector<T*> Find(bool includeInactive = false) {
    std::vector<T*> out;
    for (const Item& item : List<T>())
      if (engine::Component* c = item.component.get())
        if (includeInactive || c->isActiveAndEnabled()) out.push_back(static_cast<T*>(item.typed));
    return out;
  }
  template <class T>
  T* FindFirst(bool includeInactive = false) {
    for (const Item& item : List<T>())
      if (engine::Component* c = item.component.get())
        if (includeInactive || c->isActiveAndEnabled()) return static_cast<T*>(item.typed);
    return nullptr;
  }

 private:
  struct Item {
    engine::Ref<engine::Component> component;
    void* typed;  // the component as the listed type
  };
  struct TypeList {
    std::function<void*(engine::Component*)> cast;
    std::vector<Item> items;
  };

  template <class T>
  const std::vector<Item>& List() {
    Refresh();
    auto [it, added] = lists_.try_emplace(std::type_index(typeid(T)));
    if (added) {
      it->second.cast = [](engine::Component* c) -> void* { return dynamic_cast<T*>(c); };
      Scan(it->second, 0);
    }
    return it->second.items;
  }

  // Brings every list up to date with the engine's registry.
  void Refresh();
  // Adds the components of the registry from `from` on that are of the list's type.
  void Scan(TypeList& list, size_t from);

  engine::Engine& engine_;
  std::unordered_map<std::type_index, TypeList> lists_;
  std::vector<engine::Component*> seen_;  // the registry at the last look
  int64_t seenFrame_ = -1;
  std::vector<engine::Component*> removed_;
};
