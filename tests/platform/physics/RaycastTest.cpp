/*
 * Checks ray and sphere queries on small scenes of boxes and balls: which collider comes back, in
 * what order and at what distance, under layer masks, trigger settings and unusable input. The
 * rays mostly go straight down from y = 50, so a hit's distance is 50 minus the height of the
 * surface it meets. The fixture names three layers after its base class has reset the name table,
 * and masks built from those names depend on that order. Scenes are mostly queried without a
 * physics step, so a changed transform, layer or enabled flag has to reach the next query by
 * itself.
 */
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr int kFloor = 8;
constexpr int kEnemy = 9;
constexpr int kHigh = 31;  // the sign bit of a mask

class RaycastTest : public PhysicsTest {
 protected:
  // The base constructor runs first and resets the table, so names set here last into the test
  // body and names left by an earlier test do not.
  RaycastTest() {
    LayerMask::SetLayerName(kFloor, "Floor");
    LayerMask::SetLayerName(kEnemy, "Enemy");
    LayerMask::SetLayerName(kHigh, "Top");
  }
  // A slab one unit high centred at y is met at distance 50 - (y + 0.5), so objects must stay
  // below 50 to be seen.
  static Ray Down(float x = 0, float z = 0) { return Ray({x, 50, z}, {0, -1, 0}); }
};

TEST_F(RaycastTest, MaskPicksTheLayersTheRaySees) {
  // Stacked slabs along one vertical ray, top to bottom: Top, Ignore Raycast, Enemy, Floor.
  Box("top", {0, 40, 0}, {4, 1, 4}, kHigh);
  // Layer 2 is the built-in "Ignore Raycast" layer.
  Box("ignored", {0, 30, 0}, {4, 1, 4}, 2);
  Box("enemy", {0, 20, 0}, {4, 1, 4}, kEnemy);
  Box("floor", {0, 10, 0}, {4, 1, 4}, kFloor);
  // Every slab lies on the ray, so the answer is the highest one whose layer bit is set. Floor and
  // Enemy together give "enemy", since 20 is above 10. The default layers without Top also pass
  // over "ignored" at 30. No slab is on Default, so that mask finds nothing.
  struct Case {
    int mask;
    const char* expected;  // nullptr: no hit
  } cases[] = {
      {LayerMask::GetMask("Floor"), "floor"},
      {LayerMask::GetMask("Enemy"), "enemy"},
      {LayerMask::GetMask("Floor", "Enemy"), "enemy"},
      {LayerMask::GetMask("Top"), "top"},
      {Physics::AllLayers, "top"},
      {Physics::DefaultRaycastLayers & ~LayerMask::GetMask("Top"), "enemy"},
      {Physics::IgnoreRaycastLayer, "ignored"},
      {LayerMask::GetMask("Default"), nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RaycastHit hit;
    bool found = Physics::Raycast(Down(), hit, Physics::Infinity, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(found);
      continue;
    }
    // ASSERT leaves the whole test, so hit.collider is not read after a miss.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    // The single-hit query and the full list must agree on which collider is nearest.
    EXPECT_EQ(Physics::RaycastAll(Down(), Physics::Infinity, c.mask).front().collider,
              hit.collider);
  }
}

TEST_F(RaycastTest, RaysIgnoreWhatTheColliderItselfCollidesWith) {
  // A floor that collides with nothing at all (every layer pair ignored) is still seen by a
  // ray: query filtering is one-way.
  BoxCollider* floor = Floor(kFloor);
  // The loop covers kFloor against itself too, which is why the ball, once moved to that layer,
  // meets no resistance.
  for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(kFloor, l, true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(), hit, 100.0f, LayerMask::GetMask("Floor")));
  EXPECT_EQ(hit.collider, floor);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 50.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // And a body on that layer falls straight through it.
  Rigidbody* ball = Ball("ball", {0, 1, 0});
  ball->gameObject()->SetLayer(kFloor);
  Steps(50);
  // The floor fills y = -1 to 0 and would hold the ball's centre at 0.5, so a centre below -1 has
  // gone right through.
  EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(RaycastTest, AllHitsComeNearestFirst) {
  // Made far to near, so creation order is the reverse of distance order.
  const float heights[] = {5, 35, 15, 25, 45};
  for (float y : heights) Box("slab" + std::to_string(int(y)), {0, y, 0}, {2, 1, 2});
  auto hits = Physics::RaycastAll(Down());
  ASSERT_EQ(hits.size(), 5u);
  float expected[] = {45, 35, 25, 15, 5};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].collider->gameObject()->name(), "slab" + std::to_string(int(expected[i])));
    // The top face is half a unit above the centre: slab45 is hit at 50 - 45.5 = 4.5.
    EXPECT_NEAR(hits[i].distance, 50.0f - (expected[i] + 0.5f), 1e-3f);
  }
  // A reach of 20 ends at y = 30: the hits at 4.5 and 14.5 count, the one at 24.5 does not.
  EXPECT_EQ(Physics::RaycastAll(Down(), 20.0f).size(), 2u);  // maxDistance cuts the list
}

TEST_F(RaycastTest, QueriesSeeTheSceneAsItIsNow) {
  BoxCollider* box = Box("box", {0, 10, 0}, {1, 1, 1});
  RaycastHit hit;
  // Moved, scaled, relayered and disabled without a physics step in between.
  box->transform()->SetPosition({3, 10, 0});
  EXPECT_FALSE(Physics::Raycast(Down(), hit));
  ASSERT_TRUE(Physics::Raycast(Down(3), hit));
  // Eight units wide around x = 3, the box now spans -1 to 7, so a ray at 6.5 meets it.
  box->transform()->SetLocalScale({8, 1, 1});
  ASSERT_TRUE(Physics::Raycast(Down(6.5f), hit));
  EXPECT_EQ(hit.collider, box);
  box->gameObject()->SetLayer(kEnemy);
  EXPECT_FALSE(Physics::Raycast(Down(6.5f), hit, 100, LayerMask::GetMask("Default")));
  EXPECT_TRUE(Physics::Raycast(Down(6.5f), hit, 100, LayerMask::GetMask("Enemy")));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Down(6.5f), hit));
  box->SetEnabled(true);
  box->transform()->SetEulerAngles({0, 0, 90});  // the long side now stands up
  EXPECT_FALSE(Physics::Raycast(Down(6.5f), hit));
  ASSERT_TRUE(Physics::Raycast(Down(3), hit));
  // Upright, the eight units run from y = 6 to 14, and the box is only one unit wide in x.
  EXPECT_NEAR(hit.point.y, 14.0f, 1e-3f);
}

TEST_F(RaycastTest, TriggersAreSeenUnlessAskedNotTo) {
  BoxCollider* trigger = Box("trigger", {0, 20, 0}, {2, 1, 2});
  trigger->SetIsTrigger(true);
  BoxCollider* solid = Box("solid", {0, 10, 0}, {2, 1, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(), hit));
  EXPECT_EQ(hit.collider, trigger);
  ASSERT_TRUE(Physics::Raycast(Down(), hit, Physics::Infinity, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, solid);
  // This changes what queries do when they name no trigger option; an explicit Collide still
  // overrides it.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::RaycastAll(Down()).size(), 1u);
  EXPECT_EQ(Physics::RaycastAll(Down(), Physics::Infinity, Physics::AllLayers,
                                QueryTriggerInteraction::Collide)
                .size(),
            2u);
}

TEST_F(RaycastTest, ChildColliderOfABodyIsTheOneReported) {
  Rigidbody* body = Ball("body", {0, 10, 0});
  body->SetIsKinematic(true);
  GameObject* arm = GameObject::Create("arm", body->transform());
  arm->transform()->SetLocalPosition({3, 0, 0});
  auto* armBox = arm->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(3), hit));
  EXPECT_EQ(hit.collider, armBox);
  // The arm has no body of its own, so its collider belongs to the parent's, yet the hit names the
  // arm's collider.
  EXPECT_EQ(armBox->attachedRigidbody(), body);
  ASSERT_TRUE(Physics::Raycast(Down(0), hit));
  EXPECT_EQ(hit.collider, body->GetComponent<SphereCollider>());
}

TEST_F(RaycastTest, BadRaysFindNothing) {
  Floor();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  RaycastHit hit;
  // A zero direction points nowhere, so it must count as a miss.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, 0, 0}), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({nan, 5, 0}, {0, -1, 0}), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, 0.0f));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, -3.0f));
  // The surface is 5 units below the origin: a reach of 4 falls short, 5.5 gets there.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, 4.0f));  // stops short
  EXPECT_TRUE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, 5.5f));
  EXPECT_TRUE(Physics::RaycastAll(Ray({0, 5, 0}, {nan, -1, 0})).empty());
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
  BoxCollider* near = Box("near", {1.2f, 0, 0}, {1, 1, 1});
  BoxCollider* enemy = Box("enemy", {-1.2f, 0, 0}, {1, 1, 1}, kEnemy);
  Box("far", {5, 0, 0}, {1, 1, 1});
  BoxCollider* trigger = Box("trigger", {0, 1.2f, 0}, {1, 1, 1});
  trigger->SetIsTrigger(true);
  // The facing sides are 0.7 from the centre (1.2 - 0.5), within radius 1. Comparing whole vectors
  // also fixes the order, here that of creation.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f),
            (std::vector<Collider*>{near, enemy, trigger}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask("Enemy")),
            (std::vector<Collider*>{enemy}));
  EXPECT_EQ(
      Physics::OverlapSphere({0, 0, 0}, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore),
      (std::vector<Collider*>{near, enemy}));
  // Radius 0.5 does not reach the sides at 0.7.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f).empty());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
}

// Runs without the fixture, so it resets the shared name table itself, before and after.
TEST(LayerMaskTable, NamesAndMasks) {
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed slots are not "found"
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  // An unknown name adds no bit: the result is 1 + 16 = 17.
  EXPECT_EQ(LayerMask::GetMask("Default", "Water", "Nope"), (1 << 0) | (1 << 4));
  LayerMask::SetLayerName(31, "Last");
  // Bit 31 is the sign bit of an int, hence the unsigned shift and the cast.
  EXPECT_EQ(LayerMask::GetMask("Last"), static_cast<int>(1u << 31));
  LayerMask::SetLayerName(40, "Out");  // ignored
  EXPECT_EQ(LayerMask::NameToLayer("Out"), -1);
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Last"), -1);
}

}  // namespace

namespace {

TEST_F(RaycastTest, QueriesAfterQuietSyncsStillFollowEveryMove) {
  // Syncs that find nothing moved leave Bullet's objects alone; each kind of move after one
  // must still reach the next query.
  GameObject* parent = GameObject::Create("parent");
  BoxCollider* child = Box("child", {0, 10, 0}, {1, 1, 1});
  // The parent is still at the origin, so the child stays at y = 10.
  child->transform()->SetParent(parent->transform());
  Rigidbody* body = Ball("body", {5, 10, 0});
  body->SetIsKinematic(true);
  GameObject* arm = GameObject::Create("arm", body->transform());
  arm->transform()->SetLocalPosition({0, 0, 3});
  arm->AddComponent<BoxCollider>();
  RaycastHit hit;
  // Gives the height of the surface seen at x, z, or -1 for a miss.
  auto heightAt = [&](float x, float z) {
    Physics::SyncTransforms();  // a quiet sync first
    return Physics::Raycast(Down(x, z), hit) ? hit.point.y : -1.0f;
  };
  EXPECT_NEAR(heightAt(0, 0), 10.5f, 1e-3f);
  parent->transform()->SetPosition({0, 2, 0});  // only the parent's stamp says so
  EXPECT_NEAR(heightAt(0, 0), 12.5f, 1e-3f);
  body->transform()->SetPosition({5, 20, 0});  // the body and the child riding on it
  EXPECT_NEAR(heightAt(5, 0), 20.5f, 1e-3f);
  EXPECT_NEAR(heightAt(5, 3), 20.5f, 1e-3f);
  body->SetIsKinematic(false);  // falls in steps: written back, then seen by rays
  Steps(10);
  float fallen = heightAt(5, 3);
  EXPECT_LT(fallen, 20.4f);
  // No step lies between these two queries, so syncing again must not shift the body.
  EXPECT_NEAR(heightAt(5, 3), fallen, 1e-6f);
}

}  // namespace

TEST_F(RaycastTest, RaysFindCollidersWhereTheirParentsMovedThemAndOnTheirNewLayer) {
  // Only what moved is placed again between queries; the rest must stay where it was.
  GameObject* tower = GameObject::Create("tower");
  GameObject* floor = GameObject::Create("floor", tower->transform());
  auto* box = floor->AddComponent<BoxCollider>();
  box->SetSize({2, 1, 2});
  Box("still", {10, 0, 0}, {2, 1, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(0), hit));
  EXPECT_EQ(hit.collider, box);
  // The collider's own local transform never changes; only its parent moves. The ray at 0 shows
  // that no copy stays behind, the one at 10 that the unmoved box is still found.
  for (float x : {5.0f, -5.0f}) {
    tower->transform()->SetPosition({x, 0, 0});
    ASSERT_TRUE(Physics::Raycast(Down(x), hit)) << x;
    EXPECT_EQ(hit.collider, box);
    EXPECT_FALSE(Physics::Raycast(Down(0), hit)) << x;
    ASSERT_TRUE(Physics::Raycast(Down(10), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "still");
  }
  // The tower ended the loop at x = -5. The box must answer to its new layer and no longer to the
  // old one.
  floor->SetLayer(kEnemy);
  EXPECT_TRUE(Physics::Raycast(Down(-5), hit, Physics::Infinity, LayerMask::GetMask("Enemy")));
  EXPECT_FALSE(Physics::Raycast(Down(-5), hit, Physics::Infinity, LayerMask::GetMask("Default")));
}
