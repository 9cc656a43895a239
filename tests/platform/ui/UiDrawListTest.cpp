/*
 * Checks the triangles that images are cut into, the draw list gathered from the canvases, and the
 * split of tagged text into runs. The geometry tests work in a unit square and need no engine; the
 * draw list tests build widgets, call UiDrawList::Build and look items up by name. A built list is
 * a snapshot, so a test that changes a widget builds again. Button colours also need an engine
 * step first, to handle the pointer events.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

using namespace engine;
using namespace uitest;

namespace {

// The cross products tell on which side of each edge the point lies. It is inside unless two of
// them disagree in sign, so either winding works and a point on an edge counts as covered. An
// empty list covers nothing.
bool Covers(const std::vector<UiVertex>& tris, glm::vec2 p) {
  auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    glm::vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
    float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// Keeps the drawing order, back to front, so one comparison checks order and omissions together.
std::vector<std::string> Names(const UiDrawList& list) {
  std::vector<std::string> out;
  for (auto& i : list.items()) out.push_back(i.name);
  return out;
}

}  // namespace

TEST(UiGeometryTest, FilledImages) {
  using M = Image::FillMethod;
  struct Case {
    const char* name;
    M method;
    int origin;
    float amount;
    bool clockwise;
    float area;
    glm::vec2 in, out;
  };
  // Shapes lie in the unit square, so the area is the filled share and (2, 2) is outside. Radial
  // amounts are shares of the angle, which match the area at the symmetric sweeps used here; 0.1
  // of a full circle would sweep 36 degrees but cover about 0.09. One eighth clockwise from the
  // top is the triangle (0.5, 0.5), (0.5, 1), (1, 1), with (0.6, 0.9) inside and (0.9, 0.6) below
  // its diagonal.
  const Case cases[] = {
      {"horizontal from left", M::Horizontal, 0, 0.3f, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {"horizontal from right", M::Horizontal, 1, 0.3f, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {"vertical from top", M::Vertical, 1, 0.5f, true, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
      {"radial 360 from top, quarter",
       M::Radial360,
       2,
       0.25f,
       true,
       0.25f,
       {0.75f, 0.75f},
       {0.25f, 0.75f}},
      {"radial 360 from top, eighth",
       M::Radial360,
       2,
       0.125f,
       true,
       0.125f,
       {0.6f, 0.9f},
       {0.9f, 0.6f}},
      {"radial 360 from bottom ccw",
       M::Radial360,
       0,
       0.25f,
       false,
       0.25f,
       {0.75f, 0.25f},
       {0.25f, 0.25f}},
      {"radial 360 three quarters",
       M::Radial360,
       0,
       0.75f,
       true,
       0.75f,
       {0.25f, 0.75f},
       {0.75f, 0.25f}},
      {"radial 360 full", M::Radial360, 0, 1.0f, true, 1.0f, {0.99f, 0.01f}, {2, 2}},
      {"radial 180 bottom cw", M::Radial180, 0, 0.5f, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {"radial 180 bottom ccw", M::Radial180, 0, 0.5f, false, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {"radial 90 bottom-left half", M::Radial90, 0, 0.5f, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
      {"nothing filled", M::Radial360, 0, 0.0f, true, 0.0f, {2, 2}, {0.5f, 0.5f}},
      {"overfilled clamps", M::Horizontal, 0, 7.0f, true, 1.0f, {0.99f, 0.5f}, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tris = UiGeometry::Filled(c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(UiGeometry::Area(tris), c.area, 1e-4);
    if (c.area > 0) {
      EXPECT_TRUE(Covers(tris, c.in));
    }
    EXPECT_FALSE(Covers(tris, c.out));
  }
}

TEST(UiGeometryTest, SlicesAndAspect) {
  // 10-pixel borders of a 40×40 sprite on a 100×50 rectangle.
  auto nine = UiGeometry::Sliced({10, 10, 10, 10}, {40, 40}, {100, 50}, true);
  EXPECT_EQ(nine.size(), 9u * 6u);
  EXPECT_NEAR(UiGeometry::Area(nine), 1.0f, 1e-5);
  EXPECT_EQ(nine[0].position, glm::vec2(0, 0));
  EXPECT_EQ(nine[2].position, glm::vec2(0.1f, 0.2f));  // first cell: 10/100 by 10/50
  // Texture coordinates are fractions of the sprite, 10/40, while positions are fractions of the
  // rectangle.
  EXPECT_EQ(nine[2].uv, glm::vec2(0.25f, 0.25f));
  // The last argument decides whether the centre cell is drawn.
  EXPECT_EQ(UiGeometry::Sliced({10, 10, 10, 10}, {40, 40}, {100, 50}, false).size(), 8u * 6u);
  // Borders wider than the rectangle shrink to fit.
  auto tight = UiGeometry::Sliced({30, 0, 30, 0}, {80, 10}, {30, 10}, true);
  // The borders ask for 60 across a width of 30; an area of 1 means the shrunken cells still add
  // up to the rectangle.
  EXPECT_NEAR(UiGeometry::Area(tight), 1.0f, 1e-5);

  // A 100 by 50 sprite in a square fills the width and half the height; the pivot's 0.5 splits the
  // spare half, leaving 0.25 below.
  EXPECT_EQ(UiGeometry::PreserveAspect({100, 50}, {100, 100}, {0.5f, 0.5f}),
            (Rect{0, 0.25f, 1, 0.5f}));
  EXPECT_EQ(UiGeometry::PreserveAspect({50, 100}, {100, 100}, {0, 0}), (Rect{0, 0, 0.5f, 1}));
}

TEST(UiDrawListTest, OrderColoursAndWhatIsLeftOut) {
  Engine engine;
  // Made first but sorted above, so its icon must come last in the list.
  Canvas* top = MakeCanvas("Top", 5);
  Canvas* base = MakeCanvas("Base", 0);
  auto* bg = MakeWidget("bg", base, {0, 0}, {1080, 1920});
  bg->SetColor({1, 0, 0, 1});
  auto* panel = MakeWidget("panel", base, {100, 100}, {400, 400});
  panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* label = MakeWidget<Text>("label", panel, {10, 10}, {200, 50});
  label->SetText("收集 100");
  label->SetFontSize(48);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // The empty text, the zero alpha and the zero fill each leave nothing to draw, so these three
  // may not appear in the list.
  MakeWidget<Text>("emptyLabel", panel, {0, 0}, {10, 10});
  MakeWidget("invisible", panel, {0, 0}, {10, 10})->SetAlpha(0);
  auto* ring = MakeWidget("ring", panel, {0, 0}, {10, 10});
  ring->SetType(Image::Type::Filled);
  ring->SetFillAmount(0);
  auto* icon = MakeWidget<RawImage>("icon", top, {0, 0}, {64, 64});
  icon->SetTextureId(42);

  UiDrawList list = UiDrawList::Build();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"bg", "panel", "label", "icon"}));
  const UiDrawItem* l = list.Find("label");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->kind, Graphic::Kind::Text);
  EXPECT_EQ(l->text, "收集 100");
  EXPECT_EQ(l->fontSize, 48);
  EXPECT_EQ(l->alignment, TextAnchor::MiddleCenter);
  EXPECT_NEAR(l->color.a, 0.25f, 1e-6);  // nested groups multiply
  EXPECT_EQ(l->bounds, (Rect{110, 110, 200, 50}));
  EXPECT_EQ(list.Find("icon")->textureId, 42u);
  ring->SetFillAmount(0.5f);
  EXPECT_TRUE(UiDrawList::Build().Find("ring"));
  label->SetColor({0, 0, 0, 255});  // an alpha tween aimed at 255 shows fully opaque
  // Alpha is limited to 1 before the two groups take it to 0.25; unlimited it would be 63.75.
  EXPECT_NEAR(UiDrawList::Build().Find("label")->color.a, 0.25f, 1e-6);
}

TEST(UiDrawListTest, ButtonTintAndClipping) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* img = MakeWidget("play", canvas, {0, 0}, {200, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  Input::SetWorldPicker([](glm::vec2) { return nullptr; });
  Input::PointerDown({50, 50});
  engine.Step(1 / 60.0f);
  EXPECT_NEAR(UiDrawList::Build().Find("play")->color.r, 200 / 255.0f, 1e-5);
  Input::PointerUp({50, 50});
  button->SetInteractable(false);
  engine.Step(1 / 60.0f);
  EXPECT_NEAR(UiDrawList::Build().Find("play")->color.a, 0.5f, 1e-5);

  auto* view = MakeWidget("view", canvas, {500, 500}, {300, 300});
  view->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  // Reaches from 750 to 850 across the view's edge at 800, so it is kept and clipped; the next one
  // starts at 900 and is dropped whole.
  MakeWidget("inside", view, {250, 250}, {100, 100});
  MakeWidget("outside", view, {400, 400}, {50, 50});
  UiDrawList list = UiDrawList::Build();
  EXPECT_FALSE(list.Find("view"));
  EXPECT_FALSE(list.Find("outside"));
  ASSERT_TRUE(list.Find("inside"));
  EXPECT_TRUE(list.Find("inside")->clipped);
  EXPECT_EQ(list.Find("inside")->clipRect, (Rect{500, 500, 300, 300}));
}

TEST(UiDrawListTest, TrianglesFollowRotationAndScale) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* wheel = RectTransform::Create("wheel", canvas->transform());
  wheel->SetSizeDelta({100, 100});
  wheel->transform()->SetLocalScale({2, 2, 1});
  wheel->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* img = wheel->gameObject()->AddComponent<Image>();
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillAmount(0.5f);
  UiDrawList list = UiDrawList::Build();
  const UiDrawItem* item = list.Find("wheel");
  ASSERT_TRUE(item);
  EXPECT_NEAR(item->rotation, 90.0f, 1e-3);
  EXPECT_NEAR(item->pixelScale, 2.0f, 1e-5);
  auto tris = item->Triangles();
  // Unlike those from Filled, these triangles are in screen pixels: 100 units at scale 2 make a
  // 200-pixel square, half of it filled. It spans y 860 to 1060, with the cut at 960.
  EXPECT_NEAR(UiGeometry::Area(tris), 200.0f * 200.0f * 0.5f, 1e-1);
  // The left half of the image, turned a quarter, is the bottom half on the screen.
  EXPECT_TRUE(Covers(tris, {540, 900}));
  EXPECT_FALSE(Covers(tris, {540, 1020}));
}

TEST(RichText, TagsSplitIntoRuns) {
  // An alpha below 1 shows which colours inherit it: six hex digits and named colours keep 0.5,
  // eight digits bring their own, 0x80 giving 128/255.
  glm::vec4 base{1, 1, 1, 0.5f};
  using R = Text::Run;
  struct Case {
    const char* text;
    std::vector<R> runs;
  };
  // An unclosed colour tag lasts to the end of the text. Unknown tags, stray closing tags and bad
  // colours stay as plain text, and a bad colour keeps its closing tag too.
  const Case cases[] = {
      {"plain", {R{"plain", base}}},
      {"a<color=#ff0000>b</color>c", {R{"a", base}, R{"b", {1, 0, 0, 0.5f}}, R{"c", base}}},
      {"<color=#00ff0080>x</color>", {R{"x", {0, 1, 0, 128 / 255.0f}}}},
      {"<b>bold <i>both</i></b>", {R{"bold ", base, true}, R{"both", base, true, true}}},
      {"<color=blue>x", {R{"x", {0, 0, 1, 0.5f}}}},
      {"1 < 2 </b> <size=3>", {R{"1 < 2 </b> <size=3>", base}}},
      {"<color=#zz0000>x</color>", {R{"<color=#zz0000>x</color>", base}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text::ParseRichText(c.text, base), c.runs);
  }
}
