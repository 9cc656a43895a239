#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale relative to a parent, and the ordered children.
// World values are computed on demand from the parent chain (hierarchies here are shallow).
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  // The owning object's life token, so a Ref<Transform> turns null with its object.
  std::weak_ptr<const void> LifeToken() const;

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    Invalidate();
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q) {
    localRotation_ = q;
    Invalidate();
  }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    Invalidate();
  }
  // Euler angles in degrees, applied Z, then X, then Y (the engine's convention).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  glm::mat4 localToWorldMatrix() const;
  // Changes whenever the world pose (or the chain of parents) may have changed since it was last
  // read: equal stamps mean nothing about this transform's place moved in between.
  uint64_t worldStamp() const {
    Refresh();
    return stamp_;
  }
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }

  void Translate(glm::vec3 delta) { SetPosition(position() + delta); }
  void Rotate(glm::vec3 eulerDegrees);
  void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose, as reparenting does by default.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  Transform* Find(const std::string& childName) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* other) const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachChild(Transform* child);
  friend class Component;
  // World values are cached and recomputed on the first read after this transform or an
  // ancestor changed. A dirty transform's descendants are all dirty, so marking stops there.
  void Invalidate() {
    if (!dirty_) InvalidateTree();
  }
  void InvalidateTree();
  void Refresh() const;
  void TellMoveWatchers();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable uint64_t stamp_ = 0;
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  // Components of this object told when it moves (Component::WatchMoves).
  uint16_t moveWatchers_ = 0;
};

}  // namespace engine
