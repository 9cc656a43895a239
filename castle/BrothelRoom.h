/*
 * Declares the component that holds one castle room's scene references, its slot records and its
 * unlock progress. BrothelTower hands it a tower id and its own list index as floor id, through
 * FirstTimeInit together with the room's data entry and through Init without it. A customer is
 * moved in by asking CalculateCustomerSpawnPos for a slot and passing that slot to CustomerEnter;
 * CustomerExit takes the slot being left and has to come first when the customer changes places.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "castle/BrothelRoomData.h"
#include "castle/BrothelSpawners.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

class Customer;
class GirlBrothel;
class PlayerDataManager;
class VibrationController;
namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class TextMesh;
class Transform;
}  // namespace engine

// One room of a castle tower: locked (bought with coins while the hero is held over it, or
// opened by a rewarded video after half a second of holding) or unlocked, with girl and
// customer slots whose occupancy, kinds and served times live in the settings store.
class BrothelRoom : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::Transform> playerSpawnTransform;
  std::vector<engine::Ref<engine::Transform>> listGirlSpawnTransform;
  // The order matters: CustomerSlotIndex gives a slot's position in this list, and
  // Customer::FaceBySlot turns the customer right on even positions and left on odd ones.
  std::vector<engine::Ref<engine::Transform>> listCustomerTransform;
  std::vector<std::string> listGirlPrefab;      // by BrothelGirlType
  std::vector<std::string> listCustomerPrefab;  // by CustomerType
  engine::Ref<engine::GameObject> coinObject;   // price tag
  engine::Ref<engine::GameObject> watchObject;  // video tag
  engine::Ref<engine::GameObject> overlayObject;
  engine::Ref<engine::TextMesh> coinText;
  std::string coinPrefab;  // the pooled flying coin (CoinController)
  engine::Ref<engine::Canvas> roomCanvas;
  engine::Ref<engine::Image> progressImage;
  engine::Ref<engine::Image> progressImageVideo;
  std::string fxDecoration;
  engine::Ref<engine::Transform> fxSpawnPos;
  std::string fxPurchase;
  float CoinToUnlock = 0.0f;

  static constexpr float inputTimerCoin = 0.05f;
  static constexpr float inputTimerVideo = 0.5f;
  static constexpr int kCoinStep = 20;
  static constexpr float kPurchaseFxHeight = 2.0f;
  static constexpr float kFillSeconds = 0.1f;
  static constexpr int kVibrateMs = 100;
  static constexpr float kDoubleVibrateGap = 0.1f;
  static constexpr const char* kRewardPlacement = "video_reward_brothelRoomunlock";

  void Awake() override;

  // brothelRoomInfo is the tower data's entry at the same index as the room, so the data order has
  // to match the tower's room list.
  void FirstTimeInit(const BrothelRoomInfo& brothelRoomInfo, int towerId, int floorId);
  void Init(int towerID, int floorID);
  void InitUnlockVisual();
  void UpdateInGame();
  void UpdateCoin();
  // Clears the hold time alone; the video progress image, its tween and fillVideoTarget keep their
  // state.
  void ResetVideo() { currentTimeVideo = 0.0f; }
  // Gates the customers' service: Customer::Update adds no time and pays no gold while this is
  // false.
  bool CheckGirl() const;
  // The first free slot, or null.
  engine::Transform* CalculateGirlSpawnPos() const;
  // A const query that reserves nothing. Customer::OnMouseUp calls it once to test for space and
  // again after CustomerExit to pick the slot, so a slot counts as taken only after CustomerEnter.
  engine::Transform* CalculateCustomerSpawnPos() const;
  void GirlEnter(GirlBrothel* girl, engine::Transform* transForm);
  void GirlExit(GirlBrothel* girl, engine::Transform* transForm);
  void CustomerEnter(Customer* customer, engine::Transform* transForm);
  // Customer passes its CurrentPos here, either when it is dropped in an unlocked room or when it
  // starts to fall on its way home.
  void CustomerExit(Customer* customer, engine::Transform* transForm);
  void OnRoomEnter();
  void OnRoomExit() {}
  void OnClickBtnBuild();
  void OnRewardBuild(int x);

  // Index of a slot in its list, or -1.
  int GirlSlotIndex(const engine::Transform* slot) const;
  // The result is also part of the key under which Customer::Update stores the served time.
  // Customer::FaceBySlot ignores a negative index.
  int CustomerSlotIndex(const engine::Transform* slot) const;

  engine::Image* ProgressImage() const { return progressImage.get(); }
  engine::Image* ProgressImageVideo() const { return progressImageVideo.get(); }
  int TowerID() const { return towerID; }
  int FloorID() const { return floorID; }
  const std::vector<HotGirlSpawner>& ListHotGirl() const { return listHotGirl; }
  const std::vector<CustomerSpawner>& ListCustomer() const { return listCustomer; }
  engine::GameObject* OverlayObject() const { return overlayObject.get(); }
  engine::GameObject* CoinObject() const { return coinObject.get(); }
  engine::GameObject* WatchObject() const { return watchObject.get(); }
  engine::Transform* PlayerSpawnTransform() const { return playerSpawnTransform.get(); }
  const std::vector<engine::Ref<engine::Transform>>& ListGirlSpawnTransform() const {
    return listGirlSpawnTransform;
  }
  const std::vector<engine::Ref<engine::Transform>>& ListCustomerTransform() const {
    return listCustomerTransform;
  }
  // -1 when nothing is stored (neither kind).
  int UnlockType() const { return unlockType; }
  // While this is false, Customer::OnMouseUp refuses a drop here and sends the customer back.
  bool IsUnlocked() const { return isUnlocked; }
  int OriginCoin() const { return originCoin; }
  float CurrentTimeVideo() const { return currentTimeVideo; }

 private:
  void SpawnFx(const std::string& name, glm::vec3 position);
  void SpawnPurchaseFx();
  void OpenRoom();
  void BindCanvas();
  // The tween and last value come in by reference, so one method can serve both progress images
  // while each keeps its own state in the fields.
  void TweenFill(engine::Image* image, engine::Tween& tween, float& last, float target);
  engine::Routine DoubleVibrate();
  PlayerDataManager* Store() const;

  // Together with a slot index, these two ids address a customer's served time in the store, so a
  // wrong id would read or write another room's record.
  int towerID = 0;
  int floorID = 0;
  std::vector<HotGirlSpawner> listHotGirl;
  std::vector<CustomerSpawner> listCustomer;
  int unlockType = -1;
  bool isUnlocked = false;
  int originCoin = 0;
  float currentTimeCoin = 0.0f;
  float currentTimeVideo = 0.0f;
  glm::vec3 coinSpawnPos{0.0f};
  engine::Ref<engine::Camera> mainCam;
  engine::Ref<VibrationController> vibrationController;
  engine::Tween fillTween, fillVideoTween;
  // Starts below zero so that a first target of 0 or more differs from it.
  float fillTarget = -1.0f, fillVideoTarget = -1.0f;
};
