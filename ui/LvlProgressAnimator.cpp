/*
 * Paints a row of progress steps from the current display level and, on request, plays a fill and
 * a pulse on them. Create builds the row but leaves its steps grey, so Init has to run before
 * their states show. InitTowerSprites, which Init calls, picks the active step, and InitAnimation
 * relies on that choice, so it must come after.
 */
#include "ui/LvlProgressAnimator.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteNames.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "progress/ILevelInfo.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/UiSprites.h"

namespace {
int DisplayLevel() {
  GameManager* gm = GameManager::Instance();
  const ILevelInfo* info = gm ? gm->DataLevel() : nullptr;
  return info ? info->DisplayLevel() : 1;
}
}  // namespace

// Takes levels from 1 up and gives a zero-based step: level 1 gives 0, level 6 gives 5 and level 7
// starts again at 0.
int LvlProgressAnimator::CurrentStep(int displayLevel) {
  int r = displayLevel % kSteps;
  return r == 0 ? kSteps - 1 : r - 1;
}

void LvlProgressAnimator::InitTowerSprites() {
  // Rewound before it is killed, so the step goes back to its unpulsed scale. Otherwise the next
  // pulse could start from an enlarged step and grow it to as much as 1.44 times its size.
  activeTween.Rewind();
  activeTween.Kill();
  activeImage.reset();
  const int p = CurrentStep(DisplayLevel());
  for (int i = 0; i < kSteps; ++i) {
    engine::Image* image = images[i].get();
    if (!image) continue;
    const auto& sprites = (i == 0 || i == kSteps - 1) ? listSpriteTall : listSpriteShort;
    // For display level 9, p is 2: steps 0 and 1 are done, step 2 is current and steps 3 to 5 are
    // to come.
    image->SetSprite(sprites[i < p ? kDone : i == p ? kCurrent : kToCome]);
    if (i == p) activeImage = image;
  }
}

void LvlProgressAnimator::Init() {
  InitTowerSprites();
  for (auto& image : images)
    if (image) image->SetFillAmount(0.0f);
}

void LvlProgressAnimator::InitAnimation() {
  engine::Sequence fill = engine::Tweens::NewSequence();
  for (auto& image : images)
    if (image)
      fill.Append(
          engine::UiTweens::FillAmount(image.get(), 1.0f, 0.25f).SetEase(engine::Ease::OutQuad));
  // The pulse runs beside the fill sequence, not after it, and loops without end, so its handle is
  // kept for InitTowerSprites to stop.
  if (engine::Image* active = activeImage.get()) {
    engine::Transform* t = active->transform();
    activeTween = engine::Tweens::Scale(t, t->localScale() * 1.2f, 0.5f)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

LvlProgressAnimator* LvlProgressAnimator::Create(engine::Transform* parent,
                                                 const UiLayout& layout) {
  namespace s = engine::sprites;
  engine::RectTransform* strip = UiFactory::Node(parent, "LvlProgress", layout);
  auto* animator = strip->gameObject()->AddComponent<LvlProgressAnimator>();
  animator->listSpriteTall = {UiSprites::Get(s::kButtonGrey), UiSprites::Get(s::kButtonGreen),
                              UiSprites::Get(s::kButtonOrange)};
  animator->listSpriteShort = animator->listSpriteTall;
  // Short pills between two taller end steps, evenly spaced across the strip.
  const float width = layout.size.x > 0.0f ? layout.size.x : 720.0f;
  const float height = layout.size.y > 0.0f ? layout.size.y : 90.0f;
  // At the default 720 by 90 a slot is 120 wide and a step 104, the centres run from -300 to 300,
  // and the inner steps are 54 high.
  const float slot = width / kSteps;
  for (int i = 0; i < kSteps; ++i) {
    const bool tall = i == 0 || i == kSteps - 1;
    glm::vec2 size{slot - 16.0f, tall ? height : height * 0.6f};
    float x = -width * 0.5f + slot * (i + 0.5f);
    engine::Image* step =
        UiFactory::Image(strip->transform(), "Step" + std::to_string(i), s::kButtonGrey,
                         UiLayout::At({0.5f, 0.5f}, {x, 0}, size));
    // Sliced rather than filled: the strip shows whole whatever the fill amounts hold, which
    // the game zeroes on every open and never animates.
    step->SetType(engine::Image::Type::Sliced);
    step->SetFillMethod(engine::Image::FillMethod::Horizontal);
    step->SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    step->SetRaycastTarget(false);
    animator->images[i] = step;
  }
  // A child of the last step, so it scales along when that step pulses.
  engine::Image* crown = UiFactory::Image(
      animator->images[kSteps - 1]->transform(), "Crown", s::kCrown,
      UiLayout{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, glm::vec2(height * 0.8f)});
  crown->SetRaycastTarget(false);
  return animator;
}
