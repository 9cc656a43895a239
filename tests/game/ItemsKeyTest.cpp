/*
 * Checks that a key finds the locked floor of its tower, opens it when the hero takes the key, and
 * simply vanishes when no floor is locked. KeyLevel builds the tower, and the tests then drop the
 * hero and sample the key, the lock and the hero's control at set times.
 */
#include <gtest/gtest.h>

#include "ItemsTestLevel.h"
#include "battle/Key.h"

namespace tl = testlevel;

namespace {

class Keys : public itemslevel::ItemsLevel {};

// A key on the first floor and the floor it opens above it.
LevelData KeyLevel(int lockPos) {
  // `lockPos` is the index of the locked floor in the first tower; -1 locks none.
  return tl::Level(GameplayType::ENEMIES, 10,
                   {tl::Tower({{tl::Key()}, {tl::Enemy(2)}, {tl::Enemy(3)}}, lockPos),
                    tl::Tower({{tl::Enemy(1)}})});
}

}  // namespace

TEST_F(Keys, FindTheFirstLockedFloorOfTheirTower) {
  Load(KeyLevel(2));
  Key* key = first<Key>(floor(0));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->LockFloor(), &floor(2));

  // Two locked floors: the first in list order wins.
  floor(1).Lock();
  key->TriggerRagdoll();
  EXPECT_EQ(key->LockFloor(), &floor(1));
}

TEST_F(Keys, OpenTheLockedFloorSoTheHeroCanBeDroppedThere) {
  Load(KeyLevel(1));
  Key* key = first<Key>(floor(0));
  ASSERT_TRUE(floor(1).IsLock());

  // A drop on the locked floor sends the hero back.
  const glm::vec3 home = hero().transform()->position();
  DropOn(floor(1));
  Seconds(0.2);
  // Compared exactly, so he must be put back on the very spot, not just near it.
  EXPECT_EQ(hero().transform()->position(), home);
  EXPECT_EQ(floor(1).Interactables().size(), 1u);

  DropOn(floor(0));
  EXPECT_EQ(hero().CurrentPower(), 10) << "a key changes no power";
  // The checks fall about 0.2, 0.3 and 0.6 s after the drop: key still there, key gone with the
  // hero free again, gate open.
  Seconds(0.2);
  EXPECT_TRUE(key->gameObject()->activeSelf()) << "still shrinking";
  Seconds(0.1);
  EXPECT_FALSE(key->gameObject()->activeSelf());
  EXPECT_TRUE(floor(0).Interactables().empty());
  EXPECT_TRUE(hero().controllable());
  EXPECT_TRUE(floor(1).IsLock()) << "until the gates have turned";
  Seconds(0.3);
  EXPECT_FALSE(floor(1).IsLock());

  for (int i = 0; i < 40 && !hero().controllable(); ++i) Seconds(0.1);
  // Floor 1 holds an enemy of 2, so 10 becomes 12.
  Play(1);
  EXPECT_EQ(hero().CurrentPower(), 12) << "the enemy behind the gate falls";
}

TEST_F(Keys, WithoutALockedFloorOnlyVanish) {
  Load(KeyLevel(-1));
  Key* key = first<Key>(floor(0));
  EXPECT_EQ(key->LockFloor(), nullptr);
  DropOn(floor(0));
  Seconds(0.4);
  EXPECT_FALSE(key->gameObject()->activeSelf());
  EXPECT_TRUE(hero().controllable());
}
