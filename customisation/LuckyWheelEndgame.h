#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
}

// The win screen's multiplier wheel: a pointer that keeps turning over eight 45° sectors,
// each with its multiplier. The turn starts over whenever the wheel is shown again.
class LuckyWheelEndgame : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::GameObject> wheel;  // turns about its local z axis
  float secondsPerTurn = 2.4f;
  std::array<int, 8> values{3, 2, 4, 5, 3, 2, 4, 2};

  void OnEnable() override;
  void OnDisable() override;

  // The multiplier under the pointer now.
  int GetValueWheel() const;
  void StopRunningWheel();
  bool IsRunning() const;

  // The sector of a local z angle in degrees (any value; taken modulo 360).
  static int Sector(float angle);

 private:
  engine::Tween SpinWheel;
};
