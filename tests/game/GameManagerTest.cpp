/*
 * Boots the whole game on small test content and drives it through GameManager, checking which
 * scenes are loaded, which state the machine is in and what is stored. Scenes are compared as
 * build indexes: 1 stays loaded while the scene above it is replaced by the lobby, the castle or a
 * level. Loads and the end of a level take time, so the tests step frames or advance the clock
 * between a request and its result. Phase probes count how often a state is entered, updated and
 * left. The last test needs no game and runs Profile against a bare store.
 */
#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"
#include "core/Profile.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "progress/ILevelInfo.h"
#include "progress/PlayerDataManager.h"

using gametest::Game;
using gametest::RecordJson;
using gametest::TestContent;

TEST(GameManagerBoot, ReachesWaitWithTheLobbyOverTheMasterScene) {
  Game game;
  EXPECT_EQ(game.Scenes(), (std::vector<int>{1, 2}));  // the start scene was replaced
  EXPECT_EQ(game.state(), GameState::WAIT);
  EXPECT_EQ(game.gm().GameStateController()->GetCurrentState(), 0);
  EXPECT_FALSE(game.gm().IsLevelLoading());
  EXPECT_EQ(game.gm().DataLevel()->DisplayLevel(), 1);
  EXPECT_EQ(game.gm().CurrentLevel(), 1);

  // First run: the default skin and armour are owned and worn, vibration is on.
  PlayerDataManager* store = game.gm().PlayerDataManager();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::Skin), 0);
  EXPECT_EQ(store->GetIdEquipSkin(TypeEquipment::Armor), 0);
  EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::Armor, 0));
  // The fallback of -1 tells a setting that was stored as on from one that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("VibrateSetting", -1), 1);
  // The boot hands the store its data: the skin looks, and a day's video spins before any
  // is stored.
  EXPECT_NE(store->DataTexture(), nullptr);
  EXPECT_NE(store->DataTextureSkin(), nullptr);
  EXPECT_GT(store->GetNumberWatchDailyVideo(), 0);

  auto& tweens = game.engine.System<engine::TweenManager>();
  EXPECT_EQ(tweens.tweenerCapacity(), 200);
  EXPECT_EQ(tweens.sequenceCapacity(), 125);
  EXPECT_FALSE(engine::Debug::logEnabled());
  EXPECT_EQ(game.probe(GameState::WAIT).enters, 1);
  EXPECT_TRUE(Game::Errors().empty());
}

TEST(GameManagerBoot, StartsFromTheStoredRecord) {
  Game game(TestContent(), RecordJson(5, 5));
  EXPECT_EQ(game.gm().DataLevel()->DisplayLevel(), 5);
  // Level scenes begin at build index 4, so level index 5 is scene 4 + 5 - 1 = 8.
  EXPECT_EQ(game.gm().DataLevelRecord()->GetBuildIndex(), 8);
}

TEST(GameManagerLoadLevel, TheRecordsSceneWithinTheAuthoredLevelsThenTheKindsList) {
  // Ten scenes: display levels up to 10 - 4 = 6 use the record's scene.
  struct Case {
    // Past display level 6 each expected scene differs from the one the record would give, so a
    // wrong source can't pass. At display level 8, for example, level index 2 would give scene 5,
    // while the vertical list gives 6.
    int displayLevel, levelIndex, expected;
  } cases[] = {
      {1, 1, 4},   // the first authored level
      {6, 6, 9},   // the last one still comes from the record
      {7, 1, 5},   // 7 mod 6 = 1: normal
      {8, 2, 6},   // vertical
      {9, 3, 4},   // treasure
      {10, 4, 9},  // princess
      {11, 5, 7},  // boss
      {12, 6, 8},  // bonus
      {13, 1, 5},  // normal again
      {17, 5, 7},  // boss
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.displayLevel);
    // A new game for each case starts from an empty settings store holding just this record, so no
    // progress leaks from the case before.
    Game game(TestContent(), RecordJson(c.displayLevel, c.levelIndex));
    game.gm().LoadLevel();
    // The flag is up as soon as the call returns; the scene change and the move to LOBBY follow
    // within the next two frames.
    EXPECT_TRUE(game.gm().IsLevelLoading());
    game.Frames(2);
    EXPECT_EQ(game.Scenes(), (std::vector<int>{1, c.expected}));
    EXPECT_EQ(game.state(), GameState::LOBBY);
    EXPECT_FALSE(game.gm().IsLevelLoading());
    ASSERT_NE(game.gm().LevelManager(), nullptr);
    EXPECT_EQ(game.gm().LevelManager()->gameObject()->scene()->buildIndex(), c.expected);
  }
}

TEST(GameManagerLoadLevel, AnIndexOutsideTheLevelScenesLogsAndEntersLobby) {
  struct Case {
    std::vector<int> normalList;
    // The build index the error should name. Scenes 0 and 1 exist but are not levels, 10 is one
    // past the last of the ten scenes, and an empty list yields -1.
    int failed;
  } cases[] = {{{1}, 1}, {{0}, 0}, {{10}, 10}, {{}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failed);
    BootContent content = TestContent();
    content.sceneLists.listLevelNormalIndex = c.normalList;
    Game game(content, RecordJson(7, 1));  // past the authored levels: the normal list
    game.gm().LoadLevel();
    std::vector<std::string> errors = Game::Errors();
    ASSERT_FALSE(errors.empty());
    // Just the latest error is compared, so the test does not depend on what was logged before it.
    EXPECT_EQ(errors.back(),
              "No valid scene is found! \nFailed build index: " + std::to_string(c.failed));
    EXPECT_EQ(game.state(), GameState::LOBBY);
    EXPECT_FALSE(game.gm().IsLevelLoading());
    game.Frames(3);
    // The lobby scene is still on top after three frames: the state moved to LOBBY without a scene
    // load.
    EXPECT_EQ(game.Scenes(), (std::vector<int>{1, 2}));
  }
}

TEST(GameManagerLoadLevel, TheMachineRestsWhileALevelLoads) {
  Game game;
  // Stretches the load over several frames, leaving frames in the middle where the machine can be
  // seen resting.
  game.engine.scenes().SetLoadFrames(4);
  auto& wait = game.probe(GameState::WAIT);
  // Counts from the frames stepped during boot. They must be above zero, or finding them unchanged
  // later would prove nothing.
  int updates = wait.updates, late = wait.lateUpdates, fixed = wait.fixedUpdates;
  EXPECT_GT(updates, 0);

  game.gm().LoadLevel();
  game.Frames(3);
  EXPECT_TRUE(game.gm().IsLevelLoading());
  EXPECT_EQ(wait.updates, updates);
  EXPECT_EQ(wait.lateUpdates, late);
  EXPECT_EQ(wait.fixedUpdates, fixed);

  // Five frames in all since the request, enough for the four-frame load to finish and the level
  // to register.
  game.Frames(2);
  EXPECT_FALSE(game.gm().IsLevelLoading());
  EXPECT_EQ(wait.exits, 1);  // the old state is left only when the level registers
  auto& lobby = game.probe(GameState::LOBBY);
  EXPECT_EQ(lobby.enters, 1);
  game.Frames(1);
  EXPECT_GT(lobby.updates, 0);
  EXPECT_GT(lobby.lateUpdates, 0);
}

TEST(GameManagerEndLevel, EndGameSeesTheLevelJustPlayedAndOnlyAWinAdvances) {
  struct Case {
    LevelResult result;
    int displayLevelAfter;
  } cases[] = {{LevelResult::Win, 4}, {LevelResult::Lose, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.result));
    Game game(TestContent(), RecordJson(3, 3));
    game.PlayLevel();
    game.gm().LevelManager()->EndGame(c.result);
    // Stops just short of the 0.5 s delay; the next advance brings the total to 0.55 s, just past
    // it.
    game.engine.Advance(0.45);
    EXPECT_EQ(game.state(), GameState::LOBBY);  // ends 0.5 s after the request
    game.engine.Advance(0.1);
    EXPECT_EQ(game.state(), GameState::END_GAME);
    EXPECT_EQ(game.probe(GameState::END_GAME).enters, 1);
    // The end screen must still see level 3 after a win, so the record may advance to 4 only once
    // END_GAME has been entered.
    EXPECT_EQ(game.probe(GameState::END_GAME).displayLevelAtEnter, 3);
    EXPECT_EQ(game.gm().DataLevel()->DisplayLevel(), c.displayLevelAfter);
    // What is stored is what the record says.
    EXPECT_NE(engine::PlayerPrefs::GetString("DataLevel")
                  .find("\"displayLevel\":" + std::to_string(c.displayLevelAfter)),
              std::string::npos);
  }
}

TEST(GameManagerFlow, HomeAndCastleReplaceTheSceneOnTopAndWait) {
  Game game;
  game.PlayLevel();
  // A game without a stored record is at level 1, whose scene is 4.
  ASSERT_EQ(game.Scenes(), (std::vector<int>{1, 4}));

  game.gm().ReturnToMainMenu();
  EXPECT_EQ(game.state(), GameState::WAIT);
  game.Frames(2);
  EXPECT_EQ(game.Scenes(), (std::vector<int>{1, 2}));
  EXPECT_EQ(game.gm().LevelManager(), nullptr);  // went with its scene

  game.gm().LoadCastle();
  game.Frames(2);
  EXPECT_EQ(game.Scenes(), (std::vector<int>{1, 3}));
  EXPECT_EQ(game.state(), GameState::WAIT);
}

TEST(GameManagerFlow, ReviveReopensTheLevelsGate) {
  Game game;
  game.PlayLevel();
  LevelManager* level = game.gm().LevelManager();
  level->EndGame(LevelResult::Lose);
  // The result is set at once, while the state change waits for its delay. No time passes before
  // the revive, so the same level manager goes back to undecided without a reload.
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  game.gm().Revive();
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
}

TEST(GameManagerFlow, StartLevelEntersInGame) {
  Game game;
  // Loading a level first brings the machine to LOBBY, which is the state that starting the level
  // must leave.
  game.PlayLevel();
  game.gm().StartLevel();
  EXPECT_EQ(game.state(), GameState::IN_GAME);
  EXPECT_EQ(game.probe(GameState::LOBBY).exits, 1);
}

TEST(GameManagerFlow, PauseAndResumeSetTheTimeScaleAndRaiseEachEventOnce) {
  Game game;
  int paused = 0, resumed = 0;
  game.gm().GamePaused.Add([&] {
    ++paused;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // raised after the time stopped
  });
  game.gm().GameResumed.Add([&] { ++resumed; });
  game.gm().Pause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  game.gm().Resume();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
}

TEST(Profile, StoresEveryChangeAndRefreshesTheTopBarAsTheRulesSay) {
  struct Case {
    const char* what;
    bool gold;
    int amount;
    int stored;
    // Both gold changes raise an event, but keys do so just for a gain of exactly one: adding two
    // or spending one is stored silently.
    std::vector<TypeItem> events;
  } cases[] = {
      {"gold gained", true, 50, 60, {TypeItem::Coin}},
      {"gold spent", true, -5, 5, {TypeItem::Coin}},
      {"one key", false, 1, 11, {TypeItem::Key}},
      {"two keys", false, 2, 12, {}},
      {"a key spent", false, -1, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::Use(nullptr);
    engine::Engine engine;
    // Profile is handed no store and has to find this one, so it must exist before the first
    // change.
    auto* store = engine::GameObject::Create("Store")->AddComponent<PlayerDataManager>();
    // Both balances start at 10 before the listener is added, so setting them up leaves no events
    // in the list. Gaining 50 gold then gives 60, and spending one key gives 9.
    store->SetGold(10);
    store->SetKey(10);
    std::vector<TypeItem> events;
    store->actionUITop.Add([&](TypeItem t) { events.push_back(t); });
    Profile profile;
    if (c.gold)
      profile.AddGold(c.amount, "test");
    else
      profile.AddKey(c.amount, "test");
    EXPECT_EQ(c.gold ? profile.GetGold() : profile.GetKey(), c.stored);
    // Reads the settings directly as well, proving that the change was written through and not
    // just held in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.gold ? "GOLD" : "KEY"), c.stored);
    EXPECT_EQ(events, c.events);
  }
}
