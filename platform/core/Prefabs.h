#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

// Builds one object from a template and returns its root (created under `parent`).
using PrefabBuilder = std::function<GameObject*(Transform* parent)>;

// The registry of object templates by name. Content registers builders at start; an
// instance is built inside a construction bracket, so its components awake only once the
// whole object is configured and placed.
class Prefabs {
 public:
  static void Register(const std::string& name, PrefabBuilder builder);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  static void Clear();

  // Logs an error and returns null for an unknown name.
  static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  static GameObject* Instantiate(const std::string& name, glm::vec3 position, glm::quat rotation,
                                 Transform* parent = nullptr);
};

}  // namespace engine
