#include <cmath>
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

// The lower limb hangs along the joint's axis (y) and swings in the view's plane about z.
// Spun hard about each axis, it stops at that axis' limit and the held point stays put.
TEST_F(JointTest, CharacterJointStopsAtEachLimit) {
  struct Case {
    const char* name;
    glm::vec3 spin;  // world axis
    int angle;       // 0 twist (about y), 1 swing about z, 2 swing about the third axis
    float limit;     // degrees
  };
  const Case cases[] = {{"twist", {0, 1, 0}, 0, 10.0f},
                        {"swing in the plane", {0, 0, 1}, 1, 110.0f},
                        {"swing out of the plane", {1, 0, 0}, 2, 25.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody *upper, *lower;
    auto* joint = Limbs<CharacterJoint>(upper, lower);
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({0, 0, 1});
    joint->SetLowTwistLimit(-10.0f);
    joint->SetHighTwistLimit(10.0f);
    joint->SetSwing1Limit(110.0f);
    joint->SetSwing2Limit(25.0f);
    upper->SetUseGravity(false);
    lower->SetUseGravity(false);
    auto* pin = upper->gameObject()->AddComponent<FixedJoint>();
    pin->SetAnchor({0, 0.5f, 0});
    Steps(1);
    lower->SetAngularVelocity(c.spin * 12.0f);
    // The joint frame: x along the limb, z the swing axis, y = z × x.
    const glm::mat3 frame(glm::vec3(0, 1, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1));
    float widest = 0.0f, gap = 0.0f;
    for (int i = 0; i < 90; ++i) {
      Steps(1);
      glm::quat rel = glm::inverse(lower->transform()->rotation()) * upper->transform()->rotation();
      glm::mat3 m = glm::transpose(frame) * glm::mat3_cast(rel) * frame;
      glm::vec3 d = m[0];
      glm::quat q = glm::quat_cast(m);
      if (q.w < 0) q = -q;
      const float angles[] = {2.0f * std::atan2(q.x, q.w), std::atan2(d.y, d.x),
                              std::atan2(-d.z, std::sqrt(d.x * d.x + d.y * d.y))};
      widest = std::max(widest, glm::degrees(std::abs(angles[c.angle])));
      gap = std::max(gap, glm::length(AnchorOf(lower, joint->anchor()) -
                                      AnchorOf(upper, joint->connectedAnchor())));
    }
    EXPECT_GT(widest, c.limit - 6.0f);  // the spin did carry it to the limit
    EXPECT_LT(widest, c.limit + 6.0f);  // and no further
    EXPECT_LT(gap, 0.05f);
    Destroy(upper->gameObject());
    Steps(1);
  }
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
