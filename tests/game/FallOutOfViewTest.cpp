#include <gtest/gtest.h>

#include "HeroLevelFixture.h"
#include "battle/FallOutOfView.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace herolevel;

namespace {

TEST_F(HeroLevel, AThrownPartLeavesTheSimulationOnceItFallsOutOfSight) {
  // The view shows heights 25 to 35.
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5.0f);
  camera->transform()->SetPosition({0, 30.0f, -10.0f});
  engine::GameObject* part = engine::GameObject::Create("LockUp");
  part->transform()->SetPosition({0, 29.0f, 0});
  auto* body = part->AddComponent<engine::Rigidbody>();
  auto* fall = part->AddComponent<FallOutOfView>();
  fall->body = body;
  fall->reach = 1.0f;
  body->AddForce({2, 8, 0}, engine::ForceMode::VelocityChange);  // thrown up first

  int frames = 0;
  while (body->enabled() && frames < 600) {
    Frames(1);
    ++frames;
    // Simulated while it shows or rises.
    if (body->enabled()) {
      EXPECT_TRUE(part->transform()->position().y + 1.0f >= 25.0f || body->velocity().y >= 0.0f);
    }
  }
  ASSERT_TRUE(fall->falling());
  EXPECT_LT(part->transform()->position().y + 1.0f, 25.0f);

  // Out of the simulation it falls on at the speed it had, under gravity.
  const glm::vec3 p0 = part->transform()->position();
  Frames(1);
  const glm::vec3 p1 = part->transform()->position();
  Frames(1);
  const glm::vec3 p2 = part->transform()->position();
  const float dt = 1.0f / 60.0f;
  EXPECT_NEAR((p2 - p1).y - (p1 - p0).y, engine::Physics::gravity().y * dt * dt, 1e-4f);
  EXPECT_NEAR((p2 - p1).x, 2.0f * dt, 1e-4f);

  // Far below everything it stops.
  Seconds(6.0);
  EXPECT_FALSE(fall->enabled());
  const glm::vec3 gone = part->transform()->position();
  EXPECT_LT(gone.y, FallOutOfView::kGoneHeight);
  Frames(5);
  EXPECT_EQ(part->transform()->position(), gone);
}

}  // namespace
