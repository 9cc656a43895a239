#pragma once

// Internal to the physics library: the Bullet side of colliders, bodies and joints.
// Game code never includes this.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A transform's world placement as the physics sees it.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  static Pose Of(const Transform* t);
  bool operator==(const Pose& o) const {
    return position == o.position && rotation == o.rotation && scale == o.scale;
  }
};

// One object in the Bullet world. Either a Rigidbody with every solid collider attached to it
// as compound children, or a single collider of its own: static (no body above it), or a
// follower (a trigger riding on a body, or a character controller) that moves with its
// transform and never sleeps.
struct PhysicsBody {
  enum class Kind { Static, Follower, Rigid };

  Kind kind = Kind::Static;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody when kind is Rigid
  std::unique_ptr<btCompoundShape> compound;
  // Rigid: the only child when it sits exactly at the body's centre and bounds like the
  // compound; used directly while nothing in the world can collide with the body.
  btCollisionShape* lone = nullptr;
  btEmptyShape empty;                // the shape of a body with no solid collider
  std::vector<Collider*> colliders;  // compound children, in child order
  std::vector<Collider*> wanted;     // Rigid: scratch of a topology refresh
  Rigidbody* rigidbody = nullptr;    // Rigid: the body; Follower: the body ridden
  // Rigid: registration order, and whether its transform moved since the last sync.
  uint64_t order = 0;
  bool moveQueued = false;
  int layer = 0;
  bool inWorld = false;
  bool trigger = false;
  bool dynamic = false;        // a Rigid body that is not kinematic
  bool moveRequested = false;  // kinematic: next pose change is a move (carries), not a jump
  // Rigid: nothing in the world can touch it, so it goes without continuous collision and
  // with its lone shape.
  bool isolated = false;
  // Isolated and dynamic: its broadphase box was left where it last was set, for the next
  // query or the end of its isolation to bring up to date.
  bool boxStale = false;
  float ccdThreshold = 0.0f;  // while it is not isolated
  int countedLayer = -1;      // the layer it counts towards while in the world, or -1
  // From the transform's origin to the body's centre of mass, in the transform's rotated
  // frame and world units: Bullet bodies turn about their centre of mass.
  glm::vec3 centerOfMass{0.0f};
  Pose pose;               // transform pose at the last sync or write-back
  Pose current;            // Rigid: the transform's pose, read at the start of this sync
  uint64_t seenStamp = 0;  // Rigid: the transform's world stamp when `current` was read
  uint32_t version = 0;    // bumped when the shape or centre of mass changes (joints rebuild)
  int depth = 0;           // of the transform; parents write their pose back before children

  btRigidBody* rigid() const {
    return kind == Kind::Rigid ? static_cast<btRigidBody*>(object.get()) : nullptr;
  }
  // Child index as Bullet reports it (-1 or out of range for single shapes).
  Collider* ColliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return colliders[0];
    return colliders[childIndex];
  }
  static PhysicsBody* Of(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
  }
};

// Per collider: its shape at the scale it was built for and where it sits in the world.
struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 shapeScale{0.0f};
  bool shapeDirty = true;
  bool controller = false;           // a character controller's capsule
  std::unique_ptr<PhysicsBody> own;  // when it is an object of its own
  PhysicsBody* body = nullptr;       // own.get() or the attached body's; null until placed
  Rigidbody* attached = nullptr;
  std::vector<const Transform*> chain;  // itself and its ancestors when last placed
  Pose pose;
  Pose relative;  // to the attached body's transform, for children of a body's hierarchy
  // World stamps of its transform and of the attached body's when last checked: while both
  // hold, neither its pose nor its chain of parents has changed.
  uint64_t seenStamp = 0;
  uint64_t seenBodyStamp = 0;
  uint64_t order = 0;  // registration order
  bool moveQueued = false;
};

// Per joint: the constraint and what it was built from.
struct JointState {
  std::unique_ptr<btTypedConstraint> constraint;
  Ref<Rigidbody> own;  // the body on the joint's object, once found
  const PhysicsBody* bodyA = nullptr;
  const PhysicsBody* bodyB = nullptr;
  uint32_t versionA = 0;
  uint32_t versionB = 0;
  glm::vec3 scaleA{0.0f};
  glm::vec3 scaleB{0.0f};
  // Rotation of the connected body's frame (or the world's) to this body's at first build:
  // the pose the joint holds.
  bool haveRest = false;
  const Rigidbody* restConnected = nullptr;
  glm::quat restRelative{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
