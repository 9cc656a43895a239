#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"

using namespace engine;
using namespace engine::test;

namespace {

class JointTest : public PhysicsTest {
 protected:
  // A pinned upper limb with a lower limb hanging from it, the lower one a child transform
  // of the upper as in a skeleton; the joint sits where they meet.
  template <class J>
  J* Limbs(Rigidbody*& upper, Rigidbody*& lower) {
    GameObject* top = GameObject::Create("upper");
    top->transform()->SetPosition({0, 10, 0});
    auto* capsule = top->AddComponent<CapsuleCollider>();
    capsule->SetHeight(1.0f);
    capsule->SetRadius(0.2f);
    upper = top->AddComponent<Rigidbody>();
    GameObject* bottom = GameObject::Create("lower", top->transform());
    bottom->transform()->SetLocalPosition({0.5f, -1.0f, 0});
    auto* box = bottom->AddComponent<BoxCollider>();
    box->SetSize({0.3f, 1.0f, 0.3f});
    lower = bottom->AddComponent<Rigidbody>();
    J* joint = bottom->AddComponent<J>();
    joint->SetConnectedBody(upper);
    joint->SetAnchor({0, 0.5f, 0});  // top of the lower limb
    return joint;
  }

  static glm::vec3 AnchorOf(Rigidbody* body, glm::vec3 local) {
    return body->transform()->position() + body->transform()->rotation() * local;
  }

  // Pins the upper limb, kicks the lower one, and checks after three seconds that the two
  // anchors still meet.
  void ExpectHeldTogether(Rigidbody* upper, Rigidbody* lower, Joint* joint) {
    // Set up from the rest pose: top of the lower limb in the upper limb's space.
    EXPECT_LT(glm::length(joint->connectedAnchor() - glm::vec3(0.5f, -0.5f, 0)), 1e-4f);
    auto* pin = upper->gameObject()->AddComponent<FixedJoint>();
    pin->SetAnchor({0, 0.5f, 0});
    lower->AddForce({6, 0, 3}, ForceMode::Impulse);
    Steps(150);
    glm::vec3 a = AnchorOf(lower, joint->anchor());
    glm::vec3 b = AnchorOf(upper, joint->connectedAnchor());
    EXPECT_LT(glm::length(a - b), 0.05f);
    EXPECT_GT(lower->transform()->position().y, 7.0f);  // hanging, not fallen away
    // The child limb's transform is where its body is, though its parent moved too.
    EXPECT_LT(glm::length(lower->transform()->position() - lower->position()), 1e-4f);
  }
};

TEST_F(JointTest, CharacterJointHolds) {
  Rigidbody *upper, *lower;
  auto* joint = Limbs<CharacterJoint>(upper, lower);
  ExpectHeldTogether(upper, lower, joint);
}

TEST_F(JointTest, HingeJointHoldsAndTurnsOnlyAboutItsAxis) {
  Rigidbody *upper, *lower;
  auto* joint = Limbs<HingeJoint>(upper, lower);
  joint->SetAxis({0, 0, 1});
  ExpectHeldTogether(upper, lower, joint);
  // Relative to the upper limb, the lower one has turned about z only.
  glm::quat rel = glm::inverse(upper->transform()->rotation()) * lower->transform()->rotation();
  glm::vec3 axis = glm::axis(rel);
  EXPECT_GT(glm::angle(rel), 0.05f);  // the kick did swing it
  EXPECT_GT(std::abs(axis.z), 0.98f);
}

TEST_F(JointTest, FixedJointHoldsThePose) {
  Rigidbody *upper, *lower;
  auto* joint = Limbs<FixedJoint>(upper, lower);
  ExpectHeldTogether(upper, lower, joint);
  glm::quat rel = glm::inverse(upper->transform()->rotation()) * lower->transform()->rotation();
  EXPECT_LT(glm::angle(rel), 0.05f);
}

TEST_F(JointTest, RestoredAnchorsAfterARescaleStillHold) {
  // The hero grows fivefold and gets its anchors back with auto-configuration off.
  Rigidbody *upper, *lower;
  auto* joint = Limbs<CharacterJoint>(upper, lower);
  upper->SetUseGravity(false);
  lower->SetUseGravity(false);
  Steps(1);
  glm::vec3 anchor = joint->anchor(), connected = joint->connectedAnchor();
  joint->SetAutoConfigureConnectedAnchor(false);
  upper->transform()->SetLocalScale(glm::vec3(5.0f));
  joint->SetAnchor(anchor);
  joint->SetConnectedAnchor(connected);
  Steps(50);
  glm::vec3 a = AnchorOf(lower, joint->anchor() * 5.0f);
  glm::vec3 b = AnchorOf(upper, joint->connectedAnchor() * 5.0f);
  EXPECT_LT(glm::length(a - b), 0.05f);
}

TEST_F(JointTest, LosingTheConnectedBodyLetsGo) {
  Rigidbody *upper, *lower;
  Limbs<CharacterJoint>(upper, lower);
  Steps(2);
  GameObject* child = lower->gameObject();
  child->transform()->SetParent(nullptr);
  float y = child->transform()->position().y;
  Destroy(upper->gameObject());
  Steps(30);  // falls free: not held to anything, not pinned where it was
  EXPECT_LT(child->transform()->position().y, y - 1.5f);
  Destroy(child);
  Steps(1);
  EXPECT_EQ(world().bulletObjectCount(), 0);
}

TEST_F(JointTest, NoConnectedBodyHoldsToTheWorld) {
  Rigidbody* body = Ball("weight", {0, 5, 0});
  auto* joint = body->gameObject()->AddComponent<HingeJoint>();
  joint->SetAnchor({0, 2, 0});  // pivot two units above the centre
  joint->SetAxis({0, 0, 1});
  body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  Steps(100);
  glm::vec3 p = body->transform()->position();
  EXPECT_NEAR(glm::length(p - glm::vec3(0, 7, 0)), 2.0f, 0.05f);  // swings on its pivot
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

}  // namespace
