#include "platform/physics/PhysicsBody.h"

#include "platform/core/Transform.h"

namespace engine {

Pose Pose::Of(const Transform* t) {
  // The transform caches its world values, so this is three reads while nothing moved.
  return {t->position(), t->rotation(), t->lossyScale()};
}

}  // namespace engine
