#pragma once

namespace engine {
class Object;
class TextMesh;
class Tween;
}  // namespace engine

// The number a power label shows, read as a decimal integer; 0 when it shows something else
// (an empty or hidden label).
int ShownPower(const engine::TextMesh* label);

// The power-label tween every power change ends with: an integer tween from the number the
// label shows to `power` in 0.5 seconds on the default ease, kept when it completes. Each
// step goes to `*shown` (the owner's tmpCoin) and onto the label, and completion shows it
// once more. It dies with `owner` (whose field `shown` is) or with the label.
engine::Tween TweenPowerLabel(engine::TextMesh* label, int power, int* shown,
                              const engine::Object* owner);
