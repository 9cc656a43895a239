/*
 * Checks the step from UI widgets to draw commands: canvases are laid out with y running up, and
 * the painter emits geometry and text boxes with y running down. Each test builds a small canvas,
 * paints it into a fresh draw list and compares positions and colours. Button states come from
 * input, so a pointer change needs an Engine::Step before the next paint shows it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteNames.h"
#include "platform/sdl/UiCanvasPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

using namespace engine;

namespace {

// With anchors and pivot all at zero, pos is the widget's lower left corner measured from the
// parent's lower left corner, and size is its full extent. The expected numbers in the tests
// depend on this.
RectTransform* Widget(const char* name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
  auto* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.0f));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// Collects the current widgets anew on each call, so two calls can be compared as before and
// after. The 1920 is the screen height used to flip y.
DrawList Paint() {
  DrawList list;
  Painter p(list);
  UiCanvasPainter::Paint(UiDrawList::Build(), p, 1920);
  return list;
}

}  // namespace

TEST(UiCanvasPainter, ImagesFlipToTopDownAndLabelsKeepTheirBoxes) {
  Engine engine;
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* img = Widget("coin", canvas->transform(), {100, 1700}, {200, 100})
                  ->gameObject()
                  ->AddComponent<Image>();
  img->SetSprite(Sprite(sprites::kCoin, {128, 128}));
  auto* label = Widget("label", canvas->transform(), {300, 1700}, {400, 100})
                    ->gameObject()
                    ->AddComponent<Text>();
  label->SetText("<color=#ff0000>关卡</color> 3");
  label->SetFontSize(50);
  label->SetAlignment(TextAnchor::LowerRight);
  DrawList list = Paint();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture.sprite, sprites::kCoin);
  glm::vec2 mn(1e9f), mx(-1e9f);
  for (const DrawVertex& v : list.vertices)
    mn = glm::min(mn, v.position), mx = glm::max(mx, v.position);
  // The image covers y 1700 to 1800 from the bottom, so from the top it runs from 1920 - 1800 =
  // 120 to 1920 - 1700 = 220.
  EXPECT_EQ(mn, glm::vec2(100, 120));  // 1920 - 1800
  EXPECT_EQ(mx, glm::vec2(300, 220));
  ASSERT_EQ(list.texts.size(), 1u);
  const TextItem& t = list.texts[0];
  EXPECT_EQ(t.text, "关卡 3");  // tags gone, first run's colour
  // The tag supplies red, green and blue only; alpha still comes from the label's own colour.
  EXPECT_EQ(t.color, glm::vec4(1, 0, 0, label->color().a));
  EXPECT_EQ(t.position, glm::vec2(300, 120));
  EXPECT_EQ(t.size, glm::vec2(400, 100));
  EXPECT_EQ(t.align, TextAlign::Right);
  EXPECT_EQ(t.valign, TextVAlign::Bottom);
  EXPECT_FLOAT_EQ(t.pixelSize, 50);
}

TEST(UiCanvasPainter, PressedButtonsSinkAndDisabledOnesGreyTheirLabels) {
  Engine engine;
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* rt = Widget("btnPlay", canvas->transform(), {340, 200}, {400, 160});
  rt->gameObject()->AddComponent<Image>()->SetSprite(
      Sprite(sprites::kButtonGreen, {128, 128}, {48, 48, 48, 48}));
  auto* button = rt->gameObject()->AddComponent<Button>();
  auto* label =
      Widget("txt", rt->transform(), {0, 0}, {400, 160})->gameObject()->AddComponent<Text>();
  label->SetText("PLAY");
  label->SetColor({1, 1, 1, 1});
  engine.Step(1 / 60.0);

  DrawList idle = Paint();
  // This is the button's centre: 340 + 400 / 2 and 200 + 160 / 2.
  Input::PointerDown({540, 280});
  engine.Step(1 / 60.0);
  DrawList pressed = Paint();
  ASSERT_EQ(idle.vertices.size(), pressed.vertices.size());
  // Equal vertex counts let the two lists be compared index by index. Each vertex must sit 6 units
  // lower, and the label, a child of the button, must move by the same amount.
  for (size_t i = 0; i < idle.vertices.size(); ++i)
    EXPECT_FLOAT_EQ(pressed.vertices[i].position.y - idle.vertices[i].position.y, 6.0f);
  EXPECT_FLOAT_EQ(pressed.texts[0].position.y - idle.texts[0].position.y, 6.0f);
  Input::PointerUp({540, 280});
  // The release takes effect in this step; without it the checks below would still see a pressed
  // button.
  engine.Step(1 / 60.0);

  EXPECT_EQ(Paint().texts[0].color, glm::vec4(1, 1, 1, 1));
  button->SetInteractable(false);
  DrawList disabled = Paint();
  glm::vec4 grey = disabled.texts[0].color;
  // The label's own colour was set to opaque white, so the grey tone and lower alpha come from the
  // disabled button above it. Being disabled must not shift the label as a press does.
  EXPECT_NEAR(grey.r, grey.g, 0.05f);
  EXPECT_LT(grey.a, 1.0f);
  EXPECT_EQ(disabled.texts[0].position, idle.texts[0].position);
}
