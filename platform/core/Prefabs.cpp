/*
 * Maps template names to builder functions and runs them inside a construction bracket. Both
 * Instantiate forms go through Build, which looks up the builder, lets it create the object under
 * the parent, applies a pose if one was given, and then closes the bracket.
 */
#include "platform/core/Prefabs.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// Created on first use, so builders can be registered during static initialisation in any order.
std::map<std::string, PrefabBuilder>& Registry() {
  static std::map<std::string, PrefabBuilder> registry;
  return registry;
}

GameObject* Build(const std::string& name, Transform* parent, const glm::vec3* position,
                  const glm::quat* rotation) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Debug::LogError("No object template named \"" + name + "\"");
    return nullptr;
  }
  Engine& engine = Engine::Current();
  engine.BeginConstruction();
  GameObject* go = it->second(parent);
  if (go) {
    // A null pointer means no pose was given and the builder's own is kept. Placing must come
    // before EndConstruction, or components would start at the wrong spot.
    if (position) go->transform()->SetPosition(*position);
    if (rotation) go->transform()->SetRotation(*rotation);
  }
  engine.EndConstruction();
  return go;
}
}  // namespace

void Prefabs::Register(const std::string& name, PrefabBuilder builder) {
  // Registering a name again replaces the earlier builder.
  Registry()[name] = std::move(builder);
}

bool Prefabs::Has(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> Prefabs::Names() {
  std::vector<std::string> out;
  // Names come out sorted, as the map is ordered by key.
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

void Prefabs::Clear() { Registry().clear(); }

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
  return Build(name, parent, nullptr, nullptr);
}

GameObject* Prefabs::Instantiate(const std::string& name, glm::vec3 position, glm::quat rotation,
                                 Transform* parent) {
  return Build(name, parent, &position, &rotation);
}

}  // namespace engine
