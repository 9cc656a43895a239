/*
 * Checks that the world values a Transform caches never go stale when something above it changes.
 * For each kind of change it builds a small hierarchy, reads the world values to fill the caches,
 * applies the change and reads again. The expected values come from Composed, which multiplies
 * local values up the chain and so can't share a caching mistake.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using namespace engine;

namespace {

// World matrix composed from the local values up the chain, with no cache involved.
glm::mat4 Composed(const Transform* t) {
  // Translation, rotation, scale, in that order: a point is scaled first and moved last. The
  // parent's matrix goes on the left, and the recursion ends at the object without a parent.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) *
                    glm::mat4_cast(t->localRotation()) *
                    glm::scale(glm::mat4(1.0f), t->localScale());
  return t->parent() ? Composed(t->parent()) * local : local;
}

void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Plain pointers into one case's engine, valid only until that case ends.
struct Chain {
  Transform* root;
  Transform* mid;
  Transform* leaf;
  Transform* other;
};

}  // namespace

// Every read of a world value after any change above it sees the change, whichever world value
// was read (and so cached) before.
TEST(Transform, WorldValuesFollowEveryChangeAboveThem) {
  // The name goes into each failure message, as all cases share the same checks.
  struct Case {
    const char* name;
    std::function<void(Chain&)> change;
  };
  const std::vector<Case> cases = {
      {"root moved",
       [](Chain& c) {
         c.root->SetLocalPosition({3, -2, 1});
       }},
      {"root turned",
       [](Chain& c) {
         c.root->SetLocalEulerAngles({0, 0, 40});
       }},
      {"root scaled",
       [](Chain& c) {
         c.root->SetLocalScale({2, 0.5f, 1});
       }},
      {"mid rotated",
       [](Chain& c) {
         c.mid->Rotate({10, 20, 30});
       }},
      {"mid set in world",
       [](Chain& c) {
         c.mid->SetPosition({-4, 4, 0});
       }},
      {"leaf reparented", [](Chain& c) { c.leaf->SetParent(c.other); }},
      {"leaf reparented in place", [](Chain& c) { c.leaf->SetParent(c.other, false); }},
      {"mid unparented", [](Chain& c) { c.mid->SetParent(nullptr); }},
      {"leaf looks at",
       [](Chain& c) {
         c.leaf->LookAt({5, 5, 5});
       }},
  };
  for (const Case& k : cases) {
    // A new engine for each case, so no change carries over into the next.
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    GameObject* other = GameObject::Create("other");
    root->transform()->SetLocalPosition({1, 2, 3});
    root->transform()->SetLocalEulerAngles({0, 30, 0});
    mid->transform()->SetLocalPosition({0, 1, 0});
    // The same on each axis, so turning mid causes no skew and the lengths of the matrix columns
    // remain the true scale. It also stretches the leaf's offset: 2 becomes 3 units from mid.
    mid->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    leaf->transform()->SetLocalPosition({2, 0, 0});
    other->transform()->SetLocalPosition({-1, 0, 5});
    other->transform()->SetLocalEulerAngles({0, 0, 90});
    Chain c{root->transform(), mid->transform(), leaf->transform(), other->transform()};
    // Read everything once so every world value is cached.
    for (Transform* t : {c.root, c.mid, c.leaf, c.other}) {
      (void)t->position();
      (void)t->rotation();
      (void)t->lossyScale();
      (void)t->worldToLocalMatrix();
    }
    k.change(c);
    // `other` is left out because no case changes its own values; it only serves as a new parent.
    for (Transform* t : {c.root, c.mid, c.leaf}) {
      const std::string what = std::string(k.name) + ", " + t->gameObject()->name();
      glm::mat4 m = Composed(t);
      // The fourth column of the matrix holds the world position.
      ExpectNear(t->position(), glm::vec3(m[3]), what + " position");
      ExpectNear(t->TransformPoint({1, 1, 1}), glm::vec3(m * glm::vec4(1, 1, 1, 1)),
                 what + " point");
      // Takes a local point to world by the reference matrix and expects the cached inverse to
      // bring it back to (1, 2, 3).
      ExpectNear(t->InverseTransformPoint(glm::vec3(m * glm::vec4(1, 2, 3, 1))), {1, 2, 3},
                 what + " inverse");
      // The third column is the local z axis in world space, normalised to take the scale out.
      ExpectNear(t->rotation() * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(m[2])),
                 what + " forward");
      // The length of each axis column is the scale along that axis.
      ExpectNear(t->lossyScale(),
                 {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                  glm::length(glm::vec3(m[2]))},
                 what + " scale");
    }
  }
}
