#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// Reuses objects built from templates: Despawn deactivates an instance and keeps it; Spawn
// hands back a kept one (re-activated, so its OnEnable runs again) or builds a new one.
// Instances die with their scene like any object; the pool forgets the dead ones.
class ObjectPool : public EngineSystem {
 public:
  explicit ObjectPool(Engine& engine) {}

  static ObjectPool& Instance();

  GameObject* Spawn(const std::string& templateName, glm::vec3 position,
                    glm::quat rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
  // Position and rotation of the template as built.
  GameObject* Spawn(const std::string& templateName, Transform* parent = nullptr);
  void Despawn(GameObject* go);
  bool IsSpawned(const GameObject* go) const;
  // Name of the template an instance came from, or empty.
  std::string TemplateOf(const GameObject* go) const;
  int pooledCount(const std::string& templateName) const;

 private:
  void Track(const std::string& templateName, GameObject* go);
  GameObject* Take(const std::string& templateName, Transform* parent);

  std::map<std::string, std::vector<Ref<GameObject>>> idle_;
  std::map<uint64_t, std::pair<std::string, Ref<GameObject>>> live_;
};

}  // namespace engine
