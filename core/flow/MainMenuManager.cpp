/*
 * Sets up the lobby scene and glides its camera between two heights. Awake copies the template
 * camera's view onto the main camera and remembers that camera; Update then moves it towards the
 * height that the current index selects. Without a main camera, Awake stops early and Update does
 * nothing.
 */
#include "core/flow/MainMenuManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "customisation/SkinChangerStick.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/SoundManager.h"
#include "ui/UiMainLobby.h"
#include "ui/framework/UiController.h"

namespace {
engine::Ref<MainMenuManager> instance;
}

MainMenuManager* MainMenuManager::Instance() { return instance.get(); }

void MainMenuManager::Awake() {
  instance = this;
  StopAllCoroutines();
  engine::Camera* main = engine::Camera::main();
  if (!main) {
    engine::Debug::LogWarning("MainMenuManager: no main camera");
    return;
  }
  if (engine::Camera* view = camera.get()) {
    main->transform()->SetPosition(view->transform()->position());
    main->transform()->SetRotation(view->transform()->rotation());
    main->SetFieldOfView(view->fieldOfView());
  }
  // Applied even without a template camera, as the size comes from the scene data.
  main->SetOrthographicSize(cameraSize);
  tempCam = main;
}

void MainMenuManager::Start() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::GameSound::BGM);
  if (SkinChangerStick* skin = skinChanger.get()) skin->Init();
  GameManager* gm = GameManager::Instance();
  UiController* ui = gm ? gm->UiController() : nullptr;
  if (::UiMainLobby* lobby = ui ? ui->UiMainLobby() : nullptr)
    lobby->Show(true, true);
  else
    engine::Debug::LogError("MainMenuManager: no main lobby screen");
}

void MainMenuManager::Update() {
  engine::Camera* main = tempCam.get();
  if (!main) return;
  float height;
  // An index other than 0 or 1 leaves the camera where it is.
  if (cameraIndex == 0)
    height = kLobbyHeight;
  else if (cameraIndex == 1)
    height = kShopHeight;
  else
    return;
  const glm::vec3 from = main->transform()->position();
  const glm::vec3 to{from.x, height, from.z};
  // Each frame covers a share of the remaining distance, so the glide slows near its end. At 60
  // frames per second the share is about 0.083, moving from 1 to about 0.46 on the way to -5.5.
  // The clamp makes frames longer than 0.2 seconds land on the target instead of overshooting.
  const float t = std::clamp(engine::Time::deltaTime() * kGlideRate, 0.0f, 1.0f);
  main->transform()->SetPosition(from + (to - from) * t);
}
