#pragma once

#include <string>

#include "castle/BrothelDraggable.h"
#include "platform/core/Routine.h"

// A walking customer: waits on the tower's customer spots (never stored), is dragged into an
// open room, earns a coin every 2 s while its room has a girl, and after 100 s of service
// falls to the ground, walks off and vanishes.
class Customer : public BrothelDraggable {
 public:
  // Scene data.
  engine::Ref<engine::Transform> coinSpawn;
  engine::Ref<engine::Transform> targetCoin;
  std::string customerCoinPrefab;  // the coin popping above it (CustomerCoin)
  std::string coinToCoinPrefab;    // the coin flying to the top bar (CoinToCoin)

  static constexpr float kScaleFactor = 1.2f;
  static constexpr float inputTimer = 2.0f;
  static constexpr float totalTime = 100.0f;
  static constexpr int kDanceCount = 8;
  static constexpr float kLeaveDelay = 0.1f;
  static constexpr float kLandPause = 1.0f;
  static constexpr float kWalkSeconds = 10.0f;

  // Served time in seconds (stored per slot).
  float countTime = 0.0f;
  bool isDragging = false;
  bool isLookingRight = false;
  bool isAddingGold = true;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  void TriggerAnimPartyDance();
  void Flip();
  void FaceBySlot(int slot);

  bool Controllable() const { return controllable; }
  void SetControllable(bool value) { controllable = value; }
  BrothelRoom* PreviousBlock() const;
  void SetPreviousBlock(BrothelRoom* room);
  BrothelRoom* ParentRoom() const;
  void SetParentRoom(BrothelRoom* room);
  bool IsLeaving() const { return !isAddingGold; }

 private:
  void SpawnCoin();
  engine::Routine GoHome();

  engine::Ref<engine::GameObject> cancelBlock;
  engine::Ref<BrothelRoom> previousBlock;
  engine::Ref<BrothelRoom> parentRoom;
  bool controllable = true;
  int lastDanceIndex = -1;
  float currentTime = 0.0f;
  glm::vec3 coinSpawnPos{0.0f};
};
