#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleSceneTestSupport.h"
#include "GameManagerTestSupport.h"
#include "battle/LevelSet.h"
#include "battle/PlayerFloor.h"
#include "content/hero/HeroTemplates.h"
#include "content/items/InLevelScreens.h"
#include "content/items/ItemTemplates.h"
#include "content/level/LevelContent.h"
#include "platform/physics/LayerMask.h"
#include "progress/PlayerDataManager.h"
#include "ui/UiBonusLevel.h"
#include "ui/UiIngame.h"
#include "ui/UiLose.h"
#include "ui/UiPickingWeapon.h"
#include "ui/UiTutorial.h"
#include "ui/UiWin.h"
#include "ui/framework/UiController.h"
#include "util/CameraController.h"

using namespace battlescene;
using gametest::PhaseProbe;
using testlevel::Enemy;
using testlevel::Level;
using testlevel::Trap;

namespace {

// The whole game booted with one level scene built by the level content, its floors held by
// stand-ins and the real hero on the player's tower.
struct BattleGame {
  engine::Engine engine;
  // Not owned here: the state machine owns the probe. Null until the addStateActions callback has
  // run; afterwards its enters count tells how often the END_GAME state was entered.
  PhaseProbe* endGame = nullptr;

  // The display level comes from the saved record, not from the level set, which holds a single
  // entry. That lets a test play the same level data as if it were level 3, 6 or 9. Record and
  // templates are put in place before the boot that relies on them.
  explicit BattleGame(const LevelData& level, int displayLevel = 3) {
    engine::PlayerPrefs::Use(nullptr);
    // A fixed seed gives each booted game the same random sequence, whatever cases ran before it.
    engine::Random::InitState(1);
    engine::Debug::ClearCaptured();
    engine::PlayerPrefs::SetString("DataLevel", gametest::RecordJson(displayLevel, 1));
    RegisterTestTemplates();
    RegisterHeroTemplates();
    RegisterItemTemplates();

    LevelSet::Entry entry;
    entry.path = "test.json";
    entry.data = WithStandIns(level);
    // One shared set supplies both the scene lists and the installed content, so the two cannot
    // disagree about which levels exist.
    auto levels = std::make_shared<const LevelSet>(std::vector<LevelSet::Entry>{entry});
    BootContent content;
    content.levelCount = 1;
    content.sceneLists = levels->sceneLists();
    InstallLevelContent(content, levels);
    // The callback captures this and writes endGame, so a BattleGame must stay at its address
    // while the engine can still call it. The game's own actions are added first and the probe
    // after them. The cast is valid because the object handed over is a PhaseProbe.
    content.addStateActions = [this](GameManager& gm, GameFSM& fsm) {
      AddGameStateActions(gm, fsm);
      endGame = static_cast<PhaseProbe*>(
          fsm.AddOwnedAction(std::make_unique<PhaseProbe>(fsm.EndGameState())));
    };
    BootGame(engine, content);
    Frames(3);
    UiController& ui = *GameManager::Instance()->UiController();
    // Builds the in-level screens only when the boot has not already done so, which avoids a
    // second set.
    if (!ui.UiIngame()) BuildInLevelScreens(ui, ui.transform());
    GameManager::Instance()->LoadLevel();
    Frames(3);
  }
  ~BattleGame() { engine::PlayerPrefs::Use(nullptr); }

  void Frames(int n) {
    // Fixed steps of a sixtieth of a second, so the 3 frames used while booting are 0.05 s of game
    // time.
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
  }
  void Seconds(double s) { engine.Advance(s); }
  GameState state() { return GameManager::Instance()->GameStateController()->CurrentGameState(); }
  LobbyManager& lm() { return *LobbyManager::instance(); }
  // The index counts the towers still in the list, not those in the level data. Once the first of
  // three towers is cleared, tower(0) is the one that used to be tower(1).
  Tower& tower(size_t i) { return *lm().ListTower().at(i); }
  engine::Camera& camera() { return *GameManager::Instance()->MainCamera()->Camera(); }
  int displayLevel() { return GameManager::Instance()->DataLevel()->DisplayLevel(); }
  UiController& ui() { return *GameManager::Instance()->UiController(); }
  // Empties the floors but does not move the level on by itself; step at least one frame before
  // reading the tower list.
  void ClearTower(size_t i) {
    for (auto& f : tower(i).listFloors) Clear(*f.get());
  }
  // Plays the introduction out, whatever it is.
  void UntilInGame() {
    // The cap of 600 frames is 10 s, well beyond the 5.25 s of the longest introduction timed
    // here, so a level waiting on a screen fails instead of hanging. The ASSERT leaves only this
    // helper: the calling test carries on.
    for (int i = 0; i < 600 && state() != GameState::IN_GAME; ++i) Frames(1);
    ASSERT_EQ(state(), GameState::IN_GAME);
  }
};

// Enemy power grows with the tower, not the floor: Towers(3, 2) gives powers 1, 1, then 2, 2, then
// 3, 3.
std::vector<D_Tower> Towers(int count, int floors = 1) {
  std::vector<D_Tower> out;
  for (int t = 0; t < count; ++t) {
    std::vector<testlevel::Floor> fs;
    for (int f = 0; f < floors; ++f) fs.push_back({Enemy(1 + t)});
    out.push_back(testlevel::Tower(fs));
  }
  return out;
}

TEST(BattleSceneFlowTest, ThePreLevelPhaseGoesByLevelKindAndDisplayLevel) {
  // Negative so that it cannot be mistaken for 0, which means the level is in game by the time the
  // constructor returns.
  constexpr double kNever = -1.0;
  enum Screen { None, WeaponChoice, BonusOffer };
  struct Case {
    const char* what;
    LevelData level;
    int displayLevel;
    double inGameAfter;  // seconds after registering; 0: at once; kNever: a screen waits
    Screen screen = None;
  };
  LevelData bonusVideo = Level(GameplayType::BONUS, 5, Towers(2));
  bonusVideo.levelManagerData.UnlockType = UnlockType::VIDEO;
  // Several rows differ from a neighbour in one respect, which isolates its effect: three towers
  // against one, display level 3 against 6, a bonus level with and without the video lock, three
  // vertical towers against five.
  const Case cases[] = {
      {"enemies, three towers", Level(GameplayType::ENEMIES, 9, Towers(3)), 3, 5.25},
      {"enemies, one tower", Level(GameplayType::ENEMIES, 9, Towers(1)), 3, 0},
      {"enemies from level 6: weapon choice", Level(GameplayType::ENEMIES, 9, Towers(3)), 6, kNever,
       WeaponChoice},
      {"boss at level 9, one tower", testlevel::BossLevel(9, 5, Towers(1)), 9, 5.0},
      {"bonus behind a video", bonusVideo, 6, kNever, BonusOffer},
      {"bonus unlocked", Level(GameplayType::BONUS, 5, Towers(2)), 6, 5.25},
      {"slap girls", Level(GameplayType::SLAPGIRL, 5, Towers(2)), 11, 5.25},
      {"vertical, three towers", Level(GameplayType::ENEMIES, 9, Towers(3), TowerType::VERTICAL), 3,
       0},
      {"vertical, five towers", Level(GameplayType::ENEMIES, 9, Towers(5), TowerType::VERTICAL), 3,
       5.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleGame g(c.level, c.displayLevel);
    const glm::vec3 start = g.camera().transform()->position();
    // Comparing with the expected screen also checks that the other one is hidden; for None both
    // must be.
    EXPECT_EQ(g.ui().UiPickingWeapon()->IsShow(), c.screen == WeaponChoice);
    EXPECT_EQ(g.ui().UiBonusLevel()->IsShow(), c.screen == BonusOffer);
    if (c.inGameAfter == 0) {
      EXPECT_EQ(g.state(), GameState::IN_GAME);
      g.Seconds(1.0);
      ExpectNear(g.camera().transform()->position(), start, "camera unmoved");
      continue;
    }
    EXPECT_EQ(g.state(), GameState::LOBBY);
    if (c.inGameAfter == kNever) {
      // Longer than any timed introduction in the table, so still being in LOBBY means the level
      // waits for a choice rather than panning slowly.
      g.Seconds(6.0);
      EXPECT_EQ(g.state(), GameState::LOBBY);
      ExpectNear(g.camera().transform()->position(), start, "camera unmoved");
      continue;
    }
    // For 5.25 s this stops at 2.625 s, in mid-pan. The next step reaches 5.15 s, still LOBBY, and
    // the last one 5.3 s, in game. The 0.05 s the constructor spent after loading fits inside the
    // 0.1 s margin.
    g.Seconds(c.inGameAfter / 2);
    EXPECT_GT(glm::length(g.camera().transform()->position() - start), 1.0f) << "panning";
    g.Seconds(c.inGameAfter / 2 - 0.1);
    EXPECT_EQ(g.state(), GameState::LOBBY);
    EXPECT_FALSE(g.ui().UiIngame()->IsShow());
    g.Seconds(0.15);
    EXPECT_EQ(g.state(), GameState::IN_GAME);
    EXPECT_TRUE(g.ui().UiIngame()->IsShow());
    // The pan ends on the near view, between the hero's tower and the current one.
    const glm::vec3 player = g.lm().CurrentTowerPlayer()->transform()->position();
    const glm::vec3 current = g.tower(0).transform()->position();
    ExpectNear(g.camera().transform()->position(),
               player + (current - player) * 0.5f + g.lm().CameraOffset(), "near view", 0.05f);
  }
}

TEST(BattleSceneFlowTest, AClearedTowerBecomesThePlayersTowerAndTheCameraFollows) {
  BattleGame g(Level(GameplayType::ENEMIES, 9, Towers(3, 2)));
  g.UntilInGame();
  // These pointers are taken before clearing, because afterwards tower(0) is the next tower and
  // the first object no longer carries a Tower component. The game objects themselves live on and
  // are reused.
  Tower* first = &g.tower(0);
  engine::GameObject* towerObject = first->gameObject();
  engine::GameObject* floorObject = first->listFloors[0]->gameObject();
  Tower* second = &g.tower(1);
  g.ClearTower(0);
  g.Frames(1);

  LobbyManager& lm = g.lm();
  ASSERT_EQ(lm.ListTower().size(), 2u);
  EXPECT_EQ(lm.CurrentTower(), second);
  Tower_Player* own = lm.CurrentTowerPlayer();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->gameObject(), towerObject);
  EXPECT_EQ(towerObject->GetComponent<Tower>(), nullptr);
  const glm::vec3 base = towerObject->transform()->position();
  // There is one more standing place than there are floors: the single floor sits at the foot, and
  // the second position is 4.5 units above it.
  ASSERT_EQ(own->listSpawnPos.size(), 2u);
  ExpectNear(own->listSpawnPos[0], base, "foot");
  ExpectNear(own->listSpawnPos[1], base + glm::vec3(0, 4.5f, 0), "above");
  ASSERT_EQ(own->listFloors.size(), 1u);
  EXPECT_EQ(own->listFloors[0].get(), floorObject);
  EXPECT_EQ(own->Summit(), towerObject->transform()->Find("Summit")->gameObject());

  // The floor object is kept while its role changes: PlayerFloor replaces Floor, the layer
  // switches to FloorPlayer, and the two slots become the spawn points for the hero and for a
  // reward.
  auto* playerFloor = floorObject->GetComponent<PlayerFloor>();
  ASSERT_NE(playerFloor, nullptr);
  EXPECT_EQ(floorObject->GetComponent<::Floor>(), nullptr);
  EXPECT_EQ(floorObject->layer(), engine::LayerMask::NameToLayer("FloorPlayer"));
  EXPECT_EQ(playerFloor->SpawnTransform(), floorObject->transform()->Find("Slot1"));
  EXPECT_EQ(playerFloor->RewardSpawnTransform(), floorObject->transform()->Find("Slot2"));
  EXPECT_TRUE(playerFloor->ListMesh().empty());

  g.Seconds(4.0);
  ExpectNear(g.camera().transform()->position(),
             (base + second->transform()->position()) * 0.5f + lm.CameraOffset(), "camera", 0.05f);
}

TEST(BattleSceneFlowTest, AnEnemyLevelIsWonOnceNoEnemyIsLeftOnItsLastTower) {
  BattleGame g(Level(GameplayType::ENEMIES, 9,
                     {testlevel::Tower({{Enemy(1)}}),
                      testlevel::Tower({{Enemy(2), Trap(MathOperator::SUB, 1)}, {Enemy(3)}})}));
  g.UntilInGame();
  g.ClearTower(0);
  g.Seconds(1.0);
  ASSERT_EQ(g.lm().ListTower().size(), 1u);
  EXPECT_EQ(g.lm().Result(), LevelResult::NotDecided);

  ::Floor& bottom = *g.tower(0).listFloors[0].get();
  // Index 0 is the enemy, listed before the trap. With the trap left the tower is not empty, which
  // shows that only enemies count for the win.
  StandIns(bottom)[0]->Leave();  // the trap stays
  Clear(*g.tower(0).listFloors[1].get());
  // The result falls between 0.7 s and 0.8 s after the last enemy is gone, and the game state
  // follows later, by 1.3 s.
  g.Seconds(0.7);
  EXPECT_EQ(g.lm().Result(), LevelResult::NotDecided);
  g.Seconds(0.1);
  EXPECT_EQ(g.lm().Result(), LevelResult::Win);
  EXPECT_EQ(g.state(), GameState::IN_GAME);
  g.Seconds(0.5);
  EXPECT_EQ(g.state(), GameState::END_GAME);
  // The requests went on until the state changed; the level still ended once.
  g.Seconds(3.0);
  EXPECT_EQ(g.endGame->enters, 1);
  // The display level started at 3, so 4 shows that the win was counted once despite the repeated
  // requests.
  EXPECT_EQ(g.displayLevel(), 4);
}

TEST(BattleSceneFlowTest, OtherKindsAreNotWonByClearingTheEnemies) {
  for (GameplayType type : {GameplayType::TREASURE, GameplayType::PRINCESS, GameplayType::BONUS}) {
    SCOPED_TRACE(ToString(type));
    BattleGame g(Level(type, 9, Towers(1)));
    g.UntilInGame();
    g.ClearTower(0);
    // Well past the 0.8 s within which an enemy level is decided after clearing, so a win by the
    // same rule would have shown up by now.
    g.Seconds(2.0);
    EXPECT_EQ(g.lm().Result(), LevelResult::NotDecided);
    EXPECT_EQ(g.state(), GameState::IN_GAME);
  }
}

TEST(BattleSceneFlowTest, TheBossFightStartsOnceTheCameraHasZoomedOut) {
  BattleGame g(testlevel::BossLevel(10, 5, Towers(1)), 9);
  g.UntilInGame();
  PlayerController& hero = *g.lm().PlayerController();
  BossController* boss = g.lm().Boss();
  ASSERT_NE(boss, nullptr);
  // Fetched before clearing, since the tower list is empty afterwards and the floor could no
  // longer be reached through it.
  engine::GameObject* floorObject = g.tower(0).listFloors[0]->gameObject();
  g.Seconds(4.0);  // the view settles on the normal size first
  g.ClearTower(0);
  g.Frames(1);
  EXPECT_EQ(g.lm().CurrentTower(), nullptr);
  EXPECT_TRUE(g.lm().ListTower().empty());
  auto* playerFloor = floorObject->GetComponent<PlayerFloor>();
  ASSERT_NE(playerFloor, nullptr);
  EXPECT_GE(playerFloor->ListMesh().size(), 14u);  // the giant growth bursts it

  // The size closes on 25 from 16 by 2 × frame time each frame: within 0.1 after ~2.25 s.
  g.Seconds(2.1);
  // After 2.1 s the size is still about 0.13 short of 25, too far for the fight to start; by 2.4 s
  // the gap is about 0.07 and the boss is met.
  EXPECT_NE(hero.CurrentInteractable(), boss);
  EXPECT_EQ(hero.CurrentPower(), 10);
  g.Seconds(0.3);
  EXPECT_EQ(hero.CurrentInteractable(), boss);
  // The hero's 10 absorbs the boss's 5. A second start would add 5 again and show 20 in the later
  // check.
  EXPECT_EQ(hero.CurrentPower(), 15);
  g.Seconds(1.0);
  EXPECT_EQ(hero.CurrentPower(), 15);  // started once
  const glm::vec3 target =
      (g.lm().CurrentTowerPlayer()->transform()->position() + boss->transform()->position()) *
          0.5f +
      glm::vec3(1.3f, 12, -15);
  EXPECT_NEAR(g.camera().transform()->position().y, target.y, 0.1f);
  EXPECT_NEAR(g.camera().orthographicSize(), 25.0f, 0.1f);
}

TEST(BattleSceneFlowTest, AVerticalLevelAdvancesTowerByTowerAndOnlyThreeTowersStayStill) {
  for (int count : {2, 3}) {
    SCOPED_TRACE(count);
    BattleGame g(Level(GameplayType::ENEMIES, 9, Towers(count, 2), TowerType::VERTICAL));
    g.UntilInGame();
    const glm::vec3 start = g.camera().transform()->position();
    engine::GameObject* first = g.tower(0).gameObject();
    g.ClearTower(0);
    g.Frames(1);
    EXPECT_EQ(g.lm().ListTower().size(), static_cast<size_t>(count - 1));
    EXPECT_EQ(g.lm().CurrentTowerPlayer()->gameObject(), first);
    EXPECT_EQ(first->GetComponent<Tower>(), nullptr);
    g.Seconds(4.0);
    // With three vertical towers the view must not move when the first is cleared. With two it
    // goes to the midpoint between the player's tower and the remaining one, and widens from 16 to
    // 19.
    if (count == 3) {
      ExpectNear(g.camera().transform()->position(), start, "camera stays");
    } else {
      const glm::vec3 mid =
          (first->transform()->position() + g.tower(0).transform()->position()) * 0.5f;
      ExpectNear(g.camera().transform()->position(), mid + glm::vec3(2.5f, 10, -15), "camera",
                 0.05f);
      EXPECT_NEAR(g.camera().orthographicSize(), 16.0f + 3.0f, 0.05f);
    }
  }
}

TEST(BattleSceneFlowTest, TheFirstRewardComesAtDisplayLevelFour) {
  for (int displayLevel : {3, 4}) {
    SCOPED_TRACE(displayLevel);
    // Three floors per tower let the test empty two of them without clearing the tower. The hero's
    // power of 30 sets the reward range checked below.
    BattleGame g(Level(GameplayType::ENEMIES, 30, Towers(2, 3)), displayLevel);
    g.UntilInGame();
    Tower_Player& own = *g.lm().CurrentTowerPlayer();
    // Plays the hero's departure from an emptied floor: clearing alone is not enough, OnBlockExit
    // must follow. Each call is expected to add one floor to the player's tower, which starts with
    // none from this one.
    auto leave = [&](size_t floorIndex) {
      ::Floor& f = *g.tower(0).listFloors.at(floorIndex).get();
      Clear(f);
      f.OnBlockExit();
    };
    leave(0);
    ASSERT_EQ(own.listFloors.size(), 2u);
    std::vector<IInteractable*> rewards;
    // Searches all floors, so the test does not depend on which of them carries the reward.
    for (auto& floor : own.listFloors)
      if (IInteractable* r = floor->GetComponent<PlayerFloor>()->Interactable())
        rewards.push_back(r);
    if (displayLevel == 3) {
      EXPECT_TRUE(rewards.empty());
      EXPECT_FALSE(own.IsSpawned());
      continue;
    }
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->InteractableType(), InteractableType::BUFF);
    EXPECT_EQ(rewards[0]->ArithmeticOperator(), MathOperator::ADD);
    EXPECT_GE(rewards[0]->Power(), 5);  // 30 / 6
    // Integer division: 30 / 4 is 7, not 7.5.
    EXPECT_LE(rewards[0]->Power(), 7);  // 30 / 4
    EXPECT_TRUE(own.IsSpawned());
    // One reward per tower.
    leave(0);
    ASSERT_EQ(own.listFloors.size(), 3u);
    int count = 0;
    for (auto& floor : own.listFloors)
      if (floor->GetComponent<PlayerFloor>()->Interactable()) ++count;
    EXPECT_EQ(count, 1);
  }
}

TEST(BattleSceneFlowTest, TheFirstTwoLevelsPointTheWay) {
  // Level 1: one tower of two floors. The first hint while more than one thing is left, both
  // off while the hero is dragged, the second once one thing is left.
  {
    // No UntilInGame is needed here, as a single-tower enemy level starts without a pan.
    BattleGame g(Level(GameplayType::ENEMIES, 9, {testlevel::Tower({{Enemy(1)}, {Enemy(2)}})}), 1);
    UiTutorial& tutorial = *g.ui().UiTutorial();
    PlayerController& hero = *g.lm().PlayerController();
    g.Frames(1);
    EXPECT_TRUE(tutorial.tut1->activeSelf());
    EXPECT_FALSE(tutorial.tut2->activeSelf());
    hero.SetIsDragging(true);
    g.Frames(1);
    EXPECT_FALSE(tutorial.tut1->activeSelf());
    Clear(*g.tower(0).listFloors[0].get());
    g.Frames(2);
    EXPECT_FALSE(tutorial.tut2->activeSelf()) << "not while dragging";
    hero.SetIsDragging(false);
    g.Frames(1);
    EXPECT_FALSE(tutorial.tut1->activeSelf());
    EXPECT_TRUE(tutorial.tut2->activeSelf());
  }
  // Level 2: two towers, then the last one with three things and then two.
  {
    // The switch point differs from level 1: there two things left still show the first hint,
    // while on the last tower here two already show the second. In the first tower two things keep
    // the first hint, because another tower follows.
    BattleGame g(Level(GameplayType::ENEMIES, 9,
                       {testlevel::Tower({{Enemy(1)}, {Enemy(2)}}),
                        testlevel::Tower({{Enemy(3)}, {Enemy(4)}, {Enemy(5)}})}),
                 2);
    g.UntilInGame();
    UiTutorial& tutorial = *g.ui().UiTutorial();
    PlayerController& hero = *g.lm().PlayerController();
    g.Frames(1);
    EXPECT_TRUE(tutorial.tut1->activeSelf()) << "two towers, two things";
    // Dragging hides the hints while the floors change, so the check after the release sees a
    // fresh choice rather than a hint left on.
    hero.SetIsDragging(true);
    g.Frames(1);
    EXPECT_FALSE(tutorial.tut1->activeSelf());
    g.ClearTower(0);
    g.Frames(2);
    hero.SetIsDragging(false);
    g.Frames(1);
    EXPECT_TRUE(tutorial.tut1->activeSelf()) << "the last tower with three things";
    EXPECT_FALSE(tutorial.tut2->activeSelf());
    hero.SetIsDragging(true);
    g.Frames(1);
    Clear(*g.tower(0).listFloors[0].get());
    hero.SetIsDragging(false);
    g.Frames(1);
    EXPECT_FALSE(tutorial.tut1->activeSelf());
    EXPECT_TRUE(tutorial.tut2->activeSelf()) << "two things left";
  }
  // Level 3 has no hints.
  BattleGame g(Level(GameplayType::ENEMIES, 9, {testlevel::Tower({{Enemy(1)}, {Enemy(2)}})}), 3);
  // Same level data as in the level 1 case, so only the display level accounts for the missing
  // hint.
  g.Frames(2);
  EXPECT_FALSE(g.ui().UiTutorial()->tut1->activeSelf());
}

TEST(BattleSceneFlowTest, TheEndOfALevelStagesItsResult) {
  struct Case {
    GameplayType type;
    LevelResult result;
    int girlsGained;
  };
  const Case cases[] = {
      {GameplayType::ENEMIES, LevelResult::Win, 0},
      {GameplayType::ENEMIES, LevelResult::Lose, 0},
      {GameplayType::PRINCESS, LevelResult::Win, 1},
      {GameplayType::PRINCESS, LevelResult::Lose, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ToString(c.type) << " " << ToString(c.result));
    BattleGame g(Level(c.type, 9, Towers(1)));
    g.UntilInGame();
    GameManager& gm = *GameManager::Instance();
    // Read before the end, so the check measures the gain and not an absolute count.
    const int girls = gm.PlayerDataManager()->GetGirlQuantity();
    // Ends the level directly instead of playing it out, so both results can be staged for each
    // kind. The end state follows between 1.2 s and 1.3 s later.
    g.lm().Endgame(c.result);
    g.Seconds(1.2);
    EXPECT_EQ(g.state(), GameState::IN_GAME);
    g.Seconds(0.1);
    ASSERT_EQ(g.state(), GameState::END_GAME);
    const bool won = c.result == LevelResult::Win;
    EXPECT_EQ(g.ui().UiWin()->IsShow(), won);
    EXPECT_EQ(g.ui().UiLose()->IsShow(), !won);
    EXPECT_FALSE(g.ui().UiIngame()->IsShow());
    EXPECT_FLOAT_EQ(g.camera().orthographicSize(), 15.0f);
    ExpectNear(g.camera().transform()->position(),
               won ? gm.EndgameWinCamPos() : gm.EndgameLoseCamPos(), "end scene view");
    EXPECT_EQ(gm.PlayerDataManager()->GetGirlQuantity(), girls + c.girlsGained);
    EXPECT_EQ(g.displayLevel(), won ? 4 : 3) << "only a win advances the level";
    EXPECT_FALSE(g.lm().PlayerController()->IsIngame());
  }
}

}  // namespace
