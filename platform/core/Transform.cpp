/*
 * Works out world poses from local ones on demand and links transforms into a tree. Setters store
 * a local value and mark the subtree dirty; a later world read runs Refresh, which brings the
 * ancestors up to date first and then caches matrix, rotation, scale and a new stamp. World
 * setters convert through the parent and end in the local setters, so they share the same marking
 * and move notices. Euler angles pass through quaternions, in degrees.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

glm::quat FromEuler(glm::vec3 deg) {
  glm::vec3 r = glm::radians(deg);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

// Brings an angle into 0 up to, but not including, 360: -30 becomes 330. A tiny -0.0001 would
// become 359.9999, so values that close to a full turn snap to 0.
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 359.9995f) w = 0.0f;
  return w;
}

// Inverse of FromEuler (Y * X * Z order).
glm::vec3 ToEuler(glm::quat q) {
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; for R = Ry*Rx*Rz, element (row 1, col 2) = -sin(x).
  float sx = -m[2][1];
  // Rounding can push this just past 1, where asin gives NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about 0.8 degrees of x = ±90, y and z turn about nearly the same axis and can't be
    // told apart, so the whole turn goes into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

}  // namespace

std::weak_ptr<const void> Transform::LifeToken() const { return owner_->LifeToken(); }

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::InvalidateTree() {
  dirty_ = true;
  inverseDirty_ = true;
  // Calls through Invalidate get here only when the transform was clean, so several moves with no
  // refresh between them give one notice.
  if (moveWatchers_ > 0) TellMoveWatchers();
  for (Transform* c : children_) c->Invalidate();
}

void Transform::TellMoveWatchers() {
  if (!owner_) return;
  for (const auto& c : owner_->components()) c->OnTransformMoved();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  // Translation × rotation × scale, written out: the same values without two full products.
  glm::mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.0f);
  if (parent_) {
    // Cleaning the parent first keeps the rule that nothing clean sits below a dirty ancestor;
    // Invalidate relies on it to stop early.
    parent_->Refresh();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // One counter serves all transforms, so two of them never share a stamp from Refresh.
  static uint64_t lastStamp = 0;
  stamp_ = ++lastStamp;
  dirty_ = false;
  inverseDirty_ = true;
}

glm::mat4 Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  Refresh();
  if (inverseDirty_) {
    inverse_ = glm::inverse(world_);
    inverseDirty_ = false;
  }
  return inverse_;
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(glm::quat world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
  Refresh();
  return worldScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  Refresh();
  return glm::vec3(world_ * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
  SetLocalRotation(localRotation_ * FromEuler(eulerDegrees));
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
  glm::vec3 dir = worldTarget - position();
  // A target at our own position gives no direction to normalize, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // quatLookAt looks down -Z; our forward is +Z.
  SetRotation(glm::quatLookAtRH(-dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before relinking; afterwards it would come from the new parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // Called directly because Invalidate does nothing on a dirty transform, and watchers must still
  // hear of the new parent.
  InvalidateTree();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale 2 under a parent of scale 4 gives local scale 0.5; the floor avoids dividing by
    // a zero scale.
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    SetLocalScale(ws / glm::max(ps, glm::vec3(1e-6f)));
  }
  owner_->OnParentChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : children_)
    if (c->owner_->name() == childName) return c;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the erase, when the list is one shorter: with three children, SetAsLastSibling
  // passes 3, which becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Leaves the child's parent_ untouched; SetParent overwrites it right after.
void Transform::DetachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace engine
