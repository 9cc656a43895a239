/*
 * Sets up the game when the master scene wakes, then swaps the scene loaded on top of it and moves
 * the game state along. Awake builds the state machine and the progress record, which later
 * methods use without a null check, so it must run first. LoadLevel picks a scene and sets
 * isLevelLoading, which holds back the machine's per-frame calls until the new scene's manager
 * reaches RegisterLevelManager. A round then runs from StartLevel to EndLevel, which advances the
 * record on a win.
 */
#include "core/GameManager.h"

#include <fmt/format.h>

#include "core/GameFSM.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "progress/LunaroDataLevel.h"
#include "progress/PlayerDataManager.h"
#include "progress/TypeEquipment.h"
#include "services/Analytics.h"
#include "services/LunaroAdManager.h"
#include "ui/framework/UiController.h"

namespace {
engine::Ref<GameManager> instance;

constexpr int kTweenCapacity = 200;
constexpr int kSequenceCapacity = 125;
}  // namespace

GameManager* GameManager::Instance() { return instance.get(); }

// Defined here, where GameFSM and LunaroDataLevel are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete them.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
  instance = this;
  LevelManager::SetHost(this);

  gameStateController = std::make_unique<GameFSM>();
  // Runs before the progress record is set up, so within this hook CurrentLevel() still reads 0.
  if (addStateActions) addStateActions(*this, *gameStateController);

  engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
  if (!keepLogOutput) engine::Debug::SetLogEnabled(false);

  ::PlayerDataManager* store = playerDataManager.get();
  if (!store) store = PlayerDataManager::Instance();
  if (!store) {
    engine::Debug::LogError("GameManager: no player data store in the master scene");
    // A fresh record keeps dataLevel non-null, as LoadLevel and IncreaseLevel dereference it;
    // playerDataManager stays null on this path.
    dataLevel = std::make_unique<LunaroDataLevel>();
    dataLevel->SetLevelConstraint(levelConstraint);
    return;
  }
  playerDataManager = store;
  // First run: the default skin and armour are owned and worn.
  if (!store->GetUnlockSkin(TypeEquipment::Skin, 0)) {
    store->SetUnlockSkin(TypeEquipment::Skin, 0);
    store->SetVibrateSetting(true);
  }
  if (!store->GetUnlockSkin(TypeEquipment::Armor, 0)) store->SetUnlockSkin(TypeEquipment::Armor, 0);

  dataLevel = store->GetDataLevel(levelConstraint);
  dataLevel->SetLevelConstraint(levelConstraint);
}

void GameManager::Start() {
  LunaroAdManager::Init();
  if (uiController)
    uiController->Init();
  else
    engine::Debug::LogError("GameManager: no UI controller in the master scene");
  gameStateController->ChangeState(GameState::WAIT);
  engine::Engine::Current().scenes().LoadSceneAsync(lobbySceneIndex,
                                                    engine::LoadSceneMode::Additive);
}

void GameManager::Update() {
  if (!isLevelLoading) gameStateController->Update();
}

void GameManager::LateUpdate() {
  if (!isLevelLoading) gameStateController->LateUpdate();
}

void GameManager::FixedUpdate() {
  if (!isLevelLoading) gameStateController->FixedUpdate();
}

void GameManager::OnDestroy() {
  // A game manager created later may already have made itself the host; clearing it
  // unconditionally would detach that one.
  if (LevelManager::Host() == this) LevelManager::SetHost(nullptr);
}

void GameManager::LoadLevel() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  const int sceneCount = scenes.sceneCountInBuildSettings();
  const int buildIndex = ChooseLevelBuildIndex(*dataLevel, sceneCount, levelSceneLists);
  const int masterBuildIndex = gameObject()->scene() ? gameObject()->scene()->buildIndex() : -1;
  if (!IsValidLevelBuildIndex(buildIndex, masterBuildIndex, sceneCount)) {
    engine::Debug::LogError(
        fmt::format("No valid scene is found! \nFailed build index: {0}", buildIndex));
    gameStateController->ChangeState(GameState::LOBBY);
    return;
  }
  // Set only once the index has passed the check: after a failure no new level would register to
  // clear the flag, and the machine would stop updating.
  isLevelLoading = true;
  ReplaceTopScene(buildIndex);
}

void GameManager::ReturnToMainMenu() {
  gameStateController->ChangeState(GameState::WAIT);
  ReplaceTopScene(lobbySceneIndex);
}

void GameManager::LoadCastle() {
  gameStateController->ChangeState(GameState::WAIT);
  ReplaceTopScene(castleSceneIndex);
}

void GameManager::ReplaceTopScene(int buildIndex) {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  // The master scene is at index 0, so index 1 is the scene on top; with only one scene loaded
  // there is nothing to unload.
  if (CurrentLevel() != 0 && scenes.sceneCount() > 1) scenes.UnloadSceneAsync(scenes.GetSceneAt(1));
  scenes.LoadSceneAsync(buildIndex, engine::LoadSceneMode::Additive);
}

void GameManager::RegisterLevelManager(::LevelManager* levelManager) {
  // Stored first, so listeners and the LOBBY actions already see the new manager. The previous
  // state is left inside this ChangeState, when the old level's manager has been replaced. The
  // loading flag drops last, so updates resume in LOBBY.
  currentLevelManager = levelManager;
  LevelManagerRegistered.Invoke(levelManager);
  gameStateController->ChangeState(GameState::LOBBY);
  isLevelLoading = false;
}

void GameManager::StartLevel() {
  Analytics::LogTapToPlay();
  gameStateController->ChangeState(GameState::IN_GAME);
}

void GameManager::DelayedEndgame(LevelResult result, float delayTime) {
  StartCoroutine(EndLevelAfter(result, delayTime));
}

engine::Routine GameManager::EndLevelAfter(LevelResult result, float delayTime) {
  co_await engine::WaitForSeconds{delayTime};
  EndLevel(result);
}

void GameManager::EndLevel(LevelResult result) {
  gameStateController->ChangeState(GameState::END_GAME);
  // The result only decides the advance here; EndgameAction reads the one it stages from the level
  // manager.
  if (result == LevelResult::Win) IncreaseLevel();
}

void GameManager::IncreaseLevel() { dataLevel->IncreaseLevel(); }

void GameManager::Revive() {
  if (::LevelManager* level = currentLevelManager.get())
    level->ResetLevelState();
  else
    engine::Debug::LogWarning("GameManager: no level to revive");
}

void GameManager::Pause() {
  engine::Time::SetTimeScale(0.0f);
  GamePaused.Invoke();
}

void GameManager::Resume() {
  // Sets normal speed outright, so one Resume ends however many Pause calls came before.
  engine::Time::SetTimeScale(1.0f);
  GameResumed.Invoke();
}

const ILevelInfo* GameManager::DataLevel() const { return dataLevel.get(); }
IDataLevel* GameManager::DataLevelRecord() const { return dataLevel.get(); }
int GameManager::CurrentLevel() const { return dataLevel ? dataLevel->GetCurrentLevel() : 0; }
