/*
 * Turns the wheel with an endless linear tween and reads the multiplier from its current angle.
 * OnEnable restarts the turn from zero, and pausing keeps the angle, so the value read afterwards
 * stays the same.
 */
#include "customisation/LuckyWheelEndgame.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

// Sector 0 starts at 22.5°, so sector 7 spans the zero angle: 30° gives 0, 70° gives 1, and 10°
// becomes 370° and gives 7. The final cap keeps the index inside `values`.
int LuckyWheelEndgame::Sector(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a < 22.5f) a += 360.0f;
  const int sector = static_cast<int>((a - 22.5f) / 45.0f);
  return sector > 7 ? 7 : sector;
}

int LuckyWheelEndgame::GetValueWheel() const {
  const engine::GameObject* go = wheel.get();
  return values[Sector(go ? go->transform()->localEulerAngles().z : 0.0f)];
}

void LuckyWheelEndgame::OnEnable() {
  engine::GameObject* go = wheel.get();
  if (!go) return;
  engine::Transform* t = go->transform();
  SpinWheel.Kill();
  t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  SpinWheel = engine::Tweens::LocalRotate(t, {0.0f, 0.0f, 360.0f}, secondsPerTurn,
                                          engine::RotateMode::FastBeyond360)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart);
}

void LuckyWheelEndgame::OnDisable() { SpinWheel.Kill(); }

void LuckyWheelEndgame::StopRunningWheel() { SpinWheel.Pause(); }

bool LuckyWheelEndgame::IsRunning() const { return SpinWheel.IsPlaying(); }
