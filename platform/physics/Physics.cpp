/*
 * Gives game code static access to physics by forwarding each call to the PhysicsWorld of the
 * current engine. It keeps no state of its own, so settings such as gravity live in that world and
 * belong to that engine. An engine must therefore be current before any of these calls.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up on each call instead of being cached, because a kept reference would still point at
// the old world after the current engine changes.
PhysicsWorld& World() { return Engine::Current().System<PhysicsWorld>(); }
}  // namespace

glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(glm::vec3 value) { World().SetGravity(value); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { World().SetQueriesHitTriggers(value); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return World().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // Packs the two vectors into a Ray and makes the same world query as the overload above, so both
  // follow the same rules.
  return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return World().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return World().OverlapSphere(position, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  World().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return World().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
