/*
 * Runs the UI tween shortcuts on real widgets while moving an Engine forward by fixed amounts, so
 * the expected values follow from plain arithmetic. The first case starts six tweens together and
 * reads the widgets midway and after the end. The second ends tweens early, once by killing them
 * through the widget and once by destroying the object, and checks that no completion callback
 * runs.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

using namespace engine;
using namespace uitest;

TEST(UiTweensTest, EachShortcutReachesItsEndValue) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* bar = MakeWidget("bar", canvas, {0, 0}, {100, 10});
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0);
  auto* label = MakeWidget<Text>("label", canvas, {0, 0}, {100, 10});
  label->SetColor({0, 0, 0, 0});
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  auto* row = bar->rectTransform();

  // Linear easing makes the midpoint predictable: after 0.5 of 1 second the fill is 0.9 * 0.5 =
  // 0.45.
  UiTweens::FillAmount(bar, 0.9f, 1.0f).SetEase(Ease::Linear);
  UiTweens::Fade(label, 1.0f, 0.5f);
  UiTweens::Fade(group, 0.0f, 0.2f);
  UiTweens::Color(bar, {1, 0, 0, 1}, 0.5f);
  UiTweens::AnchorPosY(row, -50.0f, 1.0f);
  UiTweens::SizeDelta(row, {300, 40}, 1.0f);

  engine.Advance(0.5);
  EXPECT_NEAR(bar->fillAmount(), 0.45f, 0.02f);
  EXPECT_FLOAT_EQ(label->color().a, 1.0f);
  EXPECT_EQ(label->color().r, 0.0f);  // a fade leaves the colour alone
  // The total is now 1.05 seconds, past the longest duration of 1 second.
  engine.Advance(0.55);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.9f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(bar->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(row->anchoredPosition().y, -50.0f);
  EXPECT_EQ(row->sizeDelta(), glm::vec2(300, 40));
}

TEST(UiTweensTest, DiesWithItsWidgetAndKillsByWidget) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* ring = MakeWidget("ring", canvas, {0, 0}, {10, 10});
  bool completed = false;
  Tween t = UiTweens::FillAmount(ring, 1.0f, 10.0f).OnComplete([&] { completed = true; });
  engine.Advance(0.1);
  EXPECT_TRUE(Tweens::IsTweening(ring));
  Tweens::Kill(ring);
  EXPECT_FALSE(t.IsActive());

  auto* fading = MakeWidget("fading", canvas, {0, 0}, {10, 10});
  Tween f = UiTweens::Fade(fading, 0.0f, 1.0f).OnComplete([&] { completed = true; });
  Destroy(fading->gameObject());
  // 1.5 seconds outlasts the fade's 1 second, so a surviving tween would have set the flag by now.
  engine.Advance(1.5);
  EXPECT_FALSE(f.IsActive());
  EXPECT_FALSE(completed);
}
