#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReporter.h"
#include "platform/physics/Joint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Which pairs Bullet looks at: layers both ways; something must move (a dynamic body) or
// report (a trigger that is not static); never a body against its own triggers.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* b0 = PhysicsBody::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    auto* b1 = PhysicsBody::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!b0 || !b1) return true;
    if (b0->rigidbody && b0->rigidbody == b1->rigidbody) return false;
    if (b0->dynamic || b1->dynamic) return true;
    bool bothStatic =
        b0->kind == PhysicsBody::Kind::Static && b1->kind == PhysicsBody::Kind::Static;
    return (b0->trigger || b1->trigger) && !bothStatic;
  }
};

void MarkBoxStale(PhysicsBody& b, int& staleBoxes) {
  if (b.boxStale) return;
  b.boxStale = true;
  ++staleBoxes;
}

// Bullet predicts the motion of every awake body for its continuous collision pass, even of
// bodies it then skips: no motion threshold, or a shape that is not convex (a compound).
// Only the others are handed to it. Isolated dynamic bodies (nothing can pair with them) also
// skip the prediction and the broadphase box upkeep: only queries look at their boxes, and
// those refresh the boxes they need first.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(int& staleBoxes, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
        staleBoxes_(staleBoxes) {}

  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
      PhysicsBody* b = PhysicsBody::Of(o);
      if (b && b->isolated && b->dynamic)
        MarkBoxStale(*b, staleBoxes_);
      else
        updateSingleAabb(o);
    }
  }

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject()) continue;
      body->applyDamping(timeStep);
      // The prediction only feeds continuous collision and the box's sweep.
      const PhysicsBody* b = PhysicsBody::Of(body);
      if (!b || !b->isolated)
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

  void createPredictiveContacts(btScalar timeStep) override {
    releasePredictiveContacts();
    continuous_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getCcdSquareMotionThreshold() != 0.0f && body->getCollisionShape()->isConvex())
        continuous_.push_back(body);
      else
        body->setHitFraction(1.0f);
    }
    if (!continuous_.empty())
      createPredictiveContactsInternal(continuous_.data(), static_cast<int>(continuous_.size()),
                                       timeStep);
  }

 private:
  int& staleBoxes_;
  std::vector<btRigidBody*> continuous_;
};

// Layers whose objects collide with objects on `layer`, both ways round.
uint32_t PartnersOf(const std::array<uint32_t, 32>& masks, int layer) {
  uint32_t partners = 0;
  for (int other = 0; other < 32; ++other)
    if ((masks[layer] >> other & 1u) && (masks[other] >> layer & 1u)) partners |= 1u << other;
  return partners;
}

btTransform BodyTransform(const Pose& p, glm::vec3 centerOfMass) {
  return btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * centerOfMass));
}

bool Near(const Pose& a, const Pose& b) {
  return glm::all(glm::lessThan(glm::abs(a.position - b.position), glm::vec3(1e-4f))) &&
         std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-6f;
}

// Where `p` sits in the frame of `body` (unscaled).
Pose RelativeTo(const Pose& body, const Pose& p) {
  glm::quat inv = glm::inverse(body.rotation);
  return {inv * (p.position - body.position), inv * p.rotation, glm::vec3(1.0f)};
}

int Depth(const Transform* t) {
  int d = 0;
  for (t = t->parent(); t; t = t->parent()) ++d;
  return d;
}

bool ChainMatches(const Collider* c, const std::vector<const Transform*>& chain) {
  size_t i = 0;
  for (const Transform* t = c->transform(); t; t = t->parent(), ++i)
    if (i >= chain.size() || chain[i] != t) return false;
  return i == chain.size();
}

void FillChain(const Collider* c, std::vector<const Transform*>& chain) {
  chain.clear();
  for (const Transform* t = c->transform(); t; t = t->parent()) chain.push_back(t);
}

float AabbVolume(const btCollisionShape& shape) {
  btVector3 mn, mx;
  shape.getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 e = mx - mn;
  return std::max(e.x(), 0.0f) * std::max(e.y(), 0.0f) * std::max(e.z(), 0.0f);
}

// Bullet damps by (1 - d)^dt; a drag of k takes away k × dt of the speed per step.
float DampingFor(float drag, float dt) {
  if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
  float keep = std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
  return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(staleBoxes_, dispatcher_.get(), broadphase_.get(),
                                           solver_.get(), configuration_.get());
  world_->setGravity(ToBt(gravity_));
  // Ragdolls are the only jointed bodies, two joints each; three solver passes keep them
  // together (a limb spun hard strays a few centimetres from its joint) at a third of the cost of
  // Bullet's ten.
  world_->getSolverInfo().m_numIterations = 3;
  // Falling bodies leave their broadphase box every step; boxes stretched along the motion are
  // rebuilt far less often (the pairs they add are sorted out by the narrow phase).
  static_cast<btDbvtBroadphase*>(broadphase_.get())->m_prediction = 2.0f;
  // Static colliders sleep and are re-boxed in SyncPoses when moved; Bullet re-boxes the rest.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  contacts_ = std::make_unique<ContactReporter>();
  layerMasks_.fill(0xffffffffu);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (they normally leave first) are cut loose.
  for (Joint* j : std::vector(joints_)) Remove(j);
  for (Rigidbody* rb : bodies_) RemoveFromWorld(*rb->body_);
  for (Collider* c : colliders_) {
    if (c->state_->own) RemoveFromWorld(*c->state_->own);
    c->state_.reset();
    c->world_ = nullptr;
  }
  for (Rigidbody* rb : bodies_) {
    rb->body_.reset();
    rb->world_ = nullptr;
  }
  colliders_.clear();
  bodies_.clear();
}

int PhysicsWorld::bulletObjectCount() const { return world_->getNumCollisionObjects(); }

void PhysicsWorld::SetGravity(glm::vec3 value) {
  gravity_ = value;
  worldChanged_ = true;
  world_->setGravity(ToBt(value));
  for (Rigidbody* rb : bodies_) ApplyBodySettings(rb);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!LayerBit(layer1) || !LayerBit(layer2)) return;
  const uint32_t before1 = layerMasks_[layer1], before2 = layerMasks_[layer2];
  auto set = [&](int a, int b) {
    if (ignore)
      layerMasks_[a] &= ~static_cast<uint32_t>(LayerBit(b));
    else
      layerMasks_[a] |= static_cast<uint32_t>(LayerBit(b));
  };
  set(layer1, layer2);
  set(layer2, layer1);
  // Set up again for every rig that comes in: asking what is already so changes nothing.
  if (layerMasks_[layer1] == before1 && layerMasks_[layer2] == before2) return;
  isolationDirty_ = true;
  // Pairs already found keep their old answer; re-adding the objects of the two layers asks
  // again (pairs among the other layers are unchanged).
  auto onLayers = [&](const PhysicsBody& b) { return b.layer == layer1 || b.layer == layer2; };
  for (Rigidbody* rb : bodies_)
    if (onLayers(*rb->body_) && rb->body_->inWorld) {
      RemoveFromWorld(*rb->body_);
      AddToWorld(*rb->body_);
    }
  for (Collider* c : colliders_)
    if (c->state_->own && c->state_->own->inWorld && onLayers(*c->state_->own)) {
      RemoveFromWorld(*c->state_->own);
      AddToWorld(*c->state_->own);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (!LayerBit(layer1) || !LayerBit(layer2)) return false;
  return !(layerMasks_[layer1] & static_cast<uint32_t>(LayerBit(layer2)));
}

int PhysicsWorld::CollisionMaskOf(int layer) const {
  return LayerBit(layer) ? static_cast<int>(layerMasks_[layer]) : 0;
}

void PhysicsWorld::Add(Collider* c) {
  c->world_ = this;
  c->state_ = std::make_unique<ColliderState>();
  c->state_->controller = dynamic_cast<const CharacterController*>(c) != nullptr;
  c->state_->order = nextOrder_++;
  colliders_.push_back(c);
  c->WatchMoves(true);
  topologyDirty_ = true;
}

void PhysicsWorld::QueueMoved(Collider* c) {
  ColliderState& st = *c->state_;
  if (st.moveQueued) return;
  st.moveQueued = true;
  movedQueueColliders_.push_back(c);
}

void PhysicsWorld::QueueMoved(Rigidbody* rb) {
  PhysicsBody& b = *rb->body_;
  if (b.moveQueued) return;
  b.moveQueued = true;
  movedQueueBodies_.push_back(rb);
}

void PhysicsWorld::ClearMoveQueues() {
  for (Rigidbody* rb : movedQueueBodies_) rb->body_->moveQueued = false;
  for (Collider* c : movedQueueColliders_) c->state_->moveQueued = false;
  movedQueueBodies_.clear();
  movedQueueColliders_.clear();
}

void PhysicsWorld::Remove(Collider* c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), c);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  contacts_->Forget(c);
  c->WatchMoves(false);
  ColliderState& st = *c->state_;
  if (st.moveQueued)
    movedQueueColliders_.erase(
        std::find(movedQueueColliders_.begin(), movedQueueColliders_.end(), c));
  if (st.own) {
    RemoveFromWorld(*st.own);
  } else if (st.attached && st.body) {
    // Out of the body's compound now, before its shape goes.
    Rigidbody* rb = st.attached;
    auto& list = rb->body_->colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    RebuildBody(rb);
  }
  c->state_.reset();
  c->world_ = nullptr;
  topologyDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody* rb) {
  rb->world_ = this;
  auto body = std::make_unique<PhysicsBody>();
  body->kind = PhysicsBody::Kind::Rigid;
  body->rigidbody = rb;
  body->pose = Pose::Of(rb->transform());
  body->layer = rb->gameObject()->layer();
  body->depth = Depth(rb->transform());
  body->order = nextOrder_++;
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, &body->empty);
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setUserPointer(body.get());
  // No gyroscopic torque: invisible on limbs and props, and a good share of a body's step.
  rigid->setFlags((rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY) &
                  ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  btTransform tr = BodyTransform(body->pose, body->centerOfMass);
  rigid->setWorldTransform(tr);
  rigid->setInterpolationWorldTransform(tr);
  body->object = std::move(rigid);
  rb->body_ = std::move(body);
  bodies_.push_back(rb);
  rb->WatchMoves(true);
  writeOrderDirty_ = true;
  ApplyBodySettings(rb);
  topologyDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  auto it = std::find(bodies_.begin(), bodies_.end(), rb);
  if (it == bodies_.end()) return;
  bodies_.erase(it);
  rb->WatchMoves(false);
  writeOrderDirty_ = true;
  PhysicsBody* body = rb->body_.get();
  if (body->moveQueued)
    movedQueueBodies_.erase(std::find(movedQueueBodies_.begin(), movedQueueBodies_.end(), rb));
  for (Joint* j : joints_)
    if (j->state_->bodyA == body || j->state_->bodyB == body) DropConstraint(j);
  RemoveFromWorld(*body);
  for (Collider* c : colliders_) {
    ColliderState& st = *c->state_;
    if (st.attached == rb) st.attached = nullptr;
    if (st.body == body) st.body = nullptr;  // placed again, on its own, at the next sync
  }
  rb->body_.reset();
  rb->world_ = nullptr;
  topologyDirty_ = true;
}

void PhysicsWorld::Add(Joint* j) {
  j->world_ = this;
  j->state_ = std::make_unique<JointState>();
  j->dirty_ = true;
  joints_.push_back(j);
}

void PhysicsWorld::Remove(Joint* j) {
  auto it = std::find(joints_.begin(), joints_.end(), j);
  if (it == joints_.end()) return;
  DropConstraint(j);
  joints_.erase(it);
  j->state_.reset();
  j->world_ = nullptr;
}

void PhysicsWorld::AddToWorld(PhysicsBody& b) {
  if (b.inWorld) return;
  worldChanged_ = true;
  bool hollow = b.kind == PhysicsBody::Kind::Rigid && b.colliders.empty();
  int group = hollow ? 0 : LayerBit(b.layer);
  int mask = hollow ? 0 : CollisionMaskOf(b.layer);
  if (btRigidBody* r = b.rigid())
    world_->addRigidBody(r, group, mask);
  else
    world_->addCollisionObject(b.object.get(), group, mask);
  b.inWorld = true;
  if (group) {
    b.countedLayer = b.layer;
    ++layerObjects_[b.layer];
  }
  isolationDirty_ = true;
}

void PhysicsWorld::RemoveFromWorld(PhysicsBody& b) {
  if (!b.inWorld) return;
  worldChanged_ = true;
  // Whatever rests on it wakes to fall, rather than sleeping on in the air.
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == b.object.get()   ? m->getBody1()
                                     : m->getBody1() == b.object.get() ? m->getBody0()
                                                                       : nullptr;
    if (other && !other->isStaticOrKinematicObject()) other->activate(true);
  }
  if (btRigidBody* r = b.rigid())
    world_->removeRigidBody(r);
  else
    world_->removeCollisionObject(b.object.get());
  b.inWorld = false;
  if (b.boxStale) {  // added again, Bullet boxes it where it is
    b.boxStale = false;
    --staleBoxes_;
  }
  if (b.countedLayer >= 0) --layerObjects_[b.countedLayer];
  b.countedLayer = -1;
  isolationDirty_ = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
  PhysicsBody& b = *rb->body_;
  btRigidBody* r = b.rigid();
  bool wasDynamic = b.dynamic;
  RemoveFromWorld(b);
  b.dynamic = !rb->isKinematic_;
  int flags = r->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.dynamic) {
    float mass = std::max(rb->mass_, 1e-7f);
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a body with no shape
    if (b.compound && b.compound->getNumChildShapes() > 0) {
      const btTransform& only = b.compound->getChildTransform(0);
      bool single = b.compound->getNumChildShapes() == 1 && only.getOrigin().fuzzyZero() &&
                    only.getRotation() == btQuaternion::getIdentity();
      // A lone centred shape knows its own inertia; a compound's is taken from its box.
      if (single)
        b.compound->getChildShape(0)->calculateLocalInertia(mass, inertia);
      else
        b.compound->calculateLocalInertia(mass, inertia);
    }
    r->setMassProps(mass, inertia);
    r->setCollisionFlags(flags);
  } else {
    r->setMassProps(0.0f, btVector3(0, 0, 0));
    r->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  if (b.dynamic != wasDynamic || !b.dynamic) {
    // A body let go of starts still; a kinematic one has no velocity of its own.
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
  }
  r->updateInertiaTensor();
  bool gravityOn = b.dynamic && rb->useGravity_;
  r->setGravity(gravityOn ? ToBt(gravity_) : btVector3(0, 0, 0));
  float dt = engine_.clock().fixedDeltaTime;
  r->setDamping(DampingFor(rb->drag_, dt), DampingFor(rb->angularDrag_, dt));
  auto free = [&](RigidbodyConstraints f) { return HasFlag(rb->constraints_, f) ? 0.0f : 1.0f; };
  using RC = RigidbodyConstraints;
  r->setLinearFactor(
      btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
  r->setAngularFactor(
      btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
  AddToWorld(b);
  if (b.dynamic) {
    r->forceActivationState(ACTIVE_TAG);
    r->activate(true);
  } else {
    r->forceActivationState(DISABLE_DEACTIVATION);
  }
}

Rigidbody* PhysicsWorld::FindAttached(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    auto it = std::lower_bound(
        bodyIndex_.begin(), bodyIndex_.end(), go,
        [](const auto& entry, const GameObject* key) { return std::less<>()(entry.first, key); });
    if (it != bodyIndex_.end() && it->first == go) return it->second;
  }
  return nullptr;
}

void PhysicsWorld::SyncBody(Rigidbody* rb) {
  PhysicsBody& b = *rb->body_;
  uint64_t stamp = rb->transform()->worldStamp();
  if (stamp == b.seenStamp) return;
  b.current = Pose::Of(rb->transform());
  b.seenStamp = stamp;
  movedBodies_.push_back(rb);
}

// Whether the collider moved.
bool PhysicsWorld::SyncCollider(Collider* c) {
  ColliderState& st = *c->state_;
  // A collider on its body's own object shares the pose just read.
  bool onBody = st.attached && st.attached->gameObject() == c->gameObject();
  uint64_t stamp = c->transform()->worldStamp();
  uint64_t bodyStamp = st.attached ? st.attached->body_->seenStamp : 0;
  bool moved = stamp != st.seenStamp || bodyStamp != st.seenBodyStamp;
  if (moved) {
    st.pose = onBody ? st.attached->body_->current : Pose::Of(c->transform());
    if (st.own) movedColliders_.push_back(c);
  }
  if (!st.body || st.shapeDirty || st.pose.scale != st.shapeScale ||
      (moved && !ChainMatches(c, st.chain))) {
    topologyDirty_ = true;
    return moved;
  }
  if (st.own && st.own->layer != c->gameObject()->layer()) topologyDirty_ = true;
  if (moved && st.attached && !onBody &&
      !Near(RelativeTo(st.attached->body_->current, st.pose), st.relative))
    topologyDirty_ = true;
  st.seenStamp = stamp;
  st.seenBodyStamp = bodyStamp;
  return moved;
}

void PhysicsWorld::SyncTransforms() {
  if (syncing_) return;
  syncing_ = true;
  // Poses only change where a stamp did (or in a topology refresh): otherwise every Bullet
  // object already sits where the last sync put it and SyncPoses would find nothing to do.
  // Stamps change only on transforms that told us they moved, so unless the topology or a
  // layer changed only those are looked at, in registration order as a whole walk would.
  bool anyMoved = false;
  movedBodies_.clear();
  movedColliders_.clear();
  const uint64_t layerChanges = GameObject::LayerChanges();
  if (topologyDirty_ || layerChanges != seenLayerChanges_) {
    seenLayerChanges_ = layerChanges;
    ClearMoveQueues();
    for (Rigidbody* rb : bodies_) SyncBody(rb);
    for (Collider* c : colliders_) anyMoved |= SyncCollider(c);
    for (Rigidbody* rb : bodies_)
      if (rb->body_->layer != rb->gameObject()->layer()) topologyDirty_ = true;
  } else {
    auto byOrder = [](const auto* x, const auto* y) { return x->order < y->order; };
    std::sort(movedQueueBodies_.begin(), movedQueueBodies_.end(),
              [&](Rigidbody* x, Rigidbody* y) { return byOrder(x->body_.get(), y->body_.get()); });
    std::sort(movedQueueColliders_.begin(), movedQueueColliders_.end(),
              [&](Collider* x, Collider* y) { return byOrder(x->state_.get(), y->state_.get()); });
    for (Rigidbody* rb : movedQueueBodies_) SyncBody(rb);
    for (Collider* c : movedQueueColliders_) anyMoved |= SyncCollider(c);
    ClearMoveQueues();
  }
  anyMoved |= !movedBodies_.empty();
  if (topologyDirty_) {
    RefreshTopology();
    SyncPoses(bodies_, colliders_);
  } else if (anyMoved) {
    // Everything else sits where the last sync or write-back left it.
    SyncPoses(movedBodies_, movedColliders_);
  }
  RefreshJoints();
  RefreshIsolation();
  syncing_ = false;
}

void PhysicsWorld::RefreshIsolation() {
  if (!isolationDirty_) return;
  isolationDirty_ = false;
  uint32_t present = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (layerObjects_[layer] > 0) present |= 1u << layer;
  for (Rigidbody* rb : bodies_) {
    PhysicsBody& b = *rb->body_;
    uint32_t others = present;
    // Itself does not count.
    if (b.countedLayer >= 0 && layerObjects_[b.countedLayer] == 1)
      others &= ~(1u << b.countedLayer);
    bool isolated = !b.colliders.empty() && !(PartnersOf(layerMasks_, b.layer) & others);
    if (isolated != b.isolated) SetIsolated(b, isolated);
  }
}

void PhysicsWorld::SetIsolated(PhysicsBody& b, bool isolated) {
  b.isolated = isolated;
  btRigidBody* r = b.rigid();
  r->setCcdMotionThreshold(isolated ? 0.0f : b.ccdThreshold);
  btCollisionShape* shape = isolated && b.lone ? b.lone : b.compound.get();
  if (r->getCollisionShape() != shape) {
    // An isolated body has no pairs; any found since were never looked at by the narrow
    // phase. Dropping their algorithms makes sure none is left built for the other shape.
    if (btBroadphaseProxy* proxy = r->getBroadphaseHandle())
      world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    r->setCollisionShape(shape);
  }
  // Pairs are found from the box from the next step on; a sleeping body's Bullet leaves alone.
  if (!isolated) RefreshBox(b);
}

void PhysicsWorld::RefreshBox(PhysicsBody& b) {
  if (!b.boxStale) return;
  b.boxStale = false;
  --staleBoxes_;
  if (b.inWorld) world_->updateSingleAabb(b.object.get());
}

void PhysicsWorld::RefreshStaleBoxes(int layerMask) {
  if (staleBoxes_ == 0) return;
  for (Rigidbody* rb : bodies_) {
    PhysicsBody& b = *rb->body_;
    if (!b.boxStale) continue;
    for (const Collider* c : b.colliders)
      if (LayerBit(c->gameObject()->layer()) & layerMask) {
        RefreshBox(b);
        break;
      }
  }
}

void PhysicsWorld::RefreshTopology() {
  topologyDirty_ = false;
  worldChanged_ = true;
  using Kind = PhysicsBody::Kind;
  struct Placement {
    Rigidbody* attached;
    bool child;
    bool controller;
  };
  std::vector<Placement> want(colliders_.size());
  bodyIndex_.clear();
  for (Rigidbody* rb : bodies_) {
    rb->body_->wanted.clear();
    bodyIndex_.emplace_back(rb->gameObject(), rb);
  }
  // Stable: of several bodies on one object the first registered is found.
  std::stable_sort(bodyIndex_.begin(), bodyIndex_.end(),
                   [](const auto& x, const auto& y) { return std::less<>()(x.first, y.first); });
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    ColliderState& st = *c->state_;
    FillChain(c, st.chain);
    st.pose = Pose::Of(c->transform());
    if (st.pose.scale != st.shapeScale) st.shapeDirty = true;
    Rigidbody* rb = FindAttached(c);
    want[i] = {rb, rb && !c->isTrigger() && !st.controller, st.controller};
    if (want[i].child) rb->body_->wanted.push_back(c);
  }

  // Take everything that changes out of the world first: a shape may only be rebuilt once
  // no object in the world refers to it.
  std::vector<Rigidbody*> rebuild;
  for (Rigidbody* rb : bodies_) {
    PhysicsBody& b = *rb->body_;
    Pose bp = Pose::Of(rb->transform());
    bool stale = b.layer != rb->gameObject()->layer() || bp.scale != b.pose.scale;
    for (Collider* c : b.wanted) {
      ColliderState& st = *c->state_;
      if (st.shapeDirty || st.body != &b) stale = true;
      if (c->gameObject() != rb->gameObject() && !Near(RelativeTo(bp, st.pose), st.relative))
        stale = true;
    }
    if (stale || b.wanted != b.colliders) {
      b.colliders.swap(b.wanted);
      RemoveFromWorld(b);
      rebuild.push_back(rb);
    }
  }
  std::vector<size_t> own;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    ColliderState& st = *c->state_;
    if (want[i].child) {
      if (st.own) {
        RemoveFromWorld(*st.own);
        st.own.reset();
        st.body = nullptr;
      }
      continue;
    }
    Kind kind = want[i].attached || want[i].controller ? Kind::Follower : Kind::Static;
    bool stale = !st.own || st.shapeDirty || st.own->kind != kind ||
                 st.own->rigidbody != want[i].attached || st.own->trigger != c->isTrigger() ||
                 st.own->layer != c->gameObject()->layer();
    if (st.own) st.own->rigidbody = want[i].attached;  // never left pointing at a gone body
    if (!stale) continue;
    if (st.own) RemoveFromWorld(*st.own);
    st.attached = want[i].attached;
    own.push_back(i);
  }

  for (Rigidbody* rb : rebuild) RebuildBody(rb);
  for (size_t i : own) {
    Collider* c = colliders_[i];
    Kind kind = want[i].attached || want[i].controller ? Kind::Follower : Kind::Static;
    ColliderState& st = *c->state_;
    if (!st.own) {
      st.own = std::make_unique<PhysicsBody>();
      st.own->object = std::make_unique<btCollisionObject>();
      st.own->object->setUserPointer(st.own.get());
    }
    st.own->kind = kind;
    st.own->rigidbody = want[i].attached;
    RebuildOwn(c);
  }
  for (Rigidbody* rb : bodies_) rb->body_->depth = Depth(rb->transform());
  writeOrderDirty_ = true;
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
  PhysicsBody& b = *rb->body_;
  RemoveFromWorld(b);
  btRigidBody* r = b.rigid();
  b.pose = Pose::Of(rb->transform());
  b.layer = rb->gameObject()->layer();

  struct Child {
    btCollisionShape* shape;
    glm::vec3 position;
    glm::quat rotation;
  };
  std::vector<Child> children;
  glm::vec3 weighted(0.0f);
  float volume = 0.0f;
  for (Collider* c : b.colliders) {
    ColliderState& st = *c->state_;
    st.pose = Pose::Of(c->transform());
    if (st.shapeDirty || !st.shape) {
      st.shape = c->CreateShape(st.pose.scale);
      st.shapeScale = st.pose.scale;
      st.shapeDirty = false;
    }
    st.body = &b;
    st.attached = rb;
    FillChain(c, st.chain);
    glm::vec3 offset = c->center() * st.pose.scale;
    Child child{st.shape.get(), offset, glm::quat(1, 0, 0, 0)};
    st.relative = Pose{};
    if (c->gameObject() != rb->gameObject()) {
      st.relative = RelativeTo(b.pose, st.pose);
      child.rotation = st.relative.rotation;
      child.position = st.relative.position + child.rotation * offset;
    }
    float v = AabbVolume(*child.shape);
    weighted += child.position * v;
    volume += v;
    children.push_back(child);
  }
  b.centerOfMass = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
  for (const Child& ch : children)
    compound->addChildShape(btTransform(ToBt(ch.rotation), ToBt(ch.position - b.centerOfMass)),
                            ch.shape);
  r->setCollisionShape(children.empty() ? static_cast<btCollisionShape*>(&b.empty)
                                        : compound.get());
  b.compound = std::move(compound);
  b.lone = nullptr;
  if (children.size() == 1) {
    const btTransform& only = b.compound->getChildTransform(0);
    int type = children[0].shape->getShapeType();
    // Boxes and capsules bound themselves exactly as a compound around them does (a sphere's
    // box would not turn with it), so the broadphase sees the same either way.
    if (only.getOrigin() == btVector3(0, 0, 0) && only.getBasis() == btMatrix3x3::getIdentity() &&
        (type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE))
      b.lone = children[0].shape;
  }
  btTransform tr = BodyTransform(b.pose, b.centerOfMass);
  r->setWorldTransform(tr);
  r->setInterpolationWorldTransform(tr);

  // Fast small parts (thrown limbs, debris) would pass through floors in one step.
  if (!children.empty()) {
    btVector3 mn, mx;
    b.compound->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = (mx - mn) * 0.5f;
    float smallest = std::max(std::min({e.x(), e.y(), e.z()}), 1e-3f);
    b.ccdThreshold = smallest;
    r->setCcdSweptSphereRadius(smallest * 0.8f);
  } else {
    b.ccdThreshold = 0.0f;
  }
  r->setCcdMotionThreshold(b.ccdThreshold);
  b.isolated = false;  // as the shape and threshold just set; looked at again before the step
  ++b.version;
  ApplyBodySettings(rb);  // inertia follows the new shape; puts it back in the world
}

void PhysicsWorld::RebuildOwn(Collider* c) {
  ColliderState& st = *c->state_;
  PhysicsBody& b = *st.own;
  RemoveFromWorld(b);
  st.pose = Pose::Of(c->transform());
  if (st.shapeDirty || !st.shape) {
    st.shape = c->CreateShape(st.pose.scale);
    st.shapeScale = st.pose.scale;
    st.shapeDirty = false;
  }
  st.body = &b;
  FillChain(c, st.chain);
  st.relative = Pose{};
  b.colliders = {c};
  b.layer = c->gameObject()->layer();
  b.trigger = c->isTrigger();
  b.dynamic = false;
  b.pose = st.pose;
  auto compound = std::make_unique<btCompoundShape>(true, 1);
  compound->addChildShape(
      btTransform(btQuaternion::getIdentity(), ToBt(c->center() * st.pose.scale)), st.shape.get());
  b.object->setCollisionShape(compound.get());
  b.compound = std::move(compound);
  int flags = b.kind == PhysicsBody::Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.object->setCollisionFlags(flags);
  btTransform tr = BodyTransform(b.pose, glm::vec3(0.0f));
  b.object->setWorldTransform(tr);
  b.object->setInterpolationWorldTransform(tr);
  AddToWorld(b);
  if (b.kind == PhysicsBody::Kind::Static)
    b.object->forceActivationState(ISLAND_SLEEPING);
  else
    b.object->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::SyncPoses(const std::vector<Rigidbody*>& bodies,
                             const std::vector<Collider*>& colliders) {
  movedStatics_.clear();
  for (Rigidbody* rb : bodies) {
    PhysicsBody& b = *rb->body_;
    const Pose& p = b.current;
    if (p == b.pose) continue;
    b.pose = p;
    btRigidBody* r = b.rigid();
    btTransform tr = BodyTransform(p, b.centerOfMass);
    r->setWorldTransform(tr);
    // Moved by code: a jump, unless a kinematic body was asked to move (then Bullet derives
    // the velocity it pushes with from the step between the two poses).
    if (b.dynamic || !b.moveRequested) r->setInterpolationWorldTransform(tr);
    b.moveRequested = false;
    if (b.dynamic) r->activate(true);
    if (b.inWorld && b.isolated && b.dynamic)
      MarkBoxStale(b, staleBoxes_);
    else if (b.inWorld)
      world_->updateSingleAabb(r);
    worldChanged_ = true;
  }
  for (Collider* c : colliders) {
    ColliderState& st = *c->state_;
    if (!st.own || st.pose == st.own->pose) continue;
    PhysicsBody& b = *st.own;
    b.pose = st.pose;
    btTransform tr = BodyTransform(b.pose, glm::vec3(0.0f));
    b.object->setWorldTransform(tr);
    b.object->setInterpolationWorldTransform(tr);
    if (b.inWorld) world_->updateSingleAabb(b.object.get());
    if (b.kind == PhysicsBody::Kind::Static) movedStatics_.push_back(&b);
    worldChanged_ = true;
  }
  if (movedStatics_.empty()) return;
  // Bodies asleep on a static collider that moved wake up to notice.
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    PhysicsBody* b0 = PhysicsBody::Of(m->getBody0());
    PhysicsBody* b1 = PhysicsBody::Of(m->getBody1());
    auto moved = [&](PhysicsBody* b) {
      return std::find(movedStatics_.begin(), movedStatics_.end(), b) != movedStatics_.end();
    };
    if (b1 && b1->rigid() && moved(b0)) b1->rigid()->activate(true);
    if (b0 && b0->rigid() && moved(b1)) b0->rigid()->activate(true);
  }
}

void PhysicsWorld::DropConstraint(Joint* j) {
  JointState& st = *j->state_;
  if (st.constraint) worldChanged_ = true;
  if (st.constraint) world_->removeConstraint(st.constraint.get());
  st.constraint.reset();
  st.bodyA = nullptr;
  st.bodyB = nullptr;
}

void PhysicsWorld::RefreshJoints() {
  for (Joint* j : joints_) {
    JointState& st = *j->state_;
    if (!st.own) st.own = j->GetComponent<Rigidbody>();
    Rigidbody* a = st.own.get();
    if (a && (a->world_ != this || !a->body_)) a = nullptr;
    Rigidbody* b = j->connectedBody();
    bool connectedMissing = j->connectedBodyLost() || (b && (b->world_ != this || !b->body_));
    if (!a || a == b || connectedMissing) {
      DropConstraint(j);
      continue;
    }
    const PhysicsBody* ba = a->body_.get();
    const PhysicsBody* bb = b ? b->body_.get() : nullptr;
    bool fresh = st.constraint && !j->dirty_ && st.bodyA == ba && st.bodyB == bb &&
                 st.versionA == ba->version && (!bb || st.versionB == bb->version) &&
                 st.scaleA == ba->pose.scale && (!bb || st.scaleB == bb->pose.scale);
    if (fresh) continue;
    DropConstraint(j);
    BuildConstraint(j, a, b);
    j->dirty_ = false;
  }
}

void PhysicsWorld::BuildConstraint(Joint* j, Rigidbody* a, Rigidbody* b) {
  JointState& st = *j->state_;
  PhysicsBody& ba = *a->body_;
  const Pose& pa = ba.pose;
  glm::vec3 anchorWorld = pa.position + pa.rotation * (j->anchor_ * pa.scale);
  glm::mat3 basis = j->FrameBasis();
  auto toBt = [](const glm::mat3& m) {
    return btMatrix3x3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2],
                       m[2][2]);
  };
  btTransform frameA(toBt(basis), ToBt(j->anchor_ * pa.scale - ba.centerOfMass));

  glm::quat otherRotation(1, 0, 0, 0);
  glm::vec3 otherScale(1.0f);
  if (b) {
    otherRotation = b->body_->pose.rotation;
    otherScale = b->body_->pose.scale;
  }
  if (j->autoConfigureConnectedAnchor_) {
    glm::vec3 local = anchorWorld;
    if (b) {
      glm::vec3 s = otherScale;
      for (int i = 0; i < 3; ++i)
        if (std::abs(s[i]) < 1e-6f) s[i] = 1e-6f;
      local = glm::inverse(otherRotation) * (anchorWorld - b->body_->pose.position) / s;
    }
    j->connectedAnchor_ = local;
  }
  if (!st.haveRest || st.restConnected != b) {
    st.restRelative = glm::inverse(otherRotation) * pa.rotation;
    st.restConnected = b;
    st.haveRest = true;
  }
  glm::vec3 originB =
      j->connectedAnchor_ * otherScale - (b ? b->body_->centerOfMass : glm::vec3(0.0f));
  btTransform frameB(toBt(glm::mat3_cast(st.restRelative) * basis), ToBt(originB));

  btRigidBody& other = b ? *b->body_->rigid() : btTypedConstraint::getFixedBody();
  st.constraint = j->CreateConstraint(*ba.rigid(), other, frameA, frameB);
  world_->addConstraint(st.constraint.get(), !j->enableCollision_);
  worldChanged_ = true;
  st.bodyA = &ba;
  st.bodyB = b ? b->body_.get() : nullptr;
  st.versionA = ba.version;
  st.versionB = b ? b->body_->version : 0;
  st.scaleA = ba.pose.scale;
  st.scaleB = otherScale;
  ba.rigid()->activate(true);
  if (b) b->body_->rigid()->activate(true);
}

void PhysicsWorld::WriteBack() {
  if (writeOrderDirty_) {
    writeOrder_ = bodies_;
    std::stable_sort(
        writeOrder_.begin(), writeOrder_.end(),
        [](const Rigidbody* x, const Rigidbody* y) { return x->body_->depth < y->body_->depth; });
    writeOrderDirty_ = false;
  }
  for (Rigidbody* rb : writeOrder_) {
    PhysicsBody& b = *rb->body_;
    if (!b.dynamic || !b.rigid()->isActive()) continue;
    const btTransform& tr = b.rigid()->getWorldTransform();
    glm::quat rot = glm::normalize(ToGlm(tr.getRotation()));
    glm::vec3 pos = ToGlm(tr.getOrigin()) - rot * b.centerOfMass;
    Transform* t = rb->transform();
    t->SetPosition(pos);
    t->SetRotation(rot);
    b.pose = b.current = Pose::Of(t);
    b.seenStamp = t->worldStamp();
  }
}

bool PhysicsWorld::AnyBodyAwake() const {
  for (const Rigidbody* rb : bodies_) {
    const PhysicsBody& b = *rb->body_;
    if (b.dynamic && b.inWorld && b.rigid()->isActive()) return true;
  }
  return false;
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  SyncTransforms();
  // Nothing moved, came or went and no body is awake: a step would change nothing. The first
  // such step still runs, so bodies moved by code in the step before settle to rest.
  const bool quiet = !worldChanged_ && !AnyBodyAwake();
  worldChanged_ = false;
  RefreshIsolation();
  // One step of exactly the fixed step: no sub-stepping, no interpolation.
  if (!quiet || !lastStepQuiet_) world_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  lastStepQuiet_ = quiet;
  WriteBack();

  for (const ContactReporter::Event& e : contacts_->Update(*dispatcher_)) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.a : e.b).get();
      Collider* other = (side == 0 ? e.b : e.a).get();
      // Earlier callbacks may have taken either out of the world.
      if (!self || !other || self->world_ != this || other->world_ != this) break;
      std::vector<Ref<Component>> receivers;
      for (auto& comp : self->gameObject()->components()) receivers.emplace_back(comp.get());
      Rigidbody* rb = self->state_->attached;
      if (rb && rb->gameObject() != self->gameObject())
        for (auto& comp : rb->gameObject()->components()) receivers.emplace_back(comp.get());
      for (auto& ref : receivers) {
        Component* comp = ref.get();
        if (!comp) continue;
        switch (e.kind) {
          case ContactReporter::Kind::TriggerEnter:
            comp->OnTriggerEnter(other);
            break;
          case ContactReporter::Kind::TriggerStay:
            comp->OnTriggerStay(other);
            break;
          case ContactReporter::Kind::TriggerExit:
            comp->OnTriggerExit(other);
            break;
          case ContactReporter::Kind::CollisionEnter:
            comp->OnCollisionEnter(other);
            break;
        }
      }
    }
  }
}

}  // namespace engine
