#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "BattleSceneTestSupport.h"
#include "battle/PlayerFloor.h"
#include "battle/SummitMeshes.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

using namespace battlescene;
using testlevel::Enemy;
using testlevel::Level;
using testlevel::Trap;

namespace {

glm::vec3 At(const engine::Component& c) { return c.transform()->position(); }
glm::vec3 At(const engine::GameObject* go) { return go->transform()->position(); }
// Floors of a vertical tower are two of these apart, 5.1 units. Four floors therefore sit at plus
// and minus 2.55 and 7.65, and three at 0 and plus and minus 5.1.
constexpr float kO = 2.55f;  // the level manager's VerticalOffsetX

TEST(BattleSceneLayoutTest, HorizontalTowersStandEightApartAndTheBossPastTheLast) {
  // Not at the origin, so that a position which ignores the anchor differs from one which follows
  // it.
  const glm::vec3 anchor{2.0f, 1.0f, 0.0f};
  LevelScene s(testlevel::BossLevel(
                   20, 10,
                   {testlevel::Tower({{Enemy(1)}, {Enemy(2)}, {Enemy(3)}}),
                    testlevel::Tower({{Enemy(4)}, {Enemy(5)}}), testlevel::Tower({{Enemy(6)}})}),
               anchor);
  LobbyManager& lm = s.lm();
  ASSERT_EQ(lm.ListTower().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.tower(i).gameObject()->name(), "Tower" + std::to_string(i));
    // With the anchor at x = 2 the towers stand at x = 10, 18 and 26.
    ExpectNear(At(s.tower(i)), anchor + glm::vec3(8.0f * static_cast<float>(i + 1), 0, 0), "tower");
    EXPECT_EQ(s.tower(i).gameObject()->scene(), s.levelScene());
  }
  EXPECT_EQ(lm.CurrentTower(), &s.tower(0));
  ASSERT_NE(lm.Boss(), nullptr);
  // That is x = 39.6, which leaves 13.6 between the last tower and the boss instead of the usual
  // 8.
  ExpectNear(At(*lm.Boss()), anchor + glm::vec3(37.6f, 0, 0), "boss");
  EXPECT_EQ(lm.Boss()->Power(), 10);
  EXPECT_EQ(lm.Boss()->gameObject()->scene(), s.levelScene());

  // Three floors 4.5 apart from the foot, the summit on top, and one resting place per floor
  // plus the summit's.
  Tower& first = s.tower(0);
  ASSERT_EQ(first.listFloors.size(), 3u);
  ASSERT_EQ(first.listFloorPos.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    const glm::vec3 rest = anchor + glm::vec3(8, 4.5f * static_cast<float>(i), 0);
    ExpectNear(At(*first.listFloors[i].get()), rest, "floor " + std::to_string(i));
    ExpectNear(first.listFloorPos[i], rest, "rest " + std::to_string(i));
    EXPECT_EQ(first.listFloors[i]->ParentTower(), &first);
    // Each enemy's power is unique in the level data, so it tells which data floor was built here:
    // powers 1, 2, 3 from the bottom up.
    EXPECT_EQ(StandIns(*first.listFloors[i].get()).front()->Power(), static_cast<int>(i) + 1);
  }
  ASSERT_NE(first.Summit(), nullptr);
  // Three floors of 4.5 put the summit at 13.5, the same height as the fourth resting place.
  ExpectNear(At(first.Summit()), anchor + glm::vec3(8, 13.5f, 0), "summit");
  EXPECT_EQ(first.listInteractables.size(), 3u);

  // The hero's tower: one floor at the anchor, the summit above it, the hero on its spot.
  Tower_Player* own = lm.CurrentTowerPlayer();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->gameObject()->name(), "PlayerTower");
  EXPECT_EQ(own->gameObject()->scene(), s.levelScene());
  ASSERT_EQ(own->listFloors.size(), 1u);
  ASSERT_EQ(own->listSpawnPos.size(), 2u);
  ExpectNear(own->listSpawnPos[1], anchor + glm::vec3(0, 4.5f, 0), "player summit rest");
  ExpectNear(At(own->Summit()), anchor + glm::vec3(0, 4.5f, 0), "player summit");
  auto* spot = own->listFloors[0]->GetComponent<PlayerFloor>()->SpawnTransform();
  EXPECT_EQ(s.hero().CurrentPos(), spot);
  ExpectNear(At(s.hero()), spot->position(), "hero");
  EXPECT_EQ(s.hero().gameObject()->scene(), s.levelScene());
  EXPECT_EQ(s.hero().CurrentPower(), 20);

  // The main camera took the horizontal template's placement and size, then moved to the
  // midpoint of the first tower pair (without the anchor) plus the offset.
  EXPECT_TRUE(s.camera->orthographic());
  EXPECT_FLOAT_EQ(s.camera->orthographicSize(), 20.0f);
  // The first two towers are at 8 and 16 from the anchor, but the midpoint is that of the hero's
  // tower at 0 and the first enemy tower at 8, hence 4. Following the anchor would give x = 8.5
  // and y = 13 instead of 6.5 and 12.
  ExpectNear(At(*s.camera), glm::vec3(2.5f, 12, -15) + glm::vec3(4, 0, 0), "camera");
  EXPECT_EQ(s.host.registrations, 1);
}

TEST(BattleSceneLayoutTest, VerticalTowersStackAndTheirFloorsLieSideBySide) {
  LevelScene s(Level(GameplayType::ENEMIES, 50,
                     {testlevel::Tower({{Enemy(10)}, {Enemy(11)}, {Enemy(12)}, {Enemy(13)}}),
                      testlevel::Tower({{Enemy(20)}, {Enemy(21)}, {Enemy(22)}}),
                      testlevel::Tower({{Enemy(30)}, {Enemy(31)}})},
                     TowerType::VERTICAL));
  LobbyManager& lm = s.lm();
  ASSERT_EQ(lm.ListTower().size(), 3u);
  EXPECT_EQ(lm.OriginListTowerCount(), 3);
  // The towers rise by one floor height each, to y = 4.5, 9 and 13.5, which leaves y = 0 below
  // them free.
  for (size_t i = 0; i < 3; ++i)
    ExpectNear(At(s.tower(i)), glm::vec3(0, 4.5f * static_cast<float>(i + 1), 0), "tower");

  // Floors by list index: even data floors first, then odd ones, symmetric about the tower.
  struct Case {
    size_t tower, index;
    float x;
    int power;  // names the data floor
  };
  // Take the first tower, powers 10 to 13: data floors 0 and 2 go right to 2.55 and 7.65 and fill
  // list indices 0 and 1, then data floors 1 and 3 go left to -2.55 and -7.65. With three floors,
  // data floor 0 is in the middle. A list index is therefore not a data index in a vertical level.
  const Case cases[] =
      {
          {0, 0, kO, 10},      {0, 1, 3 * kO, 12}, {0, 2, -kO, 11},
          {0, 3, -3 * kO, 13}, {1, 0, 0, 20},      {1, 1, 2 * kO, 22},
          {1, 2, -2 * kO, 21}, {2, 0, 0, 30},  // the top tower builds its first data floor only
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tower " << c.tower << " floor " << c.index);
    ::Floor& f = s.floor(c.tower, c.index);
    ExpectNear(At(f), At(s.tower(c.tower)) + glm::vec3(c.x, 0, 0), "floor");
    ExpectNear(s.tower(c.tower).listFloorPos[c.index], At(f), "rest");
    EXPECT_EQ(StandIns(f).front()->Power(), c.power);
    // Only the floors of the lower towers show their top piece.
    EXPECT_EQ(f.ListMesh()[::Floor::kTopPiece]->activeSelf(), c.tower < 2);
  }
  EXPECT_EQ(s.tower(0).listFloors.size(), 4u);
  // The data gives this tower two floors, and the second is left out together with its enemy.
  EXPECT_EQ(s.tower(2).listFloors.size(), 1u);
  EXPECT_EQ(s.tower(2).listFloorPos.size(), 1u);
  EXPECT_EQ(s.tower(0).Summit(), nullptr);
  ASSERT_NE(s.tower(2).Summit(), nullptr);
  // 13.5 is the height of the top tower itself, and its single row of floors adds 4.5.
  ExpectNear(At(s.tower(2).Summit()), glm::vec3(0, 13.5f + 4.5f, 0), "top summit");

  // The hero's tower is built after the enemy towers, without a summit.
  Tower_Player* own = lm.CurrentTowerPlayer();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Summit(), nullptr);
  // Without a summit there is no extra resting place, unlike the two entries in a horizontal
  // level.
  EXPECT_EQ(own->listSpawnPos.size(), 1u);
  EXPECT_FLOAT_EQ(s.camera->orthographicSize(), 19.0f);
  EXPECT_EQ(lm.CameraOffset(), glm::vec3(2.5f, 10, -15));
}

TEST(BattleSceneLayoutTest, TheHeroLandsLeftOfTheFirstOccupiedSlot) {
  struct Case {
    const char* what;
    testlevel::Floor floor;
    int landing;  // slot index, -1: nowhere
    bool finishing;
  };
  // The landing is normally one slot before the first occupied one: slot 2 gives 1, and slot 3
  // gives 2 for the trap. A lone enemy in slot 3 is the exception, where the hero stops at 1, one
  // slot further away, for the finishing move.
  const Case cases[] = {
      {"a lone enemy in slot 3", {Enemy(5)}, 1, true},
      {"an enemy in slot 2 and a trap", {Enemy(5), Trap(MathOperator::SUB, 1)}, 1, false},
      {"a lone trap in slot 3", {Trap(MathOperator::SUB, 1)}, 2, false},
      {"three things from slot 2", {Enemy(1), Enemy(2), Enemy(3)}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelScene s(Level(GameplayType::ENEMIES, 9, {testlevel::Tower({c.floor})}));
    ::Floor& f = s.floor(0, 0);
    // The flag starts out as the opposite of the expected value, so the check below passes only if
    // the calculation writes it, whether to true or to false.
    s.hero().SetIsFinishMove(!c.finishing);
    EXPECT_EQ(f.CalculatePlayerSpawnPos(), f.ListSpawnPos()[c.landing].transform());
    EXPECT_EQ(s.hero().IsFinishMove(), c.finishing);
  }

  LevelScene s(Level(GameplayType::ENEMIES, 9, {testlevel::Tower({{Enemy(5)}})}));
  // With no occupied slot left there is nothing to land beside, and callers get null.
  Clear(s.floor(0, 0));
  EXPECT_EQ(s.floor(0, 0).CalculatePlayerSpawnPos(), nullptr);
}

TEST(BattleSceneLayoutTest, FloorsRememberWhatTheySpawnedAndForgetWhatLeaves) {
  LevelScene s(Level(GameplayType::ENEMIES, 9,
                     {testlevel::Tower({{Enemy(4), Trap(MathOperator::DIV, 2)}, {Enemy(7)}})}));
  ::Floor& f = s.floor(0, 0);
  ASSERT_EQ(f.Interactables().size(), 2u);
  // Refers to the floor's own record, so it is read before anything leaves and changes the list.
  const Interactable& trap = f.Interactables()[1];
  EXPECT_EQ(trap.position, 3);
  EXPECT_EQ(trap.power, 2);
  EXPECT_EQ(trap.type, InteractableType::TRAP);
  EXPECT_EQ(trap.arithmeticOperator, MathOperator::DIV);
  EXPECT_EQ(trap.interactable()->ParentFloor(), &f);
  EXPECT_TRUE(f.ListSpawnPos()[2].isOccupied);
  EXPECT_TRUE(f.ListSpawnPos()[3].isOccupied);
  // Two from this floor and one from the floor above, since the tower keeps a combined list.
  EXPECT_EQ(s.tower(0).listInteractables.size(), 3u);

  // The hero meets the first one still standing.
  std::vector<FakeInteractable*> things = StandIns(f);
  // The pointers in things were copied beforehand, so index 1 still means the trap after the enemy
  // has left the floor's list.
  f.OnBlockEnter();
  EXPECT_EQ(things[0]->met, 1);
  EXPECT_EQ(s.hero().CurrentInteractable(), things[0]);
  things[0]->Leave();
  EXPECT_FALSE(f.ListSpawnPos()[2].isOccupied);
  EXPECT_EQ(s.tower(0).listInteractables.size(), 2u);
  // The enemy is gone from the list, so entering the same floor again reaches the trap.
  f.OnBlockEnter();
  EXPECT_EQ(things[1]->met, 1);

  const int floorLayer = engine::LayerMask::NameToLayer("Floor");
  EXPECT_EQ(f.gameObject()->layer(), floorLayer);
  // The last one to leave also takes the floor off the "Floor" layer. The layer is read just
  // before this to show that the earlier departure did not do so.
  things[1]->Leave();
  EXPECT_TRUE(f.Interactables().empty());
  EXPECT_EQ(f.gameObject()->layer(), engine::LayerMask::NameToLayer("Default"));
  EXPECT_EQ(s.tower(0).listInteractables.size(), 1u);
}

TEST(BattleSceneLayoutTest, AnEmptiedFloorOfAVerticalLevelBecomesAPlayerFloor) {
  LevelScene s(Level(GameplayType::ENEMIES, 9,
                     {testlevel::Tower({{Enemy(1)}, {Enemy(2)}}), testlevel::Tower({{Enemy(3)}})},
                     TowerType::VERTICAL));
  ::Floor& f = s.floor(0, 1);
  // Kept because the Floor component is about to be replaced, while its object lives on with the
  // PlayerFloor.
  engine::GameObject* go = f.gameObject();
  Clear(f);
  auto* playerFloor = go->GetComponent<PlayerFloor>();
  ASSERT_NE(playerFloor, nullptr);
  // The old floor can still be read here, as its component goes away only when the next frame
  // runs. After that frame, use the object and not f.
  EXPECT_EQ(playerFloor->SpawnTransform(), f.ListSpawnPos()[1].transform());
  EXPECT_EQ(playerFloor->RewardSpawnTransform(), f.ListSpawnPos()[2].transform());
  // This conversion hands over no mesh parts, unlike an explicit ConvertToPlayerFloor call with
  // true.
  EXPECT_TRUE(playerFloor->ListMesh().empty());
  EXPECT_EQ(go->layer(), engine::LayerMask::NameToLayer("FloorPlayer"));
  s.Frames(1);
  EXPECT_EQ(go->GetComponent<::Floor>(), nullptr);
  // Vertical towers keep their floors where they stand.
  EXPECT_EQ(s.tower(0).listFloors.size(), 2u);
}

TEST(BattleSceneLayoutTest, LeavingAnEmptiedFloorShrinksTheTowerAndGrowsTheHeros) {
  struct Case {
    GameplayType type;
    TowerType layout;
    bool shrinks, grows;
  };
  // Losing a floor and gaining one are separate decisions: a bonus level takes the floor from the
  // enemy tower without giving one to the hero. A vertical layout blocks both, even for a type
  // that does both when horizontal.
  const Case cases[] = {
      {GameplayType::ENEMIES, TowerType::HORIZONTAL, true, true},
      {GameplayType::TREASURE, TowerType::HORIZONTAL, true, true},
      {GameplayType::BONUS, TowerType::HORIZONTAL, true, false},
      {GameplayType::SLAPGIRL, TowerType::HORIZONTAL, false, false},
      {GameplayType::ENEMIES, TowerType::VERTICAL, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ToString(c.type) << " " << ToString(c.layout));
    LevelScene s(Level(
        c.type, 9,
        {testlevel::Tower({{Enemy(1)}, {Enemy(2)}, {Enemy(3)}}), testlevel::Tower({{Enemy(4)}})},
        c.layout));
    Tower& t = s.tower(0);
    ::Floor& bottom = s.floor(0, 0);
    // Held separately because the floor may drop out of the tower's list or lose its Floor
    // component during the wait.
    engine::GameObject* bottomObject = bottom.gameObject();
    // A copy, since the tower's own list loses an entry when it shrinks and the old heights are
    // needed for comparison.
    const std::vector<glm::vec3> rests = t.listFloorPos;
    // A floor with something left on it stays.
    bottom.OnBlockExit();
    EXPECT_EQ(t.listFloors.size(), 3u);
    Clear(bottom);
    bottom.OnBlockExit();  // (a vertical level's floor turns into a player floor at frame end)
    // Long enough for the falling and rising parts to come to rest.
    s.Seconds(0.3);

    Tower_Player& own = *s.lm().CurrentTowerPlayer();
    if (c.shrinks) {
      EXPECT_FALSE(bottomObject->activeSelf());
      ASSERT_EQ(t.listFloors.size(), 2u);
      // Four resting places become three. The floors at 4.5 and 9 drop to 0 and 4.5, and the
      // summit drops from 13.5 to 9.
      ASSERT_EQ(t.listFloorPos.size(), 3u);
      ExpectNear(At(*t.listFloors[0].get()), rests[0], "second floor came down");
      ExpectNear(At(*t.listFloors[1].get()), rests[1], "third floor came down");
      ExpectNear(At(t.Summit()), rests[2], "summit came down");
    } else {
      EXPECT_TRUE(bottomObject->activeSelf());
      EXPECT_EQ(t.listFloors.size(), 3u);
    }
    if (c.grows) {
      // The new floor goes in at index 0, so the floor that was there moves to index 1 and is
      // lifted from 0 to 4.5, with the summit going from 4.5 to 9.
      ASSERT_EQ(own.listFloors.size(), 2u);
      ASSERT_EQ(own.listSpawnPos.size(), 3u);
      ExpectNear(At(own.listFloors[0].get()), glm::vec3(0), "new floor at the base");
      ExpectNear(At(own.listFloors[1].get()), glm::vec3(0, 4.5f, 0), "old floor raised");
      ExpectNear(At(own.Summit()), glm::vec3(0, 9, 0), "summit raised");
    } else {
      EXPECT_EQ(own.listFloors.size(), 1u);
    }
  }

  // A tower down to its last floor keeps it.
  LevelScene s(Level(GameplayType::ENEMIES, 9, {testlevel::Tower({{Enemy(1)}})}));
  // This type and layout would otherwise both shrink the tower and grow the hero's, so the
  // unchanged counts come from the one-floor limit.
  Clear(s.floor(0, 0));
  s.floor(0, 0).OnBlockExit();
  EXPECT_EQ(s.tower(0).listFloors.size(), 1u);
  EXPECT_EQ(s.lm().CurrentTowerPlayer()->listFloors.size(), 1u);
}

TEST(BattleSceneLayoutTest, ALockedFloorOpensWithItsTowersKey) {
  LevelScene s(
      Level(GameplayType::ENEMIES, 9,
            {testlevel::Tower({{testlevel::Key()}, {Enemy(2)}, {Enemy(3)}}, /*lockPos=*/1)}));
  ::Floor& locked = s.floor(0, 1);
  EXPECT_FALSE(s.floor(0, 0).IsLock());
  EXPECT_TRUE(locked.IsLock());
  EXPECT_FALSE(s.floor(0, 2).IsLock());
  ASSERT_TRUE(locked.theLock);
  EXPECT_TRUE(locked.theLock->activeSelf());
  EXPECT_FALSE(s.floor(0, 0).theLock->activeSelf());

  // Keys are real components even in these scenes, because opening the lock is the key's own work.
  auto* key = dynamic_cast<::Key*>(s.floor(0, 0).Interactables().front().interactable());
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->LockFloor(), &locked);

  // Worked out before the key is used, since the gate's starting rotation is lost once it begins
  // to swing.
  const glm::quat turned = locked.lockGateRight->transform()->localRotation() *
                           glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0));
  key->TriggerEnemyAnim();
  // The lock parts fly off on bodies of their own, held by the level manager.
  for (engine::GameObject* part : {locked.lockUp.get(), locked.lockDown.get()}) {
    EXPECT_EQ(part->transform()->parent(), s.lm().transform());
    EXPECT_NE(part->GetComponent<engine::Rigidbody>(), nullptr);
  }
  // At 0.4 seconds the floor still counts as locked, and by 0.6 it does not, so the unlock belongs
  // to the end of the opening and not to its start.
  s.Seconds(0.4);
  EXPECT_TRUE(locked.IsLock());
  s.Seconds(0.2);
  EXPECT_FALSE(locked.IsLock());
  EXPECT_FALSE(locked.theLock->activeSelf());
  // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
  // of 1e-4 allows the gate to be about 1.6 degrees off.
  EXPECT_NEAR(std::abs(glm::dot(locked.lockGateRight->transform()->localRotation(), turned)), 1.0f,
              1e-4f);
  EXPECT_GT(locked.lockUp->transform()->position().y, 0.0f);
}

TEST(BattleSceneLayoutTest, EveryFloorCanBurstAndSoCanTheSummit) {
  LevelScene s(Level(GameplayType::ENEMIES, 9, {testlevel::Tower({{Enemy(1)}})}));
  ::Floor& f = s.floor(0, 0);
  const float x = At(f).x;
  // Parts up to index 13 are read below, so a shorter list must stop the test here.
  ASSERT_GE(f.ListMesh().size(), 14u);
  ASSERT_GE(f.ListSpawnPos().size(), 3u);
  PlayerFloor* converted = s.lm().ConvertToPlayerFloor(&f, true);
  ASSERT_NE(converted, nullptr);
  ASSERT_EQ(converted->ListMesh().size(), f.ListMesh().size());
  // Bursting a player floor also bursts the summit of the hero's tower, so that tower is given the
  // summit whose pieces are checked below.
  s.lm().CurrentTowerPlayer()->SetSummit(s.tower(0).Summit());
  engine::GameObject* summit = s.tower(0).Summit();
  auto* meshes = summit->GetComponent<SummitMeshes>();
  ASSERT_NE(meshes, nullptr);
  ASSERT_FALSE(meshes->listMeshes.empty());

  converted->ExplodeMeshes();
  EXPECT_FALSE(converted->ListMesh()[0]->activeSelf());
  EXPECT_FALSE(converted->ListMesh()[1]->activeSelf());
  // Parts 4 to 13 fly loose: each is detached from its parent and has a body of its own. The first
  // two are simply hidden.
  for (size_t i = 4; i < 14; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* part = converted->ListMesh()[i].get();
    EXPECT_EQ(part->transform()->parent(), nullptr);
    ASSERT_NE(part->GetComponent<engine::Rigidbody>(), nullptr);
  }
  // The whole summit is swapped for its pieces, which must be detached and visible so that hiding
  // the original does not hide them too.
  EXPECT_FALSE(meshes->summit->activeSelf());
  for (auto& part : meshes->listMeshes) {
    EXPECT_EQ(part->transform()->parent(), nullptr);
    EXPECT_TRUE(part->activeInHierarchy());
  }
  s.Seconds(0.5);
  // Thrown: the left pillar inwards (+x), the right one outwards (+x as well).
  EXPECT_GT(converted->ListMesh()[4]->transform()->position().x, x - 2.3f);
  // The tower stands at x = 8, so the two limits are 5.7 for the left pillar and 10.3 for the
  // right.
  EXPECT_GT(converted->ListMesh()[9]->transform()->position().x, x + 2.3f);

  // A template player floor has no parts and bursts only its tower's summit.
  LevelScene t(Level(GameplayType::ENEMIES, 9, {testlevel::Tower({{Enemy(1)}})}));
  auto* own = t.lm().CurrentTowerPlayer()->listFloors[0]->GetComponent<PlayerFloor>();
  own->ExplodeMeshes();
  EXPECT_FALSE(
      t.lm().CurrentTowerPlayer()->Summit()->GetComponent<SummitMeshes>()->summit->activeSelf());
}

TEST(BattleSceneLayoutTest, ALevelWithoutEnemyTowersIsRefused) {
  LevelScene s(Level(GameplayType::BOSS, 9, {}));
  // The refusal comes before the manager registers with the host and before the hero's tower is
  // built.
  EXPECT_EQ(s.host.registrations, 0);
  EXPECT_EQ(s.lm().CurrentTowerPlayer(), nullptr);
  bool reported = false;
  // The captured log was cleared when the scene was set up, so the entries searched here come from
  // this level.
  for (const engine::LogEntry& e : engine::Debug::TakeCaptured())
    reported |=
        e.level == engine::LogLevel::Error && e.text.find("no enemy tower") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(BattleSceneLayoutTest, EndRequestsWithinTheWaitEndTheLevelOnce) {
  LevelScene s(Level(GameplayType::ENEMIES, 9, {testlevel::Tower({{Enemy(1)}})}));
  s.lm().Endgame(LevelResult::Win);
  s.Seconds(0.5);
  s.lm().Endgame(LevelResult::Lose);
  // The waits add up to 0.73 seconds after the first request with nothing reported, and the next
  // step to 0.78 brings the ending. The wait counts from the first request, and the second neither
  // restarts it nor changes the result.
  s.Seconds(0.23);
  EXPECT_TRUE(s.host.endings.empty());
  s.Seconds(0.05);
  ASSERT_EQ(s.host.endings, std::vector<LevelResult>{LevelResult::Win});
  EXPECT_EQ(s.lm().Result(), LevelResult::Win);
  // Left alone, the second request would have run out roughly 1.25 seconds after the first was
  // made, well inside this wait.
  s.Seconds(2.0);
  // The second request was waiting and was cancelled with the first one's routines.
  EXPECT_EQ(s.host.endings.size(), 1u);
  // The message would show that the second request ran its full wait and was turned away at the
  // end, so its absence confirms the cancellation.
  for (const engine::LogEntry& e : engine::Debug::TakeCaptured())
    EXPECT_EQ(e.text.find("Level has already ended"), std::string::npos) << e.text;
}

}  // namespace
