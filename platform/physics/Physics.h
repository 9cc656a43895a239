#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ray.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current engine's physics world. Queries first bring the world
// in line with the scene, so they see objects where their transforms are right now. Layer
// masks are tested against each collider's layer; what the collider itself collides with
// does not matter to a query.
class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static glm::vec3 gravity();
  static void SetGravity(glm::vec3 value);
  // Whether queries see triggers unless told otherwise (on by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(
      glm::vec3 position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Layers start out colliding with every layer.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  static void SyncTransforms();
};

}  // namespace engine
