// The world's queries: rays, overlaps and the character controller's sweeps.

#include <algorithm>
#include <cmath>
#include <limits>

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

// Refuses null first, so the result of ColliderAt can be passed in unchecked.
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
    // One acceptable collider lets the whole body through, so addSingleResult has to filter again
    // for the child that was hit.
    for (const Collider* c : b->colliders)
      if (Accepts(c, mask, triggers)) return true;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    PhysicsBody* b = PhysicsBody::Of(r.m_collisionObject);
    // Bullet carries the index of a compound's child in m_triangleIndex, and RayWalk::Test fills
    // it the same way. Without shape info the index is -1, for a body whose shape is not a
    // compound.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = b ? b->ColliderAt(child) : nullptr;
    // Handing back the unchanged fraction keeps the ray at its present length, so a refused
    // collider does not hide what lies behind it.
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
    // With `all` the fraction stays at its initial 1, so a near hit does not cut off farther ones.
    // A body with several colliders can add one hit for each.
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    hits.assign(1, hit);
    // Shortens the ray to this hit. Later candidates must then beat it, which is why replacing the
    // single stored hit keeps the nearest.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  btVector3 from, to;
  int mask;
  bool triggers;
  bool all;
  std::vector<RaycastHit> hits;
};

// Where the segment a + t·d (t in 0..1, in a shape's own frame) enters the shape, and the
// outward normal there. A segment that starts inside or on the shape enters nothing, as with
// Bullet's convex cast, which reports no hit from inside.
struct Entry {
  btScalar t;
  btVector3 normal;
};

// Slab test: the segment is in the box from the latest entry to the earliest exit over the three
// axes. With half extents 1, a = (-3,0,0) and d = (4,0,0), x gives t0 = 0.5 and t1 = 1, so it
// enters at 0.5 with normal -x.
bool EnterBox(const btVector3& half, const btVector3& a, const btVector3& d, Entry& e) {
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar exit = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to these faces has no crossing to divide for: it either misses the slab
    // altogether or is within it all the way and sets no limit.
    if (d[i] == 0) {
      if (std::abs(a[i]) > half[i]) return false;
      continue;
    }
    btScalar inv = 1 / d[i];
    btScalar t0 = (-half[i] - a[i]) * inv;
    btScalar t1 = (half[i] - a[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    // On a tie, as at an exact edge or corner, the lower axis keeps the normal.
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = std::min(exit, t1);
  }
  // Fails for a zero-length segment, a start in or on the box, a box behind the start and slabs
  // that do not overlap. `enter` may still exceed 1 on success; RayWalk::Test drops that, as its
  // fraction starts at 1 and shrinks.
  if (axis < 0 || !(enter > 0) || enter > exit) return false;
  e.t = enter;
  e.normal = btVector3(0, 0, 0);
  e.normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

// Sphere of radius r about c; in double, as long rays square to large numbers.
bool EnterSphere(double r, const glm::dvec3& c, const glm::dvec3& a, const glm::dvec3& d, double& t,
                 glm::dvec3& normal) {
  glm::dvec3 rel = a - c;
  double outside = glm::dot(rel, rel) - r * r;
  double b = glm::dot(rel, d);
  // A start in or on the sphere, or a motion not towards its centre, enters nothing. A zero d
  // gives b = 0 and stops here too, before the root is divided.
  if (!(outside > 0) || !(b < 0)) return false;
  double disc = b * b - glm::dot(d, d) * outside;
  if (disc < 0) return false;
  // For r = 1 about the origin, a = (-3,0,0) and d = (4,0,0): outside = 8, b = -12, disc = 16, so
  // t = 8 / (12 + 4) = 0.5. Both terms below the line are non-negative. t can exceed 1, so callers
  // check the far end themselves.
  t = outside / (-b + std::sqrt(disc));  // the near root, without cancellation
  normal = (rel + t * d) / r;
  return true;
}

// Capsule about the origin: a segment of half length hh along `axis`, swept by radius r.
bool EnterCapsule(double r, double hh, int axis, const glm::dvec3& a, const glm::dvec3& d,
                  Entry& e) {
  glm::dvec3 nearest(0.0);
  // The point of the core segment closest to the start decides whether the start is in the
  // capsule. This has to come before the part tests: a start in the middle, outside both cap
  // spheres, would otherwise report entering a cap from within.
  nearest[axis] = std::clamp(a[axis], -hh, hh);
  glm::dvec3 off = a - nearest;
  if (glm::dot(off, off) <= r * r) return false;
  double best = std::numeric_limits<double>::infinity();
  glm::dvec3 normal(0.0);
  // The side: the infinite cylinder, entered between the two cap centres.
  glm::dvec3 sa = a, sd = d;
  // Dropping the axis component turns the infinite cylinder into a circle problem that EnterSphere
  // can solve, with t unchanged. A segment along the axis leaves sd zero, which EnterSphere
  // refuses, and the caps decide.
  sa[axis] = 0;
  sd[axis] = 0;
  double t;
  glm::dvec3 n;
  if (EnterSphere(r, glm::dvec3(0.0), sa, sd, t, n) && std::abs(a[axis] + t * d[axis]) <= hh) {
    best = t;
    normal = n;
  }
  for (double side : {-hh, hh}) {
    glm::dvec3 c(0.0);
    c[axis] = side;
    // The caps are tested as whole spheres. Their inner halves do no harm: a segment from outside
    // must cross the side or the other cap before reaching them, and the smallest t wins.
    if (EnterSphere(r, c, a, d, t, n) && t < best) {
      best = t;
      normal = n;
    }
  }
  // Drops both the infinity left when no part was hit and entries past the end of the segment.
  if (!(best <= 1)) return false;
  e.t = static_cast<btScalar>(best);
  e.normal = btVector3(static_cast<btScalar>(normal.x), static_cast<btScalar>(normal.y),
                       static_cast<btScalar>(normal.z));
  return true;
}

glm::dvec3 ToDouble(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The scaling comparison is exact, so any shape scaled other than by 1 goes through Fallback.
bool HasExactTest(const btCollisionShape* s) {
  int type = s->getShapeType();
  return (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ||
          type == CAPSULE_SHAPE_PROXYTYPE) &&
         s->getLocalScaling() == btVector3(1, 1, 1);
}

// The segment from→to (world) against one of those shapes placed at `place`.
bool EnterShape(const btCollisionShape* s, const btTransform& place, const btVector3& from,
                const btVector3& to, Entry& e) {
  btVector3 a = place.invXform(from);
  // d is the whole segment, not a unit vector, so t = 1 is its end. The placement only rotates and
  // moves, hence t means the same here as in the world.
  btVector3 d = place.invXform(to) - a;
  switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      // Bullet keeps a box's core shrunk by the collision margin; the extents with margin give the
      // real faces.
      if (!EnterBox(static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin(), a, d, e))
        return false;
      break;
    case SPHERE_SHAPE_PROXYTYPE: {
      double t;
      glm::dvec3 n;
      double r = static_cast<const btSphereShape*>(s)->getRadius();
      if (!EnterSphere(r, glm::dvec3(0.0), ToDouble(a), ToDouble(d), t, n) || !(t <= 1))
        return false;
      e.t = static_cast<btScalar>(t);
      e.normal = btVector3(static_cast<btScalar>(n.x), static_cast<btScalar>(n.y),
                           static_cast<btScalar>(n.z));
      break;
    }
    // Takes the shape to be a capsule without checking. Callers must ask HasExactTest first, and a
    // type added there needs its own case here.
    default: {
      auto* c = static_cast<const btCapsuleShape*>(s);
      if (!EnterCapsule(c->getRadius(), c->getHalfHeight(), c->getUpAxis(), ToDouble(a),
                        ToDouble(d), e))
        return false;
    }
  }
  e.normal = (place.getBasis() * e.normal).normalized();
  return true;
}

// Bullet's broadphase picks the candidates, in Bullet's order; the shapes our colliders build
// are then tested exactly instead of by Bullet's general convex cast (which stops within a
// centimetre of the surface). Anything else is left to Bullet.
struct RayWalk : btBroadphaseRayCallback {
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& out)
      : from(from), to(to), out(out) {
    // The ends must differ, or normalizing divides by zero. Raycast and RaycastAll refuse
    // near-zero directions and non-positive distances before they get here.
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // These fields are what Bullet's broadphase reads to test boxes against the ray. A zero
      // component gets a huge number in place of an infinite inverse.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // With a unit dir this is the length of the segment. It is not shortened after a hit, so
    // farther candidates still arrive and are turned away by the fraction test in Test.
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can come before a hit at fraction 0.
    if (out.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (out.needsCollision(o->getBroadphaseHandle())) Cast(o);
    return true;
  }

  void Cast(btCollisionObject* o) {
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& place = o->getWorldTransform();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      int n = compound->getNumChildShapes();
      // One child without an exact test sends the whole compound to Bullet. Fallback casts against
      // all children, so testing some here as well would report them twice.
      for (int i = 0; i < n; ++i)
        if (!HasExactTest(compound->getChildShape(i))) return Fallback(o);
      for (int i = 0; i < n; ++i)
        Test(o, compound->getChildShape(i), place * compound->getChildTransform(i), i);
    } else if (HasExactTest(shape)) {
      Test(o, shape, place, -1);
    } else {
      Fallback(o);
    }
  }

  void Test(const btCollisionObject* o, const btCollisionShape* s, const btTransform& place,
            int child) {
    Entry e;
    // The strict comparison also leaves out a shape met exactly at the end of the ray, as the
    // fraction starts at 1.
    if (!EnterShape(s, place, from, to, e) || !(e.t < out.m_closestHitFraction)) return;
    // Lives only for the call below: a collector must read the child index at once and not keep
    // the pointer.
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, e.normal, e.t);
    out.addSingleResult(r, true);
  }

  void Fallback(btCollisionObject* o) {
    // A ray has no orientation, so both ends get the identity basis. Results go to the same
    // collector and are filtered alike.
    btTransform a(btMatrix3x3::getIdentity(), from), b(btMatrix3x3::getIdentity(), to);
    btCollisionWorld::rayTestSingle(a, b, o, o->getCollisionShape(), o->getWorldTransform(), out);
  }

  btVector3 from, to;
  btCollisionWorld::RayResultCallback& out;
};

void CastRay(btCollisionWorld& world, bool exact, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& out) {
  if (!exact) return world.rayTest(from, to, out);
  RayWalk walk(from, to, out);
  world.getBroadphase()->rayTest(from, to, walk);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe, int mask, bool triggers)
      : probe(probe), mask(mask), triggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // The probe can be on either side of the pair, so the scene's object and its child index are
    // taken from the other side.
    bool first = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = first ? w1 : w0;
    int child = first ? i1 : i0;
    // When the contact brings no index, the wrapper's own index names the compound's child.
    if (child < 0) child = other->m_index;
    PhysicsBody* b = PhysicsBody::Of(other->getCollisionObject());
    Collider* c = b ? b->ColliderAt(child) : nullptr;
    // A collider can touch the probe at several points but is listed once.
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
    // Triggers do not block a sweep. The owner check covers the object's other colliders, which
    // needsCollision cannot tell apart when they are in a different Bullet object from `self`.
    if (!Accepts(c, mask, false) || c->gameObject() == owner) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Without a direction the leaving test below cannot be made, so such a hit is dropped.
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
  // The distance to the centre of the broadphase's bounds, plus their half diagonal, plus 1. For
  // bounds of -10..10 on each axis and an origin 50 from the centre that is 50 + 17.3 + 1 = 68.3,
  // so an infinite maxDistance still gives a finite end point.
  float reach = glm::length(origin - center) + glm::length(ToGlm((mx - mn) * 0.5f)) + 1.0f;
  return std::min(maxDistance, reach);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  SyncTransforms();
  // Comes after the sync and before the cast: the broadphase picks candidates by their boxes, so a
  // body with a stale box could be passed over.
  RefreshStaleBoxes(layerMask);
  // Negating the comparison refuses a NaN distance too. `hit` is left as it was whenever false is
  // returned.
  if (glm::length(ray.direction) < 0.5f || !Finite(ray.origin) || !Finite(ray.direction) ||
      !(maxDistance > 0.0f))
    return false;
  float length = RayLength(ray.origin, maxDistance);
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.origin + ray.direction * length);
  RayCollector collector(from, to, layerMask, SeesTriggers(triggers, queriesHitTriggers_), false);
  CastRay(*world_, exactRayTests_, from, to, collector);
  if (collector.hits.empty()) return false;
  hit = collector.hits.front();
  // From fraction to distance: 0.25 of a 40-unit cast is 10. This is a world distance when
  // ray.direction has unit length.
  hit.distance *= length;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  SyncTransforms();
  RefreshStaleBoxes(layerMask);
  if (glm::length(ray.direction) < 0.5f || !Finite(ray.origin) || !Finite(ray.direction) ||
      !(maxDistance > 0.0f))
    return {};
  float length = RayLength(ray.origin, maxDistance);
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.origin + ray.direction * length);
  RayCollector collector(from, to, layerMask, SeesTriggers(triggers, queriesHitTriggers_), true);
  CastRay(*world_, exactRayTests_, from, to, collector);
  // Bullet reports in tree order; ties keep creation order so results are stable.
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) {
                     // Still fractions here; the common factor applied after sorting does not
                     // change their order.
                     if (x.distance != y.distance) return x.distance < y.distance;
                     return x.collider->InstanceId() < y.collider->InstanceId();
                   });
  for (RaycastHit& h : collector.hits) h.distance *= length;
  return std::move(collector.hits);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  SyncTransforms();
  RefreshStaleBoxes(layerMask);
  if (!(radius > 0.0f) || !Finite(position) || !std::isfinite(radius)) return {};
  btSphereShape sphere(radius);
  // The probe is not added to the world. It only points at the sphere, so both must live until
  // contactTest returns.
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
  // Bullet wants the distance between the cap centres: height 2 and radius 0.5 give 1. A height
  // below the diameter becomes 0, which is a sphere.
  btCapsuleShape capsule(radius, std::max(height - 2.0f * radius, 0.0f));
  const btCollisionObject* selfObject = nullptr;
  // Without `self` every layer counts.
  int mask = -1;
  const GameObject* owner = nullptr;
  if (self) {
    owner = self->gameObject();
    mask = CollisionMaskOf(owner->layer());
    // If the collider has no object of its own, selfObject stays null and the owner check in
    // SweepCollector keeps it out.
    if (self->state_ && self->state_->own) selfObject = self->state_->own->object.get();
  }
  RefreshStaleBoxes(mask);
  SweepCollector collector(selfObject, owner, mask, ToBt(motion / length));
  btTransform start(btQuaternion::getIdentity(), ToBt(from));
  btTransform end(btQuaternion::getIdentity(), ToBt(to));
  world_->convexSweepTest(&capsule, start, end, collector);
  if (!collector.hit.collider) return false;
  hit = collector.hit;
  // How far the capsule travels before touching, not the distance to the hit point: fraction 0.4
  // of a 5-unit move is 2.
  hit.distance = collector.m_closestHitFraction * length;
  return true;
}

}  // namespace engine
