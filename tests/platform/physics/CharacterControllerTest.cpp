/*
 * Exercises the character controller's movement: settling on a floor, sliding along walls, passing
 * through ignored layers and triggers, and being hit by rigid bodies. Pet creates an object with a
 * controller and a Walker, which moves the controller in each Update and collects the hits
 * reported back. Frames then runs the engine at 60 frames a second, so distances follow from speed
 * and frame count.
 */
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"

using namespace engine;
using namespace engine::test;

namespace {

// Walks toward a target each frame as pets do: a step at speed plus gravity.
struct Walker : Component, ControllerColliderHitReceiver {
  glm::vec3 step{0.0f};
  std::vector<ControllerColliderHit> hits;
  void Update() override {
    auto* cc = GetComponent<CharacterController>();
    // Gravity is used as a speed here, not accumulated, so the fall does not accelerate from frame
    // to frame.
    cc->Move(step * Time::deltaTime() + Physics::gravity() * Time::deltaTime());
  }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class CharacterControllerTest : public PhysicsTest {
 protected:
  // Also stores the new controller in the fixture's member, so a second call would redirect the
  // checks to the later pet.
  Walker* Pet(glm::vec3 feet, int layer = 0) {
    GameObject* go = GameObject::Create("pet");
    go->SetLayer(layer);
    go->transform()->SetPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});  // origin at the feet
    controller = cc;
    return go->AddComponent<Walker>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }
  CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, SettlesOnTheFloorAndIsGrounded) {
  Floor();
  Walker* pet = Pet({0, 3, 0});
  // Ten frames are a sixth of a second, too short to fall 3 units at this pace; 200 more are over
  // three seconds.
  Frames(10);
  EXPECT_FALSE(controller->isGrounded());
  Frames(200);
  EXPECT_TRUE(controller->isGrounded());
  float feet = pet->transform()->position().y;
  EXPECT_GE(feet, 0.0f);
  // The controller may come to rest up to its skin width above the surface, so exact contact is
  // not expected.
  EXPECT_LE(feet, controller->skinWidth() + 0.01f);
  ASSERT_FALSE(pet->hits.empty());
  EXPECT_EQ(pet->hits.back().collider->name(), "Floor");
  EXPECT_NEAR(pet->hits.back().normal.y, 1.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
  Floor();
  BoxCollider* wall = Box("wall", {5, 2, 0}, {1, 4, 20});  // face at x = 4.5
  Walker* pet = Pet({0, 0.05f, 0});
  pet->step = {10, 0, 2};  // into the wall at a slant
  // Two seconds of walking would cover 20 units in x and 4 in z if nothing were in the way. The
  // wall must hold x near 4.5 minus the radius, while z still gets past 3.
  Frames(120);
  glm::vec3 p = pet->transform()->position();
  EXPECT_LE(p.x, 4.5f - controller->radius() + 1e-3f);
  EXPECT_GT(p.x, 4.5f - controller->radius() - controller->skinWidth() - 0.05f);
  EXPECT_GT(p.z, 3.0f);  // kept going along the wall
  EXPECT_TRUE(HasFlag(controller->collisionFlags(), CollisionFlags::Sides));
  EXPECT_TRUE(controller->isGrounded());
  bool sawWall = false;
  // The wall is struck on its -x face, so the normal must point back towards the pet.
  for (auto& h : pet->hits) sawWall |= h.collider == wall && h.normal.x < -0.9f;
  EXPECT_TRUE(sawWall);
}

TEST_F(CharacterControllerTest, IgnoredLayersAndTriggersDoNotBlock) {
  constexpr int kPet = 10, kGhost = 11;
  Floor();
  Box("ghost wall", {3, 2, 0}, {1, 4, 20}, kGhost);
  Box("trigger wall", {6, 2, 0}, {1, 4, 20})->SetIsTrigger(true);
  Physics::IgnoreLayerCollision(kPet, kGhost, true);
  Walker* pet = Pet({0, 0.05f, 0}, kPet);
  pet->step = {10, 0, 0};
  // One second at speed 10 covers about 10 units, beyond both walls, whose far faces are at x =
  // 3.5 and 6.5.
  Frames(60);
  EXPECT_GT(pet->transform()->position().x, 9.0f);
}

TEST_F(CharacterControllerTest, SimpleMoveWalksAtSpeedUnderGravity) {
  Floor();
  GameObject* go = GameObject::Create("walker");
  go->transform()->SetPosition({0, 1.5f, 0});
  auto* cc = go->AddComponent<CharacterController>();
  for (int i = 0; i < 60; ++i) {
    engine.Step(1.0f / 60.0f);   // sets this frame's time
    cc->SimpleMove({3, 50, 0});  // the y of the speed is ignored
  }
  EXPECT_TRUE(cc->isGrounded());
  // 60 frames of 3/60 each add up to 3 units.
  EXPECT_NEAR(go->transform()->position().x, 3.0f, 0.05f);
  EXPECT_LT(go->transform()->position().y, 1.2f);  // centre one half height above the floor
  EXPECT_NEAR(cc->velocity().x, 3.0f, 0.01f);
}

TEST_F(CharacterControllerTest, RigidBodiesBumpIntoIt) {
  Floor();
  Pet({0, 0.05f, 0});
  Rigidbody* ball = Ball("ball", {0, 6, 0});
  Frames(120);
  EXPECT_GT(ball->transform()->position().y, 2.0f);  // resting on the capsule's top
  RaycastHit hit;
  // The ray runs at the height of the capsule's centre, so an ordinary raycast must report the
  // controller itself as the collider.
  ASSERT_TRUE(Physics::Raycast(Ray({-5, 1, 0}, {1, 0, 0}), hit));
  EXPECT_EQ(hit.collider, controller);
}

}  // namespace
