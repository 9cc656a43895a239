/*
 * Turns a label's text back into a number and animates it from there to a new power. The tween's
 * getter reads the label itself, not `*shown`, so the count carries on from what the player sees.
 */
#include "battle/PowerLabelTween.h"

#include <charconv>
#include <string>

#include "platform/core/Object.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kDuration = 0.5f;
}

int ShownPower(const engine::TextMesh* label) {
  if (!label) return 0;
  const std::string& text = label->text();
  int value = 0;
  // The whole text must be a number: "12" gives 12, while "12a" stops early and "+5" is refused,
  // so both give 0, as does an overflow.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

engine::Tween TweenPowerLabel(engine::TextMesh* label, int power, int* shown,
                              const engine::Object* owner) {
  engine::Ref<engine::TextMesh> ref = label;
  auto show = [ref, shown] {
    if (engine::TextMesh* l = ref.get()) l->SetText(std::to_string(*shown));
  };
  engine::Tween tween = engine::Tweens::To([ref] { return ShownPower(ref.get()); },
                                           [show, shown](int v) {
                                             *shown = v;
                                             // Must follow the store, since `show` prints
                                             // `*shown`.
                                             show();
                                           },
                                           power, kDuration)
                            .SetTarget(owner)
                            .SetAutoKill(false)
                            .OnComplete(show);
  tween.Play();
  return tween;
}
