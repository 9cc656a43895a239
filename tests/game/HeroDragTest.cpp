/*
 * Drives the hero with simulated pointer input in a running level and checks what a press, a drag
 * and a release lead to: a fight, a return to the old place, or nothing. Most tests load two enemy
 * floors, drop the hero through the fixture's Drag or DropOn, and step frames so that the input
 * and the animator can take effect. Tests that look at the hero while it is held, or at a bare
 * tap, send the pointer events themselves. The last ones cover random clip numbers, the look of
 * each weapon and the timing of floor highlights.
 */
#include <set>

#include "HeroLevelFixture.h"
#include "platform/render/StickFigure.h"

using namespace herolevel;
using testlevel::Level;
using testlevel::Tower;

namespace {

// Floor 0 holds a single enemy of power 3, floor 1 holds two of power 4 and 1. With 10 the hero
// beats each of them, so a drop here does not end in a loss.
LevelData TwoFloors() {
  return Level(GameplayType::ENEMIES, 10,
               {Tower({{testlevel::Enemy(3)}, {testlevel::Enemy(4), testlevel::Enemy(1)}})});
}

TEST_F(HeroLevel, ADropOnAnEnemyFloorStartsTheFightThere) {
  Load(TwoFloors());
  ::Floor& lone = floor(0);
  // Taken before the drop, so the later checks compare against the slot as it stood before the
  // hero arrived.
  engine::Transform* slot1 = lone.ListSpawnPos()[1].transform();
  DropOn(lone);

  EXPECT_FALSE(hero().controllable());
  EXPECT_TRUE(hero().IsDragging());  // until the clips hand control back
  EXPECT_FALSE(hero().IsHeld());
  EXPECT_TRUE(hero().IsFinishMove());  // the floor's only interactable is an enemy
  EXPECT_EQ(hero().CurrentPos(), slot1);
  ExpectNearPosition(hero().transform()->position(), slot1->position());
  EXPECT_EQ(hero().transform()->parent(), lone.transform());
  EXPECT_EQ(hero().CurrentInteractable(), lone.Interactables().front().interactable());
  // The hero is enlarged to 1.1 while held, so a scale of 1 shows that the release undid it.
  EXPECT_EQ(hero().transform()->localScale(), glm::vec3(1.0f));
  Frames(1);
  EXPECT_EQ(hero().Animator()->runtimeAnimatorController()->name(), "Barehand_Finish");
  // rfind returns 0 only when the state name starts with Attack, whichever attack number was
  // drawn.
  EXPECT_EQ(state().rfind("Attack", 0), 0u);
}

TEST_F(HeroLevel, ADropOnTwoInteractablesLandsOneSlotLeftOfTheFirst) {
  Load(TwoFloors());
  ::Floor& pair = floor(1);
  DropOn(pair);
  // Another interactable is left on the floor, so this is no finishing move and the plain set
  // stays instead of the one ending in _Finish.
  EXPECT_FALSE(hero().IsFinishMove());
  EXPECT_EQ(hero().CurrentPos(), pair.ListSpawnPos()[1].transform());
  Frames(1);
  EXPECT_EQ(hero().Animator()->runtimeAnimatorController()->name(), "Barehand");
}

TEST_F(HeroLevel, AReleaseOverNothingPutsTheHeroBackAndHandsControlBackSoon) {
  Load(TwoFloors());
  engine::Transform* home = hero().CurrentPos();
  ASSERT_TRUE(home);
  Drag(home->position() + glm::vec3(0, 14, 0));  // empty sky above the towers
  EXPECT_FALSE(hero().IsHeld());
  ExpectNearPosition(hero().transform()->position(), home->position());
  EXPECT_EQ(hero().transform()->localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(hero().IsDragging());
  // Both floors still hold what TwoFloors put there, so no fight was started.
  EXPECT_TRUE(floor(0).Interactables().size() == 1 && floor(1).Interactables().size() == 2);
  // Nothing was under the pointer at the end, so the hero was never locked out.
  EXPECT_TRUE(hero().controllable());
}

TEST_F(HeroLevel, AReleaseOverTheHerosOwnFloorLocksItOutForATenthOfASecond) {
  Load(TwoFloors());
  Tower_Player* own = lm().CurrentTowerPlayer();
  engine::GameObject* base = own->listFloors.front().get();
  Drag(Middle(*base->GetComponent<PlayerFloor>()));
  EXPECT_FALSE(hero().controllable());
  EXPECT_EQ(hero().transform()->parent(), base->transform());
  // Drag steps one frame of 1/60 s after the release, so about 0.097 s have passed after this
  // wait, just short of the tenth. The next 0.04 s go past it.
  Seconds(0.08);
  EXPECT_FALSE(hero().controllable());
  Seconds(0.04);
  EXPECT_TRUE(hero().controllable());
}

TEST_F(HeroLevel, WhileHeldTheHeroFollowsThePointerInFrontOfTheTowers) {
  Load(TwoFloors());
  // The same point 1.3 above the hero's origin that Drag presses, sent by hand because the test
  // needs to look at the hero between press and release.
  glm::vec2 grip = Screen(hero().transform()->position() + glm::vec3(0, 1.3f, 0));
  engine::Input::PointerDown(grip);
  Frames(1);
  EXPECT_TRUE(hero().IsHeld());
  EXPECT_NEAR(hero().transform()->localScale().x, 1.1f, 1e-5f);
  Frames(1);
  EXPECT_EQ(state(), "Grab");
  glm::vec3 target = Middle(floor(1));
  engine::Input::PointerMove(Screen(target));
  Frames(2);
  EXPECT_TRUE(hero().IsDragging());
  EXPECT_EQ(hero().SelectedBlock(), floor(1).gameObject());
  // While held, the hero's depth comes from its offset and not from the floor below the pointer.
  EXPECT_NEAR(hero().transform()->position().z, hero().offset.z, 1e-4f);
  EXPECT_GT(hero().transform()->position().x, 6.0f);  // over the enemy tower
  // Pressing lit every floor with something on it; the one under the pointer is outlined.
  EXPECT_TRUE(floor(0).SelectSprite()->gameObject()->activeSelf());
  EXPECT_TRUE(floor(1).selectSpriteOutline->gameObject()->activeSelf());
  EXPECT_FALSE(floor(0).selectSpriteOutline->gameObject()->activeSelf());
  // The release must also switch off the highlights that the press lit, which the check after the
  // next frame confirms on floor 0.
  engine::Input::PointerUp(Screen(target));
  Frames(1);
  EXPECT_FALSE(floor(0).SelectSprite()->gameObject()->activeSelf());
}

TEST_F(HeroLevel, TheHeroCannotBePickedUpDuringAFightOrOutsidePlay) {
  Load(TwoFloors());
  DropOn(floor(0));
  ASSERT_FALSE(hero().controllable());
  engine::Input::PointerDown(Screen(hero().transform()->position() + glm::vec3(0, 1.3f, 0)));
  Frames(2);
  EXPECT_FALSE(hero().IsHeld());
  // Ends the refused press before the world is rebuilt, so the second half starts with a new one.
  engine::Input::PointerUp({0, 0});
  Frames(1);

  Fresh();
  Load(TwoFloors());
  // Load puts the hero in play as its last step, so this has to come after it.
  hero().SetIsIngame(false);
  engine::Input::PointerDown(Screen(hero().transform()->position() + glm::vec3(0, 1.3f, 0)));
  Frames(2);
  EXPECT_FALSE(hero().IsHeld());
}

TEST_F(HeroLevel, ALockedFloorTakesNoDrop) {
  D_Tower tower = Tower({{testlevel::Enemy(3)}, {testlevel::Enemy(1)}}, 1);
  Load(Level(GameplayType::ENEMIES, 10, {tower}));
  // Without this check the test could blame the drop for a level that was built without the lock.
  ASSERT_TRUE(floor(1).IsLock());
  engine::Transform* home = hero().CurrentPos();
  DropOn(floor(1));
  EXPECT_EQ(hero().CurrentPos(), home);
  EXPECT_EQ(floor(1).Interactables().size(), 1u);
  EXPECT_FALSE(hero().IsDragging());
}

TEST_F(HeroLevel, ATapWithoutADragDropsNowhere) {
  Load(TwoFloors());
  // The win leaves one enemy of power 1 on the floor where the hero now stands. A tap wrongly
  // taken as a drop would fight it, changing both the power and the count checked below.
  DropOn(floor(1));  // meets the first of two: control comes back after the clip
  Seconds(2.0);
  ASSERT_TRUE(hero().controllable());
  int before = hero().CurrentPower();
  glm::vec2 grip = Screen(hero().transform()->position() + glm::vec3(0, 1.3f, 0));
  // Press and release arrive at the same point with no frame between them.
  engine::Input::PointerDown(grip);
  engine::Input::PointerUp(grip);
  Frames(2);
  EXPECT_EQ(hero().CurrentPower(), before);
  EXPECT_EQ(floor(1).Interactables().size(), 1u);
}

TEST_F(HeroLevel, AttackAndDamageClipNumbersNeverRepeatAtOnce) {
  Load(TwoFloors());
  // Both draw functions have the same signature, so one loop over member pointers tests them
  // alike.
  for (auto draw : {&PlayerController::GetRandomInt, &PlayerController::GetRandomIntDamage}) {
    std::set<int> seen;
    // 0 lies outside the range drawn, so the first comparison with last cannot fail.
    int last = 0;
    for (int i = 0; i < 300; ++i) {
      int n = (hero().*draw)(1, 4);
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 3);
      EXPECT_NE(n, last);
      seen.insert(n);
      last = n;
    }
    // The upper bound is exclusive: a call with (1, 4) gives 1, 2 or 3, and all three must turn up
    // within 300 draws.
    EXPECT_EQ(seen.size(), 3u);
  }
}

TEST_F(HeroLevel, TheWeaponInHandPicksTheFightSetAndTheFiguresLook) {
  Load(TwoFloors());
  // Several ids share a weapon type, and AXE and SWORD share the Blade set. The figure's weapon
  // name still follows the id, for example Weapon_20 for the sword.
  struct Case {
    int id;
    WeaponType type;
    const char* set;
  } cases[] = {{3, WeaponType::AXE, "Blade"},      {4, WeaponType::KNIFE, "Knife"},
               {12, WeaponType::HAMMER, "Hammer"}, {8, WeaponType::KNIFE, "Knife"},
               {20, WeaponType::SWORD, "Blade"},   {0, WeaponType::AXE, "Blade"}};
  auto* figure = hero().Animator()->GetComponent<engine::StickFigure>();
  EXPECT_EQ(hero().currentWeaponType(), WeaponType::BAREHAND);  // nothing in hand at start
  EXPECT_EQ(hero().Animator()->runtimeAnimatorController()->name(), "Barehand");
  for (const Case& c : cases) {
    hero().ChangeWeapon(hero().GetWeaponType(c.id), c.id);
    EXPECT_EQ(hero().currentWeaponType(), c.type) << c.id;
    EXPECT_EQ(hero().Animator()->runtimeAnimatorController()->name(), c.set) << c.id;
    EXPECT_EQ(figure->weapon(), "Weapon_" + std::to_string(c.id));
    int active = 0;
    for (const auto& w : hero().ListWeapons()) active += w->activeSelf();
    // Changing weapon must hide the previous one, so exactly one stays active after each row.
    EXPECT_EQ(active, 1);
    EXPECT_EQ(hero().ragdollTrigger->activeWeapon.get(),
              hero().ListWeapons()[c.id]->GetComponent<engine::Rigidbody>());
  }
  // The finish set follows the weapon in hand. The last row left id 0, an AXE, so Blade becomes
  // Blade_Finish.
  hero().InitFinishAnim();
  EXPECT_EQ(hero().Animator()->runtimeAnimatorController()->name(), "Blade_Finish");
  // Ids outside the known weapons, here 27 and -1, fall back to bare hands.
  EXPECT_EQ(hero().GetWeaponType(27), WeaponType::BAREHAND);
  EXPECT_EQ(hero().GetWeaponType(-1), WeaponType::BAREHAND);
}

}  // namespace

namespace {

// A highlight's pulse only runs while it shows; shown again it must be where one that never hid
// would be.
TEST_F(HeroLevel, AHighlightShownLatePulsesInStepWithOneThatNeverHid) {
  Load(TwoFloors());
  ::Floor& early = floor(0);
  ::Floor& late = floor(1);
  early.TurnOnSelectSprite();
  Seconds(1.37);  // off the loop's ends
  late.TurnOnSelectSprite();
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    glm::vec4 a = early.SelectSprite()->color(), b = late.SelectSprite()->color();
    // ASSERT stops at the first frame where the two colours drift apart and so names it.
    for (int c = 0; c < 4; ++c) ASSERT_NEAR(a[c], b[c], 1e-4f) << "frame " << i;
  }
  // Now the roles change: the early highlight hides for 0.61 s, while the late one is switched off
  // and on with no frame between. Neither may lose its place in the pulse.
  early.TurnOffSelectSprite();
  Seconds(0.61);
  early.TurnOnSelectSprite();
  late.TurnOffSelectSprite();
  late.TurnOnSelectSprite();
  Frames(1);
  glm::vec4 a = early.SelectSprite()->color(), b = late.SelectSprite()->color();
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(a[c], b[c], 1e-4f);
}

}  // namespace
