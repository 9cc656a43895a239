#pragma once

namespace engine {

// Whether a query sees trigger colliders: as the world is set (Physics::queriesHitTriggers),
// never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
