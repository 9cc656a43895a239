// Bodies that nothing in the world can collide with run without continuous collision and
// with their lone shape; they must behave exactly as before once something can reach them.

#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"

using namespace engine;
using namespace engine::test;

namespace {

using IsolationTest = PhysicsTest;

// A tilted capsule falls, lands and tumbles to rest. Each way the floor becomes reachable
// is made in both runs at the same step; in one the body fell with nothing able to meet it
// (so with its lone shape), in the other it could always meet something. The landings must
// be the same to the bit.
TEST_F(IsolationTest, ALoneShapeBodyLandsExactlyAsItsCompoundDoes) {
  constexpr int kFloorLayer = 8;
  constexpr int kBodyLayer = 9;
  constexpr int kAside = 10;  // collides with nothing but the floor
  struct Case {
    const char* what;
    std::function<void(bool isolated, GameObject* body)> before;
    std::function<void(bool isolated, GameObject* body)> at20;
  };
  const std::vector<Case> cases = {
      {"the layers made to collide",
       [](bool isolated, GameObject*) {
         Physics::IgnoreLayerCollision(isolated ? kBodyLayer : kAside, kFloorLayer, true);
         Box("floor", {0, -0.5f, 0}, {40, 1, 40}, kFloorLayer);
       },
       [](bool isolated, GameObject*) {
         Physics::IgnoreLayerCollision(isolated ? kBodyLayer : kAside, kFloorLayer, false);
       }},
      {"the body moved to a layer that collides",
       [](bool isolated, GameObject* body) {
         Physics::IgnoreLayerCollision(kAside, 0, true);
         Physics::IgnoreLayerCollision(kAside, kBodyLayer, true);
         if (isolated) Physics::IgnoreLayerCollision(kBodyLayer, kFloorLayer, true);
         Box("floor", {0, -0.5f, 0}, {40, 1, 40}, kFloorLayer);
         body->SetLayer(kBodyLayer);
       },
       [](bool, GameObject* body) { body->SetLayer(kAside); }},
      {"a floor added",
       [](bool isolated, GameObject* body) {
         // Far away, never met; only whether it could be met differs.
         Box("far", {1000, 0, 0}, {1, 1, 1}, isolated ? kAside : kFloorLayer);
         Physics::IgnoreLayerCollision(kAside, kBodyLayer, true);
         body->SetLayer(kBodyLayer);
       },
       [](bool, GameObject*) {
         Box("floor", {0, -0.5f, 0}, {40, 1, 40}, kFloorLayer);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = [&](bool isolated) {
      Engine engine;
      GameObject* go = GameObject::Create("capsule");
      c.before(isolated, go);
      go->transform()->SetPosition({0, 3, 0});
      go->transform()->SetRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 0.2f, 0.4f))));
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.2f);
      capsule->SetHeight(1.2f);
      auto* body = go->AddComponent<Rigidbody>();
      body->AddTorque({0.3f, 0, 0.5f}, ForceMode::VelocityChange);
      std::vector<glm::vec3> positions;
      std::vector<glm::quat> rotations;
      for (int i = 0; i < 240; ++i) {
        if (i == 20) c.at20(isolated, go);
        engine.Step(engine.clock().fixedDeltaTime);
        positions.push_back(body->transform()->position());
        rotations.push_back(body->transform()->rotation());
      }
      EXPECT_NEAR(positions.back().y, 0.2f, 0.05f);  // lying on the floor
      return std::make_pair(positions, rotations);
    };
    EXPECT_EQ(run(true), run(false));
  }
}

// A limp part falling with nothing to meet has its broadphase box left behind; every query
// that could report it must still find it where it is now.
TEST_F(IsolationTest, QueriesFindAFallingIsolatedBodyWhereItIsNow) {
  constexpr int kLimb = 9;
  constexpr int kFloorLayer = 8;
  Physics::IgnoreLayerCollision(kLimb, kFloorLayer, true);
  Box("floor", {0, -0.5f, 0}, {40, 1, 40}, kFloorLayer);
  BoxCollider* limb = Box("limb", {0, 30, 0}, {0.5f, 0.5f, 0.5f}, kLimb);
  limb->gameObject()->AddComponent<Rigidbody>();
  const int mask = (1 << kLimb) | (1 << kFloorLayer);
  // Each asked alone after some falling, so each must bring the box up to date itself.
  const std::vector<std::pair<const char*, std::function<void(glm::vec3)>>> queries = {
      {"Raycast",
       [&](glm::vec3 at) {
         RaycastHit hit;
         ASSERT_TRUE(Physics::Raycast(Ray({-10, at.y, 0}, {1, 0, 0}), hit, 100.0f, mask));
         EXPECT_EQ(hit.collider, limb);
         EXPECT_NEAR(hit.point.x, -0.25f, 1e-4f);
       }},
      {"RaycastAll",
       [&](glm::vec3 at) {
         auto all = Physics::RaycastAll(Ray({10, at.y, 0}, {-1, 0, 0}), 100.0f, mask);
         ASSERT_EQ(all.size(), 1u);
         EXPECT_EQ(all[0].collider, limb);
         EXPECT_NEAR(all[0].point.x, 0.25f, 1e-4f);
       }},
      {"OverlapSphere",
       [&](glm::vec3 at) {
         EXPECT_EQ(Physics::OverlapSphere(at, 0.1f, mask), std::vector<Collider*>{limb});
       }},
      {"SweepCapsule",
       [&](glm::vec3 at) {
         RaycastHit hit;
         ASSERT_TRUE(world().SweepCapsule(nullptr, 0.1f, 0.3f, {-10, at.y, 0}, {10, at.y, 0}, hit));
         EXPECT_EQ(hit.collider, limb);
       }},
  };
  Steps(1);
  for (int round = 0; round < 8; ++round) {
    Steps(12);
    const auto& [name, check] = queries[round % queries.size()];
    glm::vec3 at = limb->transform()->position();
    SCOPED_TRACE(testing::Message() << name << " at y " << at.y);
    check(at);
  }
  EXPECT_LT(limb->transform()->position().y, 20.0f);  // far from where its box was last set
}

// A part that drifted to rest while nothing could meet it sleeps with its box where it set
// out. Something it collides with then comes along: it must be met where it rests, just as
// if it had never been isolated.
TEST_F(IsolationTest, ABodyAtRestIsMetWhereItRestsOnceSomethingCanReachIt) {
  constexpr int kLimb = 9;
  constexpr int kAside = 10;
  constexpr int kBall = 11;
  auto run = [](bool isolated) {
    Engine engine;
    // Far away and never met; only whether it could be met differs.
    Physics::IgnoreLayerCollision(kAside, kLimb, isolated);
    Box("far", {1000, 0, 0}, {1, 1, 1}, kAside);
    BoxCollider* limb = Box("limb", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, kLimb);
    auto* body = limb->gameObject()->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0.5f, 0, 0});  // slow enough to fall asleep on the way
    for (int i = 0; i < 240; ++i) engine.Step(engine.clock().fixedDeltaTime);
    EXPECT_TRUE(body->IsSleeping());
    const float restX = body->transform()->position().x;
    EXPECT_GT(restX, 0.9f);
    Rigidbody* ball = Ball("ball", {restX + 3, 0, 0}, 0.25f);
    ball->gameObject()->SetLayer(kBall);
    ball->SetUseGravity(false);
    ball->SetVelocity({-3, 0, 0});
    std::vector<glm::vec3> positions;
    for (int i = 0; i < 120; ++i) {
      engine.Step(engine.clock().fixedDeltaTime);
      positions.push_back(body->transform()->position());
      positions.push_back(ball->transform()->position());
    }
    EXPECT_LT(body->transform()->position().x, restX - 0.5f);  // knocked on
    return positions;
  };
  std::vector<glm::vec3> isolated = run(true);
  EXPECT_EQ(isolated, run(false));
}

// The lone shape is only used where the broadphase box comes out the same as the compound's.
TEST(IsolationShapeTest, LoneBoxesAndCapsulesBoundAsTheirCompound) {
  btBoxShape box(btVector3(0.3f, 0.7f, 0.2f));
  std::unique_ptr<btCollisionShape> capsule = MakeCapsuleShape(0.2f, 1.3f, 1, glm::vec3(1.0f));
  btTransform at(btQuaternion(btVector3(0.3f, 1.0f, 0.5f).normalized(), 0.9f),
                 btVector3(1.5f, -2.25f, 0.125f));
  for (btCollisionShape* shape : {static_cast<btCollisionShape*>(&box), capsule.get()}) {
    btCompoundShape compound(true, 1);
    compound.addChildShape(btTransform::getIdentity(), shape);
    btVector3 loneMin, loneMax, compoundMin, compoundMax;
    shape->getAabb(at, loneMin, loneMax);
    compound.getAabb(at, compoundMin, compoundMax);
    EXPECT_TRUE(loneMin == compoundMin && loneMax == compoundMax) << shape->getName();
  }
}

}  // namespace
