#include <cmath>

#include "HeroLevelFixture.h"
#include "battle/RagdollTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

using namespace herolevel;
using testlevel::Level;
using testlevel::Tower;

namespace {

glm::vec3 LimbAt(::Enemy* enemy, int limb) {
  return enemy->ragdollTrigger->GetLimbRigidbodies()[limb]->transform()->position();
}

float Dissolve(::Enemy* enemy) { return enemy->ListRenderer.front()->dissolveAmount(); }

TEST_F(HeroLevel, AKilledEnemyIsThrownOffItsTowerFallsAndDissolves) {
  Load(
      Level(GameplayType::ENEMIES, 10, {Tower({{testlevel::Enemy(3)}, {testlevel::Enemy(1000)}})}));
  engine::Ref<::Enemy> enemy = first<::Enemy>(floor(0));
  const glm::vec3 start = LimbAt(enemy.get(), 0);
  DropOn(floor(0));
  for (int i = 0; i < 120 && !enemy->ragdollTrigger->IsRagdoll(); ++i) Frames(1);
  ASSERT_TRUE(enemy->ragdollTrigger->IsRagdoll());
  EXPECT_TRUE(floor(0).Interactables().empty());
  EXPECT_EQ(enemy->transform()->parent(), nullptr);
  EXPECT_FALSE(enemy->powerText->gameObject()->activeSelf());
  EXPECT_FALSE(enemy->Anim()->enabled());
  EXPECT_EQ(Dissolve(enemy.get()), 0.0f);

  // Thrown up and away from the hero, then down past the tower under gravity, in one piece.
  const float neck = glm::length(LimbAt(enemy.get(), 0) - LimbAt(enemy.get(), 1));
  float highest = start.y;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, LimbAt(enemy.get(), 0).y);
  }
  EXPECT_GT(highest, start.y + 0.3f);
  EXPECT_GT(LimbAt(enemy.get(), 0).x, start.x + 0.3f);
  Seconds(1.0);
  const glm::vec3 torso = LimbAt(enemy.get(), 0);
  EXPECT_LT(torso.y, enemy->ragdollTrigger->groundHeight);
  EXPECT_NEAR(glm::length(torso - LimbAt(enemy.get(), 1)), neck, 0.15f);
  // Wholly behind the ground nothing of it shows: it is held there, out of the simulation.
  Seconds(0.5);
  EXPECT_EQ(LimbAt(enemy.get(), 0), torso);
  // So is its loose weapon, put away as it went out of sight (long before the 2 s watch).
  EXPECT_FALSE(enemy->ragdollTrigger->activeWeapon->gameObject()->activeSelf());

  // Checked every 1.5 s: once at rest the 2 s dissolve runs and the enemy switches off.
  bool fading = false;
  for (int i = 0; i < 60 * 6 && enemy->gameObject()->activeSelf(); ++i) {
    Frames(1);
    float d = Dissolve(enemy.get());
    fading = fading || (d > 0.3f && d < 0.7f);
  }
  EXPECT_TRUE(fading);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
  EXPECT_EQ(Dissolve(enemy.get()), 1.0f);
}

TEST_F(HeroLevel, ALimpBodyLandsOnSolidGroundAndComesToRest) {
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->SetLayer(12);  // limbs pass through "Default" and the floors
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 10});
  engine::GameObject* go =
      engine::Prefabs::Instantiate("Enemy_Hammer", {0, 1.0f, 0}, glm::quat(1, 0, 0, 0));
  auto* enemy = go->GetComponent<::Enemy>();
  Frames(1);
  enemy->TriggerRagdoll();
  EXPECT_FALSE(go->GetComponentInChildren<engine::Animator>(true)->enabled());

  double restedAt = -1;
  float speedThen = -1;
  for (int i = 1; i <= 60 * 10 && go->activeSelf(); ++i) {
    Frames(1);
    if (restedAt < 0 && enemy->IsDissolving()) {
      restedAt = i / 60.0;
      speedThen = glm::length(enemy->ragdollTrigger->GetLimbRigidbodies()[1]->velocity());
    }
    for (const auto& limb : enemy->ragdollTrigger->GetLimbRigidbodies())
      ASSERT_GT(limb->transform()->position().y, -0.2f);  // on the ground, not through it
  }
  // The watch looks every 1.5 s and starts the 2 s dissolve at the first look that finds the
  // body still.
  ASSERT_GT(restedAt, 0);
  EXPECT_NEAR(std::fmod(restedAt + 0.02, 1.5), 0.02, 0.04) << restedAt;
  EXPECT_LE(speedThen, RagdollTrigger::kRestSpeed);
  EXPECT_FALSE(go->activeSelf());
  // The loose weapon lies on the ground too.
  engine::Rigidbody* weapon = enemy->ragdollTrigger->activeWeapon.get();
  ASSERT_TRUE(weapon);
  EXPECT_FALSE(weapon->isKinematic());
  EXPECT_GT(weapon->transform()->position().y, -0.2f);
}

TEST_F(HeroLevel, ABodyFallingOutOfTheViewFallsOnInOnePieceUntilBehindTheGround) {
  // The view looks at a fight high up; the ground is far below its bottom edge (y 25).
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5.0f);
  camera->transform()->SetPosition({0, 30.0f, -10.0f});
  engine::GameObject* go =
      engine::Prefabs::Instantiate("Enemy_Sword", {0, 28.0f, 0}, glm::quat(1, 0, 0, 0));
  auto* enemy = go->GetComponent<::Enemy>();
  Frames(1);
  enemy->TriggerRagdoll();
  const auto& limbs = enemy->ragdollTrigger->GetLimbRigidbodies();
  engine::Rigidbody* weapon = enemy->ragdollTrigger->activeWeapon.get();
  ASSERT_TRUE(weapon);

  // In view the limbs are simulated; once the whole body is below the view it leaves the
  // simulation and falls on under gravity alone, keeping its shape.
  int frames = 0;
  while (limbs[0]->enabled() && frames < 600) {
    Frames(1);
    ++frames;
    if (limbs[0]->enabled()) continue;
    for (const auto& limb : limbs)
      EXPECT_LT(limb->transform()->position().y + enemy->ragdollTrigger->LimbReach(), 25.0f);
  }
  ASSERT_FALSE(limbs[0]->enabled());
  const glm::vec3 a0 = limbs[0]->transform()->position();
  const glm::vec3 offset = limbs[1]->transform()->position() - a0;
  Frames(1);
  const glm::vec3 a1 = limbs[0]->transform()->position();
  Frames(1);
  const glm::vec3 a2 = limbs[0]->transform()->position();
  const float dt = 1.0f / 60.0f;
  EXPECT_LT(a2.y, a1.y);
  EXPECT_NEAR((a2 - a1).y - (a1 - a0).y, engine::Physics::gravity().y * dt * dt, 1e-4f);
  EXPECT_NEAR((a2 - a1).x, (a1 - a0).x, 1e-4f);
  ExpectNearPosition(limbs[1]->transform()->position() - a2, offset);

  // Behind the ground it is held, and the loose weapon is put away as it went out of sight.
  Seconds(3.0);
  const glm::vec3 held = limbs[0]->transform()->position();
  EXPECT_LT(held.y, enemy->ragdollTrigger->groundHeight);
  Seconds(0.5);
  EXPECT_EQ(limbs[0]->transform()->position(), held);
  EXPECT_FALSE(weapon->gameObject()->activeSelf());
}

}  // namespace
