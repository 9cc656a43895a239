#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SkinChangerStick;
namespace engine {
class Camera;
}

// The lobby scene's manager: puts the main camera on the lobby's view, plays the lobby music,
// dresses the lobby hero and opens the main lobby. The camera glides between the lobby view
// (CameraIndex 0) and the shop's view of the hero (CameraIndex 1).
class MainMenuManager : public engine::Component {
 public:
  // The lobby's manager while the lobby scene is loaded; null otherwise.
  static MainMenuManager* Instance();

  // Scene data.
  engine::Ref<engine::Camera> camera;  // the view template; it never draws
  float cameraSize = 9.0f;
  engine::Ref<::SkinChangerStick> skinChanger;

  // Camera heights of the two views, and how fast the camera glides to them (per second).
  static constexpr float kLobbyHeight = 1.0f;
  static constexpr float kShopHeight = -5.5f;  // the hero stands above the shop's panel
  static constexpr float kGlideRate = 5.0f;

  ::SkinChangerStick* SkinChanger() const { return skinChanger.get(); }
  int CameraIndex() const { return cameraIndex; }
  void SetCameraIndex(int index) { cameraIndex = index; }
  engine::Camera* TempCam() const { return tempCam.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> tempCam;
  int cameraIndex = 0;
};
