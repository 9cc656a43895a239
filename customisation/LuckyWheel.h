#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UICanvas.h"

class DataLuckyWheel;
class RewardLuckyWheel;
namespace engine {
class Button;
class Camera;
class GameObject;
class Text;
}  // namespace engine

// The lucky wheel: eight prize slots, a free spin every 30 minutes of the local clock and a
// spin after every rewarded video. The wheel stops on a slot drawn with the game's seeded
// random; an item already owned pays its replacement coins. Back returns to the lobby.
class LuckyWheel : public UICanvas {
 public:
  static constexpr int NUMBER_ROTATE_AROUND = 5;
  static constexpr int NUMBER_PIECE_OF_WHEEL = 8;
  static constexpr float TIME_ROTATE = 3.0f;
  static constexpr int kFreeSpinSeconds = 1800;
  static constexpr float kVideoRetrySeconds = 0.5f;
  static constexpr float kVideoGiveUpSeconds = 2.0f;

  // Scene data.
  engine::Ref<engine::GameObject> wheel;  // turns about its local z axis
  engine::Ref<engine::Button> btnBack, btnFreeSpin, btnVideoSpin;
  std::vector<engine::Ref<RewardLuckyWheel>> listItemRewards;  // slot i's display
  engine::Ref<engine::GameObject> objClockFreeSpin;
  engine::Ref<engine::Text> txtClockFreeSpin;
  const DataLuckyWheel* dataLuckyWheel = nullptr;  // null: the store's, else the shipped one

  // Run time.
  int slotWheel = -1;  // the slot of the last or current spin
  glm::vec3 angleTarget{0.0f};
  float totalTimeReset = 0.0f;
  bool isCoutdown = false;
  bool isRotating = false;
  float _time = 0.0f;

  // Buttons are bound when the screen first opens, so a press in its first frame counts.
  void Awake() override;
  void Update() override;
  // The wheel covers the whole screen: while it is open the world behind it is not drawn.
  void OnEnable() override;
  void OnDisable() override;
  void Show(bool _isShown, bool isHideMain) override;
  void OnBackPressed() override;

  void Init();
  void StartRotateWheel(bool isFree);
  void OnClickFreeSpin();
  void OnClickVideoSpin();

  const DataLuckyWheel& Data() const;
  // The wheel's local z angle, 0 ≤ a < 360.
  float WheelAngle() const;
  bool IsClockShown() const;

 private:
  engine::Routine VideoSpin();
  void OnVideoReward(int value);
  void PaySlot(int slot);
  void SetClockText();
  void SetWheelAngle(float degrees);

  engine::Tween turn;
  float angle = 0.0f;  // unwrapped, as the turn drives it
  std::vector<std::pair<engine::Ref<engine::Camera>, int>> hiddenCameras;  // and their masks
};
