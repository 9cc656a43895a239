#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ray.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class ContactReporter;
class Engine;
class GameObject;
class Joint;
class Rigidbody;
struct PhysicsBody;

// The engine's physics: a Bullet world kept in line with the scene. Before every fixed step
// and every query it takes in what changed (colliders attached to bodies, shapes, scales,
// layers, poses of everything that follows its transform); it then steps once with the fixed
// step, writes dynamic bodies back to their transforms and reports contacts to the objects'
// components. Nothing is reported from inside Bullet.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void FixedStep(float fixedDeltaTime) override;

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(glm::vec3 value);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  // Layers that objects on `layer` collide with.
  int CollisionMaskOf(int layer) const;

  void SyncTransforms();

  // Rays test box, sphere and capsule shapes exactly; off, Bullet's general convex cast
  // answers (tests compare the two).
  void SetExactRayTests(bool on) { exactRayTests_ = on; }

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  // Nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  // In creation order.
  std::vector<Collider*> OverlapSphere(glm::vec3 position, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);
  // First solid collider an upright capsule (full height, caps included) meets moving from
  // `from` to `to`, skipping `self`'s object and layers `self` does not collide with; hits
  // on surfaces it is leaving are ignored.
  bool SweepCapsule(const Collider* self, float radius, float height, glm::vec3 from, glm::vec3 to,
                    RaycastHit& hit);

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  // Objects in the Bullet world; for tests that check nothing is left behind.
  int bulletObjectCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* rb);
  void Remove(Rigidbody* rb);
  void Add(Joint* j);
  void Remove(Joint* j);
  void MarkTopologyDirty() { topologyDirty_ = true; }
  // Told by a collider or body that its transform moved since it was last read.
  void QueueMoved(Collider* c);
  void QueueMoved(Rigidbody* rb);
  // The checks of SyncTransforms for one body or collider.
  void SyncBody(Rigidbody* rb);
  bool SyncCollider(Collider* c);
  void ClearMoveQueues();
  // Mass, kinematic flag, gravity, damping and frozen axes onto the Bullet body.
  void ApplyBodySettings(Rigidbody* rb);

  // How far a ray from `origin` needs to go: maxDistance, or just past everything.
  float RayLength(glm::vec3 origin, float maxDistance) const;
  void RefreshTopology();
  Rigidbody* FindAttached(const Collider* c) const;
  bool AnyBodyAwake() const;
  void RebuildBody(Rigidbody* rb);
  void RebuildOwn(Collider* c);
  void AddToWorld(PhysicsBody& body);
  void RemoveFromWorld(PhysicsBody& body);
  // Bullet's objects placed where their transforms are, of the bodies and colliders given
  // (in the world's order).
  void SyncPoses(const std::vector<Rigidbody*>& bodies, const std::vector<Collider*>& colliders);
  void RefreshJoints();
  void DropConstraint(Joint* j);
  void BuildConstraint(Joint* j, Rigidbody* a, Rigidbody* b);
  void WriteBack();
  // Bodies nothing present can collide with drop continuous collision and their compound;
  // they take both back as soon as something they collide with is in the world.
  void RefreshIsolation();
  void SetIsolated(PhysicsBody& body, bool isolated);
  // Stale boxes of bodies with a collider on `layerMask` brought up to date, so that a query
  // finds them where they are.
  void RefreshStaleBoxes(int layerMask);
  void RefreshBox(PhysicsBody& body);

  Engine& engine_;
  // Declared in the order Bullet needs them; the world goes first on destruction.
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  // Bodies by depth (stable): the order of write-back, kept until bodies or depths change.
  std::vector<Rigidbody*> writeOrder_;
  bool writeOrderDirty_ = true;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactReporter> contacts_;

  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
  bool exactRayTests_ = true;
  std::array<uint32_t, 32> layerMasks_;
  bool topologyDirty_ = false;
  bool syncing_ = false;
  // Since the last step: anything placed, added, removed, joined or let go in Bullet's world.
  bool worldChanged_ = true;
  bool lastStepQuiet_ = false;
  // Objects in Bullet's world per layer (bodies without a shape not counted).
  std::array<int, 32> layerObjects_{};
  bool isolationDirty_ = true;
  int staleBoxes_ = 0;                // bodies whose boxStale is set
  std::vector<Collider*> colliders_;  // registration order
  // What moved since the last sync: only these can differ from what Bullet holds, unless
  // the topology or some layer changed (then everything is looked at).
  std::vector<Rigidbody*> movedQueueBodies_;
  std::vector<Collider*> movedQueueColliders_;
  uint64_t nextOrder_ = 1;
  uint64_t seenLayerChanges_ = ~uint64_t{0};
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  std::vector<PhysicsBody*> movedStatics_;
  // Read again by this sync: the only ones whose Bullet objects may be out of place, unless
  // the topology was refreshed.
  std::vector<Rigidbody*> movedBodies_;
  std::vector<Collider*> movedColliders_;
  // Each body's object and the body, by object: rebuilt by every topology refresh.
  std::vector<std::pair<const GameObject*, Rigidbody*>> bodyIndex_;
};

}  // namespace engine
