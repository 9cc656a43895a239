#include "platform/physics/PhysicsBody.h"

#include "platform/core/Transform.h"

namespace engine {

Pose Pose::Of(const Transform* t) {
  // One walk down from the root instead of one per property and level: the same products
  // Transform computes, in the same order.
  constexpr int kMaxDepth = 32;
  const Transform* chain[kMaxDepth];
  int n = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) {
    if (n == kMaxDepth) return {t->position(), t->rotation(), t->lossyScale()};
    chain[n++] = p;
  }
  glm::mat4 m(1.0f);
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 s(1.0f);
  for (int i = n - 1; i >= 0; --i) {
    const Transform* p = chain[i];
    glm::mat4 local = glm::mat4_cast(p->localRotation());
    local[0] *= p->localScale().x;
    local[1] *= p->localScale().y;
    local[2] *= p->localScale().z;
    local[3] = glm::vec4(p->localPosition(), 1.0f);
    m = m * local;
    q = q * p->localRotation();
    s = s * p->localScale();
  }
  return {glm::vec3(m * glm::vec4(t->localPosition(), 1.0f)), q * t->localRotation(),
          s * t->localScale()};
}

}  // namespace engine
