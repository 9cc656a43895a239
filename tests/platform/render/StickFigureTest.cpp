/*
 * Checks the stick figure from state names down to drawn vertices. A state name is turned into a
 * motion and a variant, PoseAt gives the pose of that motion at a time, and StickFigure places its
 * bones from the pose or, as a ragdoll, from the transforms of other objects. The tests follow
 * that path in order and end with the separate lookup that turns weapon names into a kind and a
 * variant.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"
#include "platform/render/StickFigure.h"
#include "platform/render/StickGear.h"

using namespace engine;

TEST(StickPose, StateNamesPickMotionsAndVariants) {
  struct Case {
    const char* state;
    StickMotion motion;
    int variant;
  };
  // Case and surrounding words do not matter, and a number at the end becomes the variant, with or
  // without a separator. Where two words match, one has to win: FinishAttack is Finish and not
  // Attack1, FallLand is Fall and not Land. A plain Attack is Attack1 but keeps variant 0, and an
  // unknown or empty name falls back to Idle.
  const Case cases[] = {
      {"Idle", StickMotion::Idle, 0},
      {"Base Layer.Idle", StickMotion::Idle, 0},
      {"Grab", StickMotion::Grab, 0},
      {"isGrab", StickMotion::Grab, 0},
      {"Attack", StickMotion::Attack1, 0},
      {"Attack2", StickMotion::Attack2, 2},
      {"attack_3", StickMotion::Attack3, 3},
      {"Damage1", StickMotion::Damage, 1},
      {"FinishAttack", StickMotion::Finish, 0},
      {"BossCombo", StickMotion::BossCombo, 0},
      {"Win", StickMotion::Win, 0},
      {"Dance 4", StickMotion::Dance, 4},
      {"Running", StickMotion::Run, 0},
      {"Death", StickMotion::Death, 0},
      {"GetItem", StickMotion::GetItem, 0},
      {"OpenChest", StickMotion::OpenChest, 0},
      {"SlashBonus", StickMotion::Slash, 0},
      {"ChangeSize", StickMotion::ChangeSize, 0},
      {"Fall", StickMotion::Fall, 0},
      {"FallLand", StickMotion::Fall, 0},
      {"Land", StickMotion::Land, 0},
      {"Lose", StickMotion::Lose, 0},
      {"Walking", StickMotion::Walk, 0},
      {"", StickMotion::Idle, 0},
      {"SomethingElse", StickMotion::Idle, 0},
  };
  for (const Case& c : cases) {
    // No case expects -1, so the check also shows that the variant is written when the name has no
    // number.
    int variant = -1;
    EXPECT_EQ(MotionForState(c.state, &variant), c.motion) << c.state;
    EXPECT_EQ(variant, c.variant) << c.state;
  }
}

TEST(StickPose, LoopsWrapAndOneShotsHoldTheirEnds) {
  // Compares shoulderF, hipF and root only; the other parts of a pose are not looked at.
  auto same = [](const StickPose& a, const StickPose& b) {
    return std::abs(a.shoulderF - b.shoulderF) < 1e-4f && std::abs(a.hipF - b.hipF) < 1e-4f &&
           glm::distance(a.root, b.root) < 1e-4f;
  };
  // Times 0.3 and 2.3 lie two whole loops apart, so Run repeats; Death holds its last pose from 1
  // onwards.
  EXPECT_TRUE(same(PoseAt(StickMotion::Run, 0.3f), PoseAt(StickMotion::Run, 2.3f)));
  EXPECT_TRUE(same(PoseAt(StickMotion::Death, 1.0f), PoseAt(StickMotion::Death, 5.0f)));
  EXPECT_FALSE(same(PoseAt(StickMotion::Attack1, 0.3f), PoseAt(StickMotion::Attack1, 0.45f)));
  // Attacks start and end on guard, so chained blows do not jump.
  EXPECT_TRUE(same(PoseAt(StickMotion::Attack2, 0.0f), PoseAt(StickMotion::Attack2, 1.0f)));
  // A time that is not a number is treated as 0.
  EXPECT_TRUE(same(PoseAt(StickMotion::Idle, std::nanf("")), PoseAt(StickMotion::Idle, 0.0f)));
}

TEST(StickFigure, BonePlacementsFollowThePoseAndMirrorWithFacing) {
  Engine engine;
  auto* fig = GameObject::Create("hero")->AddComponent<StickFigure>();
  fig->transform()->SetPosition({3, 0, 0});
  fig->SetPose("Idle", 0.0f);
  BonePlacement torso = fig->GetBonePlacement(StickBone::Torso);
  EXPECT_NEAR(torso.length, StickFigure::kTorso, 1e-4f);
  EXPECT_GT(torso.center.y, StickFigure::kHipHeight);
  // A placement's rotation turns the local y axis along the bone, so for the torso it gives the
  // direction from hip to neck.
  glm::vec3 up = torso.rotation * glm::vec3(0, 1, 0);
  EXPECT_GT(up.y, 0.95f);  // neck above hip when standing

  BonePlacement arm = fig->GetBonePlacement(StickBone::ForearmFront);
  glm::vec3 hand = fig->HandPosition();
  // The forearm's far end (its -up end) is the hand.
  glm::vec3 far = arm.center - arm.rotation * glm::vec3(0, 1, 0) * (arm.length * 0.5f);
  EXPECT_LT(glm::distance(far, hand), 1e-3f);

  // Taken relative to the figure's own x of 3, since placements are in world space and facing
  // mirrors about the figure, not about world x 0.
  float xRight = fig->HandPosition().x - 3;
  fig->SetFacing(-1);
  EXPECT_NEAR(fig->HandPosition().x - 3, -xRight, 1e-4f);

  fig->transform()->SetLocalScale(glm::vec3(2));
  // Placement lengths include the transform's scale.
  EXPECT_NEAR(fig->GetBonePlacement(StickBone::Torso).length, 2 * StickFigure::kTorso, 1e-4f);
}

TEST(StickFigure, APoseFollowsEachNewStateOnceTheBlendIsOver) {
  Engine engine;
  auto* fig = GameObject::Create("hero")->AddComponent<StickFigure>();
  auto same = [](const StickPose& a, const StickPose& b) {
    return std::abs(a.shoulderF - b.shoulderF) < 1e-5f && std::abs(a.hipF - b.hipF) < 1e-5f &&
           std::abs(a.lean - b.lean) < 1e-5f && glm::distance(a.root, b.root) < 1e-5f;
  };
  // The pose is read once right after the change and its result dropped. That read must not stick:
  // 0.2 seconds later the blend has to be over and the pose must equal the plain PoseAt result.
  // Idle comes back last to cover the return to a state used before.
  for (const char* state : {"Idle", "Attack2", "Attack3", "Idle"}) {
    SCOPED_TRACE(state);
    fig->SetPose(state, 0.3f);
    fig->CurrentPose();
    engine.Advance(0.2);
    int variant = 0;
    StickMotion motion = MotionForState(state, &variant);
    EXPECT_TRUE(same(fig->CurrentPose(), PoseAt(motion, 0.3f, variant)));
  }
}

TEST(StickFigure, RagdollDrawsBonesFromTheirTransforms) {
  Engine engine;
  auto* fig = GameObject::Create("enemy")->AddComponent<StickFigure>();
  // Without the shadow the bounds measure the body alone.
  fig->SetShadow(false);
  RenderView view = RenderView::Orthographic({0, 1, -10}, 3);
  auto bounds = [&]() {
    DrawList list;
    Painter painter(list);
    RenderContext ctx{view, painter};
    fig->Draw(ctx);
    // The corners start inverted so that the first vertex sets both of them.
    glm::vec2 mn(1e9f), mx(-1e9f);
    for (const DrawVertex& v : list.vertices)
      mn = glm::min(mn, v.position), mx = glm::max(mx, v.position);
    return std::make_pair(mn, mx);
  };
  auto standing = bounds();
  // Lay every bone down far to the right: the drawing follows the bodies, not the pose.
  fig->SetRagdoll(true);
  // Each bone gets a body of its own, 0.2 further right than the one before and turned by 90
  // degrees, so that the limbs lie in a low row starting at x 2.
  for (int i = 0; i < kStickBoneCount; ++i) {
    auto* body = GameObject::Create("limb");
    body->transform()->SetPosition({2.0f + 0.2f * i, 0.2f, 0});
    body->transform()->SetEulerAngles({0, 0, 90});
    fig->SetRagdollBone(static_cast<StickBone>(i), body->transform());
  }
  auto fallen = bounds();
  // The whole fallen figure must lie to the right of where the standing one ended, and be less
  // tall.
  EXPECT_GT(fallen.first.x, standing.second.x);
  EXPECT_LT(fallen.second.y - fallen.first.y, standing.second.y - standing.first.y);
}

TEST(StickGear, WeaponNamesFollowTheHerosWeaponList) {
  struct Case {
    const char* name;
    WeaponKind kind;
    int variant;
  };
  // The numbers run through the kinds in blocks: axes from 0, knives from 4, hammers from 9 and
  // swords from 15 to 26. The variant is the offset in the block, so Weapon_26 is sword 26 - 15 =
  // 11. A number outside the blocks, or none at all, gives None with variant 0, while a bare kind
  // name gives that kind with variant 0.
  const Case cases[] = {{"Weapon_0", WeaponKind::Axe, 0},    {"Weapon_3", WeaponKind::Axe, 3},
                        {"Weapon_4", WeaponKind::Knife, 0},  {"Weapon_8", WeaponKind::Knife, 4},
                        {"Weapon_9", WeaponKind::Hammer, 0}, {"Weapon_14", WeaponKind::Hammer, 5},
                        {"Weapon_15", WeaponKind::Sword, 0}, {"Weapon_26", WeaponKind::Sword, 11},
                        {"Weapon_27", WeaponKind::None, 0},  {"Weapon_-1", WeaponKind::None, 0},
                        {"Weapon_", WeaponKind::None, 0},    {"Sword", WeaponKind::Sword, 0},
                        {"shield", WeaponKind::Shield, 0},   {"", WeaponKind::None, 0},
                        {"banana", WeaponKind::None, 0}};
  for (const Case& c : cases) {
    WeaponLook look = WeaponLookFor(c.name);
    EXPECT_EQ(look.kind, c.kind) << c.name;
    EXPECT_EQ(look.variant, c.variant) << c.name;
  }
}
