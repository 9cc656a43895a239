/*
 * Reuses instances by moving them between two tables: live_, keyed by instance id, for those
 * handed out, and idle_, keyed by template name, for those waiting. Spawn takes an idle instance
 * or has Prefabs build one, then records it in live_; Despawn moves it back. Both tables hold
 * Refs, so an instance destroyed elsewhere reads as null.
 */
#include "platform/core/ObjectPool.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"

namespace engine {

ObjectPool& ObjectPool::Instance() { return Engine::Current().System<ObjectPool>(); }

GameObject* ObjectPool::Take(const std::string& templateName, Transform* parent) {
  auto& idle = idle_[templateName];
  // Newest first. Entries that are freed or marked for destruction are dropped for good, so null
  // means the idle list is now empty.
  while (!idle.empty()) {
    Ref<GameObject> r = idle.back();
    idle.pop_back();
    if (GameObject* go = r.get()) {
      if (go->destroyRequested()) continue;
      go->transform()->SetParent(parent, false);
      return go;
    }
  }
  return nullptr;
}

GameObject* ObjectPool::Spawn(const std::string& templateName, glm::vec3 position,
                              glm::quat rotation, Transform* parent) {
  GameObject* go = Take(templateName, parent);
  if (go) {
    // Placed while still inactive, so OnEnable runs with the new position and rotation.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    go->SetActive(true);
  } else {
    go = Prefabs::Instantiate(templateName, position, rotation, parent);
    if (!go) return nullptr;
  }
  Track(templateName, go);
  return go;
}

void ObjectPool::Track(const std::string& templateName, GameObject* go) {
  // Instances that died with their scene leave stale entries; sweep them now and then.
  if (live_.size() > 1024) std::erase_if(live_, [](auto& entry) { return !entry.second.second; });
  live_[go->InstanceId()] = {templateName, go};
}

GameObject* ObjectPool::Spawn(const std::string& templateName, Transform* parent) {
  GameObject* go = Take(templateName, parent);
  if (go) {
    go->SetActive(true);
  } else {
    go = Prefabs::Instantiate(templateName, parent);
    if (!go) return nullptr;
  }
  Track(templateName, go);
  return go;
}

void ObjectPool::Despawn(GameObject* go) {
  if (!go) return;
  auto it = live_.find(go->InstanceId());
  // A second Despawn of the same object also lands here, since the first removed its entry.
  if (it == live_.end()) {
    Debug::LogWarning(go->name() + " was not spawned by the pool; destroying it");
    Destroy(go);
    return;
  }
  // Copied before the erase, which frees the stored string.
  std::string name = it->second.first;
  live_.erase(it);
  go->SetActive(false);
  idle_[name].push_back(go);
}

bool ObjectPool::IsSpawned(const GameObject* go) const {
  return go && live_.count(go->InstanceId()) > 0;
}

std::string ObjectPool::TemplateOf(const GameObject* go) const {
  if (!go) return {};
  auto it = live_.find(go->InstanceId());
  return it == live_.end() ? std::string() : it->second.first;
}

int ObjectPool::pooledCount(const std::string& templateName) const {
  auto it = idle_.find(templateName);
  if (it == idle_.end()) return 0;
  int n = 0;
  // Freed instances stay listed until Take pops them, so only Refs that still resolve count.
  for (auto& r : it->second)
    if (r) ++n;
  return n;
}

}  // namespace engine
