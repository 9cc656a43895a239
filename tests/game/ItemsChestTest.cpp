/*
 * Checks the items that pay gold and win their level: a treasure, a set of three bonus chests and
 * three dancing girls. Gold comes in portions of ten while the level is being decided on a clock
 * of its own. The tests therefore step single frames to catch a payment, use UntilDecided to wait
 * for the win, and run on for a second where coins or hearts may still be under way.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "ItemsTestLevel.h"
#include "battle/BonusChest.h"
#include "battle/PrincessSlap.h"
#include "battle/Treasure.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "ui/UiIngame.h"

namespace tl = testlevel;

namespace {

class Chests : public itemslevel::ItemsLevel {
 protected:
  // Plays on until the level is decided, at most `limit` seconds.
  void UntilDecided(double limit = 8.0) {
    // Returns at most one step after the decision. Running out of time is silent, so callers check
    // result() themselves.
    for (double t = 0; t < limit && result() == LevelResult::NotDecided; t += 0.1) Seconds(0.1);
  }
  // Reads the home button alone; the other buttons are not looked at.
  bool ButtonsDisabled() {
    UiIngame* screen = gm().UiController()->UiIngame();
    return !screen->BtnHome()->interactable();
  }
};

}  // namespace

TEST_F(Chests, ATreasurePaysTwentyAndWinsTheLevel) {
  Load(tl::Level(GameplayType::TREASURE, 5, {tl::Tower({{tl::Spawn("Treasure")}})}), 3, 0);
  auto* treasure = first<Treasure>(floor(0));
  ASSERT_NE(treasure, nullptr);
  DropOn(floor(0));
  // The hero's chest clip opens it; the coin rises, then flies.
  for (int i = 0; i < 300 && gold() == 0; ++i) Frames(1);
  // The loop stops on the first frame that pays, so just the first ten may be there; a coarser
  // step could already take in the second.
  EXPECT_EQ(gold(), 10) << "as the coin has risen";
  EXPECT_TRUE(ButtonsDisabled()) << "the win is asked for as the coin sets off";
  EXPECT_EQ(result(), LevelResult::NotDecided);
  Seconds(0.3);
  EXPECT_EQ(gold(), 20) << "and as it reaches the counter";
  UntilDecided();
  EXPECT_EQ(result(), LevelResult::Win);
  EXPECT_EQ(floor(0).Interactables().size(), 1u) << "the chest stays";
}

TEST_F(Chests, BonusChestsPayTenAsEachCoinRisesAndTenAsItArrives) {
  Load(tl::Level(GameplayType::BONUS, 5, {tl::Tower({{tl::Spawn("BonusChest")}})}), 3, 100);
  auto* chests = first<BonusChest>(floor(0));
  ASSERT_NE(chests, nullptr);
  const std::array<engine::GameObject*, 3> lids{chests->chestLid.get(), chests->chestLid1.get(),
                                                chests->chestLid2.get()};
  auto opened = [&](int i) { return lids[i]->transform()->localEulerAngles().x > 1.0f; };

  // Called directly, so that no walk or clip of the hero's comes before the frames counted below.
  chests->TriggerEnemyAnim();  // what the hero's OpenChest event calls
  EXPECT_TRUE(floor(0).Interactables().empty()) << "off the floor at once";
  // Every payment and lid, by the frame it came in.
  std::vector<int> payments, lidsOpened;
  int paid = gold();
  for (int frame = 1; frame <= 90; ++frame) {
    Frames(1);
    // Splits a frame's gain into portions, so a rise from 100 to 120 in one frame is listed twice.
    // This relies on arrivals paying the same amount as rises.
    for (; paid < gold(); paid += BonusChest::kCoinsRising) payments.push_back(frame);
    // Lids are listed strictly in order: a later lid that opened early would be noted only once
    // those before it are open.
    for (int i = static_cast<int>(lidsOpened.size()); i < 3 && opened(i); ++i)
      lidsOpened.push_back(frame);
  }
  EXPECT_EQ(gold(), 160) << "60 in all";
  // The sizes are asserted first because the loop below indexes both lists without bounds checks.
  ASSERT_EQ(lidsOpened.size(), 3u);
  ASSERT_EQ(payments.size(), 6u);
  // 0.1 s steps (6 frames) for lids and rises; a coin arrives 0.45 s (27 frames) after it
  // started to rise, so the three rises pay before the first arrival.
  for (int i = 0; i < 3; ++i) {
    // With the first lid at frame f, lids and rises fall near f, f+6 and f+12, and arrivals near
    // f+27, f+33 and f+39, well within the 90 frames watched.
    EXPECT_NEAR(lidsOpened[i] - lidsOpened[0], 6 * i, 1) << "lid " << i;
    EXPECT_NEAR(payments[i] - lidsOpened[i], 0, 2) << "rise " << i;
    EXPECT_NEAR(payments[3 + i] - payments[i], 27, 2) << "arrival " << i;
  }
}

TEST_F(Chests, TheLastBonusChestWinsTheLevelAtTheEndOfTheSlash) {
  Load(tl::Level(GameplayType::BONUS, 5, {tl::Tower({{tl::Spawn("BonusChest")}})}), 3, 0);
  DropOn(floor(0));
  UntilDecided();
  EXPECT_EQ(result(), LevelResult::Win);
  // The win may come before the last coins have landed, so the total of 60 is read a second later.
  Seconds(1.0);
  EXPECT_EQ(gold(), 60);
}

TEST_F(Chests, SlapGirlsPayTenPerHeartAndWinTheLevel) {
  Load(tl::Level(GameplayType::SLAPGIRL, 5, {tl::Tower({{tl::Spawn("PrincessSlap")}})}), 3, 0);
  auto* girls = first<PrincessSlap>(floor(0));
  ASSERT_NE(girls, nullptr);
  DropOn(floor(0));
  for (int i = 0; i < 300 && gold() == 0; ++i) Frames(1);
  EXPECT_EQ(gold(), 10) << "the first heart has arrived";
  EXPECT_EQ(girls->anim->GetFloat("danceIndex"), PrincessSlap::kHitDance) << "the first was hit";
  UntilDecided();
  EXPECT_EQ(result(), LevelResult::Win);
  Seconds(1.0);
  EXPECT_EQ(gold(), 30);
  EXPECT_FALSE(girls->heart2->activeSelf()) << "hidden once it has arrived";
  for (engine::Animator* girl : {girls->anim1.get(), girls->anim2.get()})
    EXPECT_EQ(girl->GetFloat("danceIndex"), PrincessSlap::kHitDance);
}

TEST_F(Chests, RejectWhatNoFightAsksOfThem) {
  Load(tl::Level(GameplayType::BONUS, 5,
                 {tl::Tower({{tl::Spawn("BonusChest")}, {tl::Spawn("PrincessSlap")}})}),
       3, 0);
  auto* chests = first<BonusChest>(floor(0));
  auto* girls = first<PrincessSlap>(floor(1));
  // Drops whatever loading logged, so that the five errors counted below come from the five calls
  // that follow.
  engine::Debug::ClearCaptured();
  chests->DoMath();
  chests->TriggerAnimDamage();
  chests->TriggerRagdoll();
  girls->DoMath();
  girls->TriggerAnimDamage();
  EXPECT_EQ(gametest::Game::Errors().size(), 5u);
  EXPECT_EQ(gold(), 0);
  EXPECT_EQ(floor(0).Interactables().size(), 1u);
  EXPECT_EQ(floor(1).Interactables().size(), 1u);
}
