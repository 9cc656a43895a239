/*
 * Creates the objects that live for the whole run and wires them into the game manager. The player
 * data store comes first and receives its assets, then the camera, the helper objects and the
 * canvases. The manager follows them because its fields take the pointers those steps return. The
 * win and lose scenes are built last, from the manager itself.
 */
#include "content/scenes/MasterScene.h"

#include "battle/BattleLevel.h"
#include "content/Boot.h"
#include "content/items/EndgameScenes.h"
#include "content/scenes/LoopScreens.h"
#include "content/scenes/MasterScreens.h"
#include "content/scenes/RewardScreens.h"
#include "core/GameManager.h"
#include "core/LevelTransition.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "progress/PlayerDataManager.h"
#include "services/NotificationManager.h"
#include "services/VibrationController.h"
#include "ui/UiIngame.h"
#include "ui/framework/UiController.h"
#include "util/CameraController.h"
#include "util/PrefabStorage.h"

namespace {
// Also the initial win and lose camera position on the game manager.
constexpr glm::vec3 kCameraStart{0.0f, 1.0f, -20.0f};
constexpr float kCameraSize = 16.0f;
}  // namespace

void BuildMasterScene(engine::Scene&, const BootContent& content) {
  // Created first, so the store is awake when the game manager reads the level record.
  auto* store = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
  // Done before a screen or the manager exists, so nothing created below can meet the store
  // without its assets.
  ProvideRewardData(*store);

  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition(kCameraStart);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(kCameraSize);
  auto* cameraController = cameraObject->AddComponent<CameraController>();
  cameraController->SetCamera(camera);

  engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
  auto* vibration =
      engine::GameObject::Create("VibrationController")->AddComponent<VibrationController>();

  UiController* ui = BuildMasterScreens();
  LevelTransition* transition = BuildLevelTransition();
  BuildPopupNoInternet();
  engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();

  // The ad manager is the first instance of its kind; the game manager's start initialises it.
  engine::Prefabs::Instantiate("AdManager");

  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // These assignments run after AddComponent has returned, so code that runs while the component
  // is being added cannot rely on them.
  gm->levelConstraint = LevelConstraint({kAuthoredLevelOffset});
  gm->uiController = ui;
  gm->mainCamera = cameraController;
  gm->playerDataManager = store;
  gm->vibrationController = vibration;
  gm->lvlTransition = transition;
  gm->lobbySceneIndex = kLobbySceneIndex;
  gm->castleSceneIndex = kCastleSceneIndex;
  gm->endgameWinCamPos = kCameraStart;
  gm->endgameLoseCamPos = kCameraStart;
  gm->levelSceneLists = content.sceneLists;
  gm->addStateActions = content.addStateActions;
  gm->keepLogOutput = content.keepLogOutput;
  // The in-level screen follows each battle level that registers.
  gm->LevelManagerRegistered.Add([ui = engine::Ref<UiController>(ui)](LevelManager* level) {
    // A level that is not a BattleLevel casts to null and is ignored. The controller is held
    // through a Ref and tested on each call, because the handler can outlive it.
    auto* battle = dynamic_cast<BattleLevel*>(level);
    UiIngame* screen = ui ? ui->UiIngame() : nullptr;
    if (battle && screen) screen->Follow(*battle);
  });
  // The win and lose scenes, with the camera spots that frame them.
  BuildEndgameScenes(*gm);
}
