#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its objects. Build index -1 marks the scene of objects kept across loads.
class Scene {
 public:
  // Out of line, like the destructor: both need GameObject whole.
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return isLoaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;

  void Adopt(std::unique_ptr<GameObject> go);
  // Returns null if this scene doesn't own the object.
  std::unique_ptr<GameObject> Release(GameObject* go);

  std::string name_;
  // The placeholder scene made when none is loaded also has -1.
  int buildIndex_;
  // Stays false while the scene's builder runs.
  bool isLoaded_ = false;
  // A flat list holding children as well as roots.
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
