// Rays against boxes, spheres and capsules are answered by exact shape tests; Bullet's general
// convex cast is the reference they must agree with.

#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"

using namespace engine;
using namespace engine::test;

namespace {

// Bullet's cast stops once the ray is within 0.01 of the surface (its GJK tolerance), so its
// hits lie up to that far in front, and rays passing that close to a shape count as hits.
constexpr float kBulletSlack = 0.01f;

class RayShapeTest : public PhysicsTest {
 protected:
  template <typename T>
  T* Add(const std::string& name, glm::vec3 position, glm::vec3 euler, glm::vec3 scale,
         Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* c = go->AddComponent<T>();
    targets.push_back(c);
    return c;
  }

  // Every kind of shape, turned, scaled unevenly, off-centre, flat, nested and on a body.
  void BuildScene() {
    Add<BoxCollider>("cube", {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Add<BoxCollider>("slab", {4, 1, -2}, {10, 35, 5}, {3, 0.4f, 2})->SetCenter({0.2f, 1, 0});
    Add<BoxCollider>("sheet", {-4, 2, 1}, {60, 0, 20}, {2, 1, 2})->SetSize({1, 0, 1});
    Add<BoxCollider>("thin", {-3, -2, -4}, {0, 0, 0}, {1, 1, 1})->SetSize({2, 0.05f, 2});
    auto* trigger = Add<BoxCollider>("trigger", {2, -3, 3}, {0, 45, 0}, {1, 2, 1});
    trigger->SetIsTrigger(true);
    Add<SphereCollider>("ball", {-1, 4, -3}, {0, 0, 0}, {1, 1, 1})->SetRadius(0.8f);
    Add<SphereCollider>("egg", {3, 4, 4}, {20, 10, 0}, {1, 2.5f, 0.5f})->SetCenter({0, 0.3f, 0});
    for (int axis = 0; axis < 3; ++axis) {
      auto* cap =
          Add<CapsuleCollider>("capsule" + std::to_string(axis), {-5.0f + 4.0f * axis, -4, 0},
                               {15.0f * axis, 30, 10}, {1, 1.5f, 0.7f});
      cap->SetDirection(axis);
      cap->SetRadius(0.4f);
      cap->SetHeight(2.5f);
      cap->SetCenter({0, 0.2f, -0.1f});
    }
    Add<CapsuleCollider>("stub", {0, 5, 5}, {0, 0, 0}, {1, 1, 1})->SetHeight(0.5f);
    Add<CharacterController>("walker", {5, -1, -5}, {0, 0, 0}, {1, 1, 1});

    // A turned parent with a kinematic body and three solid children: one compound.
    GameObject* root = GameObject::Create("rig");
    root->transform()->SetPosition({-5, 0, 5});
    root->transform()->SetEulerAngles({0, 30, 15});
    root->transform()->SetLocalScale({1.2f, 0.8f, 1});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Add<BoxCollider>("rigBox", {-5, 0, 5}, {0, 30, 15}, {1, 1, 1}, root->transform())
        ->SetSize({1.5f, 0.5f, 0.5f});
    Add<SphereCollider>("rigHead", {-5, 1.2f, 5}, {0, 0, 0}, {1, 1, 1}, root->transform());
    Add<CapsuleCollider>("rigArm", {-4, 0, 6}, {90, 0, 0}, {1, 1, 1}, root->transform())
        ->SetRadius(0.25f);
  }

  static glm::vec3 Centre(const Collider* c) { return c->transform()->TransformPoint(c->center()); }

  // The same query answered both ways.
  void Both(const Ray& ray, float maxDistance, std::vector<RaycastHit>& exact,
            std::vector<RaycastHit>& bullet) {
    world().SetExactRayTests(false);
    bullet = Physics::RaycastAll(ray, maxDistance, Physics::AllLayers);
    world().SetExactRayTests(true);
    exact = Physics::RaycastAll(ray, maxDistance, Physics::AllLayers);
  }

  std::vector<Collider*> targets;
};

TEST_F(RayShapeTest, ExactTestsAgreeWithBulletsConvexCast) {
  BuildScene();
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  auto randomDir = [&] {
    glm::vec3 v;
    do v = {unit(rng), unit(rng), unit(rng)};
    while (glm::length(v) < 0.1f || glm::length(v) > 1.0f);
    return glm::normalize(v);
  };

  struct Cast {
    Ray ray;
    float maxDistance;
  };
  std::vector<Cast> casts;
  // Aimed near a shape's middle from all around, some stopping short.
  for (int i = 0; i < 600; ++i) {
    const Collider* c = targets[i % targets.size()];
    glm::vec3 target = Centre(c) + 0.3f * glm::vec3(unit(rng), unit(rng), unit(rng));
    glm::vec3 origin = target + randomDir() * (3.0f + 10.0f * (unit(rng) + 1.0f));
    float maxDistance = i % 5 == 0 ? glm::length(target - origin) * 0.6f : Physics::Infinity;
    casts.push_back({Ray(origin, target - origin), maxDistance});
  }
  // Anywhere, any way: mostly misses.
  for (int i = 0; i < 300; ++i)
    casts.push_back(
        {Ray(glm::vec3(unit(rng), unit(rng), unit(rng)) * 12.0f, randomDir()), Physics::Infinity});
  // From inside each shape: Bullet reports nothing for the shape the ray starts in.
  for (int i = 0; i < 120; ++i)
    casts.push_back({Ray(Centre(targets[i % targets.size()]), randomDir()), Physics::Infinity});
  // A grid straight down over the scene, as a pointer sweeps it.
  for (float x = -7; x <= 7; x += 0.5f)
    for (float z = -7; z <= 7; z += 0.5f) casts.push_back({Ray({x, 20, z}, {0, -1, 0}), 60.0f});

  int hits = 0, rays = 0, loose = 0;
  for (const Cast& cast : casts) {
    std::vector<RaycastHit> exact, bullet;
    Both(cast.ray, cast.maxDistance, exact, bullet);
    glm::vec3 dir = glm::normalize(cast.ray.direction);
    glm::vec3 side = glm::normalize(glm::cross(dir, glm::vec3(0.3f, 1, 0.2f)));
    glm::vec3 up = glm::cross(dir, side);
    auto shifted = [&](glm::vec3 by) {
      return Physics::RaycastAll(Ray(cast.ray.origin + by, cast.ray.direction), cast.maxDistance,
                                 Physics::AllLayers);
    };
    ++rays;
    hits += !exact.empty();
    // Same colliders in the same order; Bullet's hit a little in front of the exact one (more
    // so the flatter the ray meets the surface); its normal on the same side.
    bool same = exact.size() == bullet.size();
    for (size_t i = 0; same && i < exact.size(); ++i) {
      const RaycastHit &e = exact[i], &b = bullet[i];
      float facing = -glm::dot(e.normal, dir);  // 1 head on, 0 along the surface
      same = e.collider == b.collider && e.distance >= b.distance - 1e-3f &&
             e.distance <= b.distance + kBulletSlack / std::max(facing, 0.05f) + 1e-3f &&
             glm::dot(e.normal, b.normal) > 0.5f;
    }
    if (same) {
      for (const RaycastHit& e : exact) {
        EXPECT_NEAR(glm::length(e.point - (cast.ray.origin + dir * e.distance)), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(e.normal), 1.0f, 1e-4f);
        EXPECT_GE(-glm::dot(e.normal, dir), 0.0f);  // tangent rays touch
      }
      // The exact normal is the surface's: neighbouring rays hit points in its tangent plane
      // (unless they cross onto another face).
      if (!exact.empty()) {
        const RaycastHit& e = exact.front();
        for (glm::vec3 by : {side, up}) {
          auto near = shifted(by * 1e-3f);
          if (near.empty() || near.front().collider != e.collider ||
              glm::dot(near.front().normal, e.normal) < 0.999f)
            continue;
          glm::vec3 along = near.front().point - e.point;
          EXPECT_LT(std::abs(glm::dot(along, e.normal)), 0.05f * glm::length(along) + 1e-5f)
              << e.collider->gameObject()->name();
        }
      }
      continue;
    }
    ++loose;
    // Otherwise the ray passes within Bullet's slack of a shape: the exact answer of the same
    // ray shifted sideways by about that much, some way, must change.
    bool explained = false;
    for (int k = 0; k < 16 && !explained; ++k) {
      float a = k * 3.14159265f / 8.0f;
      auto moved = shifted((std::cos(a) * side + std::sin(a) * up) * kBulletSlack * 1.5f);
      explained = moved.size() != exact.size();
      for (size_t i = 0; !explained && i < moved.size(); ++i)
        explained = moved[i].collider != exact[i].collider ||
                    glm::dot(moved[i].normal, exact[i].normal) < 0.99f;
    }
    EXPECT_TRUE(explained) << "ray from " << cast.ray.origin.x << "," << cast.ray.origin.y << ","
                           << cast.ray.origin.z << " dir " << dir.x << "," << dir.y << "," << dir.z
                           << ": exact " << exact.size() << " hits, Bullet " << bullet.size();
  }
  // The set exercises both answers and is mostly clear-cut.
  EXPECT_GT(hits, rays / 4);
  EXPECT_LT(loose, rays / 50);
}

TEST_F(RayShapeTest, NearestHitIsTheFirstOfAllHits) {
  BuildScene();
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (int i = 0; i < 300; ++i) {
    const Collider* c = targets[i % targets.size()];
    glm::vec3 origin = glm::vec3(unit(rng), unit(rng), unit(rng)) * 15.0f;
    Ray ray(origin, Centre(c) - origin);
    auto all = Physics::RaycastAll(ray, Physics::Infinity, Physics::AllLayers);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(ray, hit, Physics::Infinity, Physics::AllLayers), !all.empty());
    if (all.empty()) continue;
    EXPECT_EQ(hit.collider, all.front().collider);
    EXPECT_FLOAT_EQ(hit.distance, all.front().distance);
  }
}

}  // namespace
