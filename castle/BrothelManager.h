#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "castle/BrothelRoomData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

class BrothelTower;
class IBrothelHints;
class PlayerBrothel;
class PlayerDataManager;
class UiCastle;
namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// The castle scene's manager: places the camera, builds every tower and room from the stored
// castle (from the data on a first visit), creates the waiting girls and customers, drives the
// rooms' progress fills, asks for an interstitial every 25 s, unlocks the second tower once the
// first is full and moves the camera between towers.
class BrothelManager : public engine::Component {
 public:
  // The manager created last; null once it is gone.
  static BrothelManager* Instance();

  // Scene data.
  engine::Ref<engine::Camera> camera;
  std::vector<D_BrothelRoom> brothelRoomData;
  std::vector<engine::Ref<BrothelTower>> listBrothelTower;
  engine::Ref<PlayerBrothel> playerController;
  std::vector<std::string> listGirlPrefab;
  std::vector<std::string> listCustomerPrefab;
  float cameraSize = 16.0f;
  glm::vec3 cameraOffset{0.0f};
  float inputTimer = 25.0f;
  float inputTimerCheckFull = 0.5f;
  // What the castle reaches above its layer: the tutorial hints and the top bar's gold text
  // and coin icon (screen-space widgets).
  std::shared_ptr<IBrothelHints> hints;
  engine::Ref<engine::Transform> topGoldText;
  engine::Ref<engine::Transform> topCoinIcon;

  static constexpr int kMaxWaitingGirls = 5;
  static constexpr float kCameraMoveSeconds = 1.0f;
  static constexpr const char* kInterstitialPlacement = "castle_afk_interstitial";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void InitAfterSwitchTower(BrothelTower* brothelTower);
  void MoveCamToTower();

  PlayerBrothel* PlayerController() const;
  const std::vector<D_BrothelRoom>& BrothelRoomData() const { return brothelRoomData; }
  const std::vector<engine::Ref<BrothelTower>>& ListBrothelTower() const {
    return listBrothelTower;
  }
  std::vector<engine::Ref<engine::GameObject>>& CurrentHotGirlWaiting() {
    return currentHotGirlWaiting;
  }
  std::vector<engine::Ref<engine::GameObject>>& CurrentCustomerWaiting() {
    return currentCustomerWaiting;
  }
  int CurrentTowerIndex() const { return currentTowerIndex; }
  void SetCurrentTowerIndex(int value) { currentTowerIndex = value; }
  int PreviousTowerIndex() const { return previousTowerIndex; }
  void SetPreviousTowerIndex(int value) { previousTowerIndex = value; }
  BrothelTower* CurrentTower() const;
  IBrothelHints* Hints() const { return hints.get(); }
  float CurrentTime() const { return currentTime; }

  // World points (on the castle's plane) under the top bar's gold text and coin icon.
  glm::vec3 GoldTextWorldPoint() const;
  glm::vec3 CoinIconWorldPoint() const;

  bool CheckCurrentBrothelFull(BrothelTower* brothelTower) const;

 private:
  void SetUpCamera();
  void InitOriginGirlSpawn(const std::vector<engine::Ref<engine::Transform>>& listTransform);
  void InitOriginCustomer(const std::vector<engine::Ref<engine::Transform>>& listTransform,
                          bool isHundredsPercent);
  void SpawnCustomer(engine::Transform* spot);
  glm::vec3 WorldPointUnder(const engine::Ref<engine::Transform>& widget) const;
  ::UiCastle* Screen() const;

  std::vector<engine::Ref<engine::GameObject>> currentHotGirlWaiting;
  std::vector<engine::Ref<engine::GameObject>> currentCustomerWaiting;
  int currentTowerIndex = 0;
  int previousTowerIndex = 0;
  float currentTime = 0.0f;
  float currentTimeCheckFull = 0.0f;
  engine::Ref<engine::Camera> mainCam;
  engine::Tween cameraTween;
};
