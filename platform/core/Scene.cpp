/*
 * Owns the objects of one scene in a flat list, roots and children alike. Adopt and Release change
 * the list and the object's scene pointer together, so the two agree.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform()->parent()) roots.push_back(o.get());
  return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
  go->scene_ = this;
  objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [go](const std::unique_ptr<GameObject>& o) { return o.get() == go; });
  if (it == objects_.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the object along with its slot.
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  out->scene_ = nullptr;
  return out;
}

}  // namespace engine
