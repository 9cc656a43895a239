// The world's queries: rays, overlaps and the character controller's sweeps.

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SeesTriggers(QueryTriggerInteraction q, bool global) {
  return q == QueryTriggerInteraction::UseGlobal ? global : q == QueryTriggerInteraction::Collide;
}

bool Accepts(const Collider* c, int layerMask, bool triggers) {
  return c && (LayerBit(c->gameObject()->layer()) & layerMask) && (triggers || !c->isTrigger());
}

// Every accepted hit along the ray, or only the nearest. Filtering is ours, not Bullet's
// group/mask test, so a collider is found whatever it collides with.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(btVector3 from, btVector3 to, int mask, bool triggers, bool all)
      : from(from), to(to), mask(mask), triggers(triggers), all(all) {}

  // A body none of whose colliders could be reported is not worth Bullet's narrow phase (the
  // convex cast against each child shape is most of a ray's cost).
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    PhysicsBody* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b) return false;
    for (const Collider* c : b->colliders)
      if (Accepts(c, mask, triggers)) return true;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    PhysicsBody* b = PhysicsBody::Of(r.m_collisionObject);
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = b ? b->ColliderAt(child) : nullptr;
    if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.collider = c;
    hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
    hit.normal = n.fuzzyZero() ? glm::vec3(0.0f) : ToGlm(n.normalized());
    hit.distance = r.m_hitFraction;  // scaled to a distance by the caller
    m_collisionObject = r.m_collisionObject;
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    hits.assign(1, hit);
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  btVector3 from, to;
  int mask;
  bool triggers;
  bool all;
  std::vector<RaycastHit> hits;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe, int mask, bool triggers)
      : probe(probe), mask(mask), triggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    bool first = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = first ? w1 : w0;
    int child = first ? i1 : i0;
    if (child < 0) child = other->m_index;
    PhysicsBody* b = PhysicsBody::Of(other->getCollisionObject());
    Collider* c = b ? b->ColliderAt(child) : nullptr;
    if (Accepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0;
  }

  const btCollisionObject* probe;
  int mask;
  bool triggers;
  std::vector<Collider*> found;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const btCollisionObject* self, const GameObject* owner, int mask, btVector3 dir)
      : self(self), owner(owner), mask(mask), dir(dir) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && PhysicsBody::Of(o);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    PhysicsBody* b = PhysicsBody::Of(r.m_hitCollisionObject);
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = b ? b->ColliderAt(child) : nullptr;
    if (!Accepts(c, mask, false) || c->gameObject() == owner) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.fuzzyZero()) return m_closestHitFraction;
    n.normalize();
    // Touching something it is moving away from is no obstacle.
    if (n.dot(dir) >= 0.0f) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      hit.collider = c;
      hit.point = ToGlm(r.m_hitPointLocal);  // world space for sweeps
      hit.normal = ToGlm(n);
    }
    return m_closestHitFraction;
  }

  const btCollisionObject* self;
  const GameObject* owner;
  int mask;
  btVector3 dir;
  RaycastHit hit;
};

}  // namespace

float PhysicsWorld::RayLength(glm::vec3 origin, float maxDistance) const {
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  glm::vec3 center = ToGlm((mn + mx) * 0.5f);
  float reach = glm::length(origin - center) + glm::length(ToGlm((mx - mn) * 0.5f)) + 1.0f;
  return std::min(maxDistance, reach);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  SyncTransforms();
  if (glm::length(ray.direction) < 0.5f || !Finite(ray.origin) || !Finite(ray.direction) ||
      !(maxDistance > 0.0f))
    return false;
  float length = RayLength(ray.origin, maxDistance);
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.origin + ray.direction * length);
  RayCollector collector(from, to, layerMask, SeesTriggers(triggers, queriesHitTriggers_), false);
  world_->rayTest(from, to, collector);
  if (collector.hits.empty()) return false;
  hit = collector.hits.front();
  hit.distance *= length;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  SyncTransforms();
  if (glm::length(ray.direction) < 0.5f || !Finite(ray.origin) || !Finite(ray.direction) ||
      !(maxDistance > 0.0f))
    return {};
  float length = RayLength(ray.origin, maxDistance);
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.origin + ray.direction * length);
  RayCollector collector(from, to, layerMask, SeesTriggers(triggers, queriesHitTriggers_), true);
  world_->rayTest(from, to, collector);
  // Bullet reports in tree order; ties keep creation order so results are stable.
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) {
                     if (x.distance != y.distance) return x.distance < y.distance;
                     return x.collider->InstanceId() < y.collider->InstanceId();
                   });
  for (RaycastHit& h : collector.hits) h.distance *= length;
  return std::move(collector.hits);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  SyncTransforms();
  if (!(radius > 0.0f) || !Finite(position) || !std::isfinite(radius)) return {};
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
  OverlapCollector collector(&probe, layerMask, SeesTriggers(triggers, queriesHitTriggers_));
  world_->contactTest(&probe, collector);
  std::sort(collector.found.begin(), collector.found.end(),
            [](const Collider* x, const Collider* y) { return x->InstanceId() < y->InstanceId(); });
  return std::move(collector.found);
}

bool PhysicsWorld::SweepCapsule(const Collider* self, float radius, float height, glm::vec3 from,
                                glm::vec3 to, RaycastHit& hit) {
  SyncTransforms();
  glm::vec3 motion = to - from;
  float length = glm::length(motion);
  if (!(length > 1e-7f) || !Finite(from) || !Finite(to) || !(radius > 0.0f)) return false;
  btCapsuleShape capsule(radius, std::max(height - 2.0f * radius, 0.0f));
  const btCollisionObject* selfObject = nullptr;
  int mask = -1;
  const GameObject* owner = nullptr;
  if (self) {
    owner = self->gameObject();
    mask = CollisionMaskOf(owner->layer());
    if (self->state_ && self->state_->own) selfObject = self->state_->own->object.get();
  }
  SweepCollector collector(selfObject, owner, mask, ToBt(motion / length));
  btTransform start(btQuaternion::getIdentity(), ToBt(from));
  btTransform end(btQuaternion::getIdentity(), ToBt(to));
  world_->convexSweepTest(&capsule, start, end, collector);
  if (!collector.hit.collider) return false;
  hit = collector.hit;
  hit.distance = collector.m_closestHitFraction * length;
  return true;
}

}  // namespace engine
