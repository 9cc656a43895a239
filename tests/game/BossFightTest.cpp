#include "HeroLevelFixture.h"
#include "battle/SummitMeshes.h"
#include "platform/render/TextMesh.h"

using namespace herolevel;
using testlevel::BossLevel;
using testlevel::Tower;

namespace {

class BossFight : public HeroLevel {
 protected:
  // The boss level with its one tower already conquered, as the in-game state leaves it when
  // it starts the fight.
  void LoadAndEnter(int heroPower, int bossPower) {
    Load(BossLevel(heroPower, bossPower, {Tower({{testlevel::Enemy(1)}})}));
    lm().ListTower().clear();
    lm().SetCurrentTower(nullptr);
    startScale = hero().transform()->localScale();
    boss()->EnterBossFight();
  }
  BossController* boss() { return lm().Boss(); }
  float Scale() { return hero().transform()->localScale().x / startScale.x; }

  glm::vec3 startScale{1.0f};
};

TEST_F(BossFight, AStrongerHeroGrowsKillsTheBossWithItsComboAndWins) {
  LoadAndEnter(51, 50);
  EXPECT_EQ(hero().CurrentInteractable(), boss());
  EXPECT_EQ(hero().CurrentPower(), 101);  // the boss adds its power
  EXPECT_TRUE(hero().IsGianting());
  Frames(1);
  EXPECT_EQ(state(), "ChangeSize");

  // 1 s to 2.5 times, a 0.2 s pause, 0.5 s to 5 times the size at the start of the growth.
  Seconds(1.0);
  EXPECT_NEAR(Scale(), 2.5f, 0.05f);
  Seconds(0.15);  // the pause
  EXPECT_NEAR(Scale(), 2.5f, 0.05f);
  Seconds(0.6);
  EXPECT_NEAR(Scale(), 5.0f, 1e-3f);
  EXPECT_FALSE(hero().IsGianting());
  Frames(1);
  EXPECT_EQ(state(), "BossCombo");

  bool hurt = false;
  for (int i = 0; i < 240 && !boss()->IsDead(); ++i) {
    Frames(1);
    hurt = hurt || boss()->Anim()->GetCurrentAnimatorStateInfo(0).name.rfind("Damage", 0) == 0;
  }
  ASSERT_TRUE(boss()->IsDead());
  EXPECT_TRUE(hurt);  // the combo's blows land before the last one kills
  EXPECT_FALSE(boss()->powerText->gameObject()->activeSelf());
  EXPECT_TRUE(boss()->ragdollTrigger->IsRagdoll());
  EXPECT_FALSE(hero().IsDead());

  // Won 1.5 s after the death; the level manager takes it 0.75 s later.
  Seconds(2.2);
  EXPECT_EQ(result(), LevelResult::NotDecided);
  Seconds(0.1);
  EXPECT_EQ(result(), LevelResult::Win);
  Seconds(3.0);
  EXPECT_EQ(host.endings, std::vector<LevelResult>{LevelResult::Win});
  EXPECT_EQ(hero().PowerText()->text(), "101");
}

TEST_F(BossFight, ATieGoesToTheBossWhichKillsTheGiantHero) {
  LoadAndEnter(50, 50);
  EXPECT_EQ(hero().CurrentPower(), 0);
  Seconds(1.75);
  EXPECT_NEAR(Scale(), 5.0f, 1e-3f);
  bool reeled = false;
  for (int i = 0; i < 240 && !hero().IsDead(); ++i) {
    Frames(1);
    reeled = reeled || state().rfind("Damage", 0) == 0;
  }
  ASSERT_TRUE(hero().IsDead());
  EXPECT_TRUE(reeled);
  EXPECT_FALSE(boss()->IsDead());
  Seconds(1.6);
  EXPECT_EQ(result(), LevelResult::Lose);
}

TEST_F(BossFight, TheHerosTowerBurstsAsItGrows) {
  LoadAndEnter(60, 10);
  auto* top = lm().CurrentTowerPlayer()->Summit()->GetComponent<SummitMeshes>();
  ASSERT_TRUE(top);
  Seconds(1.15);
  EXPECT_TRUE(top->summit->activeSelf());
  Seconds(0.1);  // the burst starts with the second half of the growth
  EXPECT_FALSE(top->summit->activeSelf());
}

}  // namespace
