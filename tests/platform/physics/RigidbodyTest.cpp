/*
 * Builds small scenes, steps the physics world and compares the motion with values worked out by
 * hand. Fixture helpers place floors, balls and boxes, and Steps(n) advances n fixed steps of 0.02
 * s, which the expected numbers rely on. Input goes in through the body or its transform and comes
 * back through transforms, velocities and sleep state; impulses are in places read back with no
 * step between.
 */
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
  Floor();
  Rigidbody* ball = Ball("ball", {0, 20, 0});
  Steps(50);  // one second of free fall
  EXPECT_NEAR(ball->velocity().y, -9.81f, 1e-3f);
  // Velocity first, then position, each step: 20 - g dt² (1 + 2 + … + 50).
  EXPECT_NEAR(ball->transform()->position().y, 20.0f - 9.81f * 0.02f * 0.02f * 1275.0f, 1e-3f);
  EXPECT_EQ(ball->transform()->position(), ball->position());  // written back each step
  // The ball's radius is 0.5, as its resting height shows. It needs about 2 s, or 100 steps, to
  // drop the 19.5 units, so these further steps leave ample time to settle and fall asleep.
  Steps(400);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(ball->velocity()), 0.0f, 1e-3f);
  EXPECT_TRUE(ball->IsSleeping());
  ball->WakeUp();
  EXPECT_FALSE(ball->IsSleeping());
}

// Once everything sleeps the world is not stepped; whatever disturbs it must still be seen.
TEST_F(RigidbodyTest, AWorldAtRestAnswersEveryDisturbance) {
  struct Case {
    const char* what;
    std::function<void(Rigidbody*, BoxCollider*, Rigidbody*)> disturb;
    bool falls;  // else pushed sideways
  };
  const std::vector<Case> cases = {
      {"a push",
       [](Rigidbody* b, BoxCollider*, Rigidbody*) {
         b->AddForce({5, 0, 0}, ForceMode::VelocityChange);
       },
       false},
      {"the floor taken away",
       [](Rigidbody*, BoxCollider* floor, Rigidbody*) {
         floor->transform()->Translate({0, -3, 0});
       },
       true},
      {"the floor switched off",
       [](Rigidbody*, BoxCollider* floor, Rigidbody*) { floor->SetEnabled(false); }, true},
      {"a kinematic pusher moved into it",
       [](Rigidbody*, BoxCollider*, Rigidbody* pusher) {
         // The centres end 0.6 apart where two radii of 0.5 need 1.0, so the ball has to be pushed
         // about 0.4 to the right, just past the 0.3 asked for below.
         pusher->transform()->SetPosition({-0.6f, 0.5f, 0});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case keeps one disturbance from leaking into the next. Floor and Ball
    // build into the current engine, so it has to exist before they are called.
    Engine fresh;  // current while it lives
    auto run = [&](int n) {
      for (int i = 0; i < n; ++i) fresh.Step(fresh.clock().fixedDeltaTime);
    };
    BoxCollider* floor = Floor();
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    Rigidbody* pusher = Ball("pusher", {-5, 0.5f, 0});
    pusher->SetIsKinematic(true);
    run(300);
    // On a body still awake the case would prove nothing about waking, so the test stops here.
    ASSERT_TRUE(ball->IsSleeping());
    run(20);  // quiet steps
    c.disturb(ball, floor, pusher);
    // Half a second: a falling ball drops about 1.27 from 0.5 and ends below zero, even where the
    // floor was only moved down by 3.
    run(25);
    glm::vec3 p = ball->transform()->position();
    if (c.falls)
      EXPECT_LT(p.y, 0.0f);
    else
      EXPECT_GT(p.x, 0.3f);
  }
}

TEST_F(RigidbodyTest, OffCentreShapeRestsOnItsShapeNotOnItsOrigin) {
  Floor();
  GameObject* go = GameObject::Create("crate");
  go->transform()->SetPosition({0, 3, 0});
  auto* box = go->AddComponent<BoxCollider>();
  box->SetCenter({0, 2, 0});
  auto* body = go->AddComponent<Rigidbody>();
  Steps(300);
  // Box bottom on the floor: origin = 0.5 - 2. Turning about the wrong point would tip it.
  EXPECT_NEAR(go->transform()->position().y, -1.5f, 0.02f);
  EXPECT_NEAR(glm::dot(go->transform()->up(), glm::vec3(0, 1, 0)), 1.0f, 1e-3f);
  EXPECT_NEAR(body->worldCenterOfMass().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicFollowsItsTransformUntilLetGo) {
  Rigidbody* body = Ball("body", {0, 10, 0});
  body->SetIsKinematic(true);
  Steps(50);
  EXPECT_EQ(body->transform()->position(), glm::vec3(0, 10, 0));  // no gravity while kinematic
  body->transform()->SetPosition({2, 12, 0});
  Steps(1);
  EXPECT_EQ(body->position(), glm::vec3(2, 12, 0));
  // The impulse must be dropped, not saved up: after the release below, the speed is gravity's
  // alone, 25 × 0.02 × 9.81 = 4.905.
  body->AddForce({0, 1000, 0}, ForceMode::Impulse);  // forces do not move it
  Steps(5);
  EXPECT_EQ(body->transform()->position(), glm::vec3(2, 12, 0));

  body->SetIsKinematic(false);
  Steps(25);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 1e-3f);
  EXPECT_LT(body->transform()->position().y, 11.0f);
  EXPECT_FLOAT_EQ(body->transform()->position().x, 2.0f);

  body->SetIsKinematic(true);  // caught again: stops where it is
  glm::vec3 caught = body->transform()->position();
  Steps(25);
  EXPECT_EQ(body->transform()->position(), caught);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
}

// Force and Acceleration are scaled by the step, Force and Impulse divided by the mass. A push of
// 4 on mass 2 thus gives 0.04, 0.08, 2 and 4 in the order of the table.
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one step, mass 2, push 4
  } cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 4.0f * 0.02f},
      {ForceMode::Impulse, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 4.0f},
  };
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* body = Ball("body", {0, 0, z += 10});
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    body->AddForce({4, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
    EXPECT_NEAR(body->transform()->position().x, c.expected * 0.02f, 1e-5f);
    Steps(1);  // a force lasts one step, a velocity stays
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
    Destroy(body->gameObject());
  }
}

TEST_F(RigidbodyTest, SetVelocityMovesAndDragSlows) {
  Rigidbody* body = Ball("body", {0, 0, 0});
  body->SetUseGravity(false);
  body->SetVelocity({3, 0, -1});
  Steps(50);
  EXPECT_NEAR(body->transform()->position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(body->transform()->position().z, -1.0f, 1e-3f);
  // The expected speed divides by 1 + k × dt, giving 3 / 1.04 = 2.885. Multiplying by 1 - 0.04
  // gives 2.88, which the tolerance of 1e-3 would reject.
  body->SetDrag(2.0f);
  Steps(1);
  // One step of drag k takes k × dt of the speed away.
  EXPECT_NEAR(body->velocity().x, 3.0f / (1.0f + 2.0f * 0.02f), 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
  Rigidbody* body = Ball("body", {0, 0, 0});
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints::FreezeRotationY |
                       RigidbodyConstraints::FreezeRotationZ |
                       RigidbodyConstraints::FreezePositionX);
  body->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
  body->AddForce({5, 5, 0}, ForceMode::VelocityChange);
  // The arm (0, 1, 0) crossed with (0, 0, 3) gives a torque of +3 about x, the same sense as the
  // torque above, so the two add up.
  body->AddForceAtPosition({0, 0, 3}, {0, 1, 0}, ForceMode::Impulse);  // would twist about x
  Steps(20);
  glm::vec3 w = body->angularVelocity();
  EXPECT_GT(std::abs(w.x), 0.5f);
  EXPECT_EQ(w.y, 0.0f);
  EXPECT_EQ(w.z, 0.0f);
  glm::vec3 up = body->transform()->up();
  EXPECT_NEAR(up.x, 0.0f, 1e-5f);  // turned about x only: up stays in the y-z plane
  EXPECT_EQ(body->transform()->position().x, 0.0f);
  EXPECT_GT(body->transform()->position().y, 1.0f);

  body->SetFreezeRotation(true);
  EXPECT_TRUE(body->freezeRotation());
  EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithinItsRadius) {
  Rigidbody* nearBody = Ball("near", {2, 0, 0});
  Rigidbody* farBody = Ball("far", {-20, 0, 0});
  for (Rigidbody* b : {nearBody, farBody}) b->SetUseGravity(false);
  // At distance 2 of radius 10 a share of 0.8 remains, giving a speed of 8; at distance 20 nothing
  // does.
  for (Rigidbody* b : {nearBody, farBody})
    b->AddExplosionForce(10.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(nearBody->velocity().x, 10.0f * (1.0f - 2.0f / 10.0f), 1e-3f);
  EXPECT_NEAR(nearBody->velocity().y, 0.0f, 1e-5f);
  EXPECT_EQ(farBody->velocity(), glm::vec3(0.0f));
  nearBody->SetVelocity({0, 0, 0});
  // A radius of 0 does not switch the blast off: the body is 1 unit away and still has to be
  // lifted.
  nearBody->AddExplosionForce(10.0f, nearBody->transform()->position() - glm::vec3(1, 0, 0), 0.0f,
                              1.0f, ForceMode::Impulse);
  EXPECT_GT(nearBody->velocity().y, 1.0f);  // upwards modifier lifts
}

TEST_F(RigidbodyTest, ImpulseOffCentreSpinsTheBody) {
  // As the floor explosion does it: an impulse at a point beside the part.
  Rigidbody* part = Ball("part", {0, 0, 0});
  part->SetUseGravity(false);
  part->SetMass(1.0f);
  part->AddForceAtPosition({0, 10, 0}, {-1, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(part->velocity().y, 10.0f, 1e-4f);
  EXPECT_LT(part->angularVelocity().z, -1.0f);  // left side pushed up: clockwise about z
}

TEST_F(RigidbodyTest, AddedToALooseColliderLaterItTakesItOver) {
  Floor();
  BoxCollider* part = Box("part", {0, 3, 0}, {1, 1, 1});
  EXPECT_EQ(part->attachedRigidbody(), nullptr);
  auto* body = part->gameObject()->AddComponent<Rigidbody>();
  EXPECT_EQ(part->attachedRigidbody(), body);
  // Counted while the body owns the box; the same count after its removal shows that one object
  // replaced the other and none was left behind.
  int objects = world().bulletObjectCount();
  Steps(200);
  EXPECT_NEAR(part->transform()->position().y, 0.5f, 0.02f);
  Destroy(body);
  Steps(1);
  EXPECT_EQ(part->attachedRigidbody(), nullptr);
  EXPECT_EQ(world().bulletObjectCount(), objects);  // the box is on its own again, static
  part->transform()->SetPosition({0, 3, 0});
  Steps(50);
  EXPECT_EQ(part->transform()->position().y, 3.0f);
}

TEST_F(RigidbodyTest, SameInputsGiveTheSameRun) {
  auto run = [] {
    Engine engine;
    Floor();
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 6; ++i) balls.push_back(Ball("b", {0.3f * i, 2.0f + 1.1f * i, 0.1f * i}));
    balls[2]->AddForce({3, 0, 1}, ForceMode::Impulse);
    // Frames of 1/60 s do not line up with fixed steps of 0.02 s, so the repeat also covers how
    // time is carried from frame to frame.
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
    std::vector<glm::vec3> out;
    for (Rigidbody* b : balls) out.push_back(b->transform()->position());
    return out;
  };
  // Compared exactly, since a tolerance would hide small differences that collisions can make
  // grow.
  EXPECT_EQ(run(), run());
}

}  // namespace
