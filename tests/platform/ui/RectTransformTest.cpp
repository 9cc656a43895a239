/*
 * Works out screen corners by hand from anchors, pivot, anchored position, size delta and offsets,
 * and compares them with what the layout returns. Each test starts an Engine before it makes a
 * canvas, builds a small tree under that canvas, then reads corners or sizes back. The literal
 * corners assume a screen of 1080 by 1920 with the origin at the bottom left and y growing
 * upwards, so another screen size would break them.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// Corner 0 is the bottom left and corner 2 the top right of an unrotated rectangle; the other two
// are not compared. After a turn, corner 0 is still the same local corner, so the rotation test
// reads it directly.
void ExpectCorners(const RectTransform* rt, glm::vec2 bl, glm::vec2 tr) {
  auto c = rt->GetWorldCorners();
  EXPECT_NEAR(c[0].x, bl.x, 1e-3);
  EXPECT_NEAR(c[0].y, bl.y, 1e-3);
  EXPECT_NEAR(c[2].x, tr.x, 1e-3);
  EXPECT_NEAR(c[2].y, tr.y, 1e-3);
}

}  // namespace

TEST(RectTransformLayout, AnchorsPivotAndOffsetsOnTheScreenCanvas) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 bl, tr;  // expected screen corners
  };
  // The size is parent * (anchorMax - anchorMin) + sizeDelta. For "stretch with insets" that is
  // 1080 - 40 = 1040 by 1920 - 60 = 1860, with the pivot at (540 - 10, 960 - 10) = (530, 950), so
  // the corners are (530 - 520, 950 - 930) = (10, 20) and (1050, 1880).
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {490, 910},
       {590, 1010}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {50, -60}, {200, 100}, {50, 1760}, {250, 1860}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
      {"stretch with insets",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-10, -10},
       {-40, -60},
       {10, 20},
       {1050, 1880}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-100, 150}, {50, 1750}, {1030, 1900}},
      {"right edge pivot",
       {1, 0.5f},
       {1, 0.5f},
       {1, 0},
       {-5, 0},
       {300, 40},
       {775, 960},
       {1075, 1000}},
  };
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = RectTransform::Create(c.name, canvas->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    ExpectCorners(rt, c.bl, c.tr);
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
  }
}

TEST(RectTransformLayout, OffsetsAndSizeAroundThePivot) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* rt = RectTransform::Create("panel", canvas->transform());
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({10, 20});
  // The maximum offset is measured from the top-right anchor, so an inset there is negative: 1080
  // - 30 = 1050 and 1920 - 40 = 1880.
  rt->SetOffsetMax({-30, -40});
  ExpectCorners(rt, {10, 20}, {1050, 1880});
  EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt->offsetMax(), glm::vec2(-30, -40));

  // Resizing around the pivot, as the UI helper does: d = new - old; min -= d*pivot, max +=
  // d*(1-pivot).
  rt->SetPivot({0.25f, 0.5f});
  // The rectangle is 1040 by 1860 here, so d is (-40, -60). The two offsets move apart by d*pivot
  // + d*(1-pivot) = d, which gives the new size for whatever pivot is set.
  glm::vec2 d = glm::vec2(1000, 1800) - rt->rect().size();
  rt->SetOffsetMin(rt->offsetMin() - d * rt->pivot());
  rt->SetOffsetMax(rt->offsetMax() + d * (glm::vec2(1) - rt->pivot()));
  EXPECT_EQ(rt->rect().size(), glm::vec2(1000, 1800));
}

TEST(RectTransformLayout, ChildrenStayAnchoredWhenTheParentResizes) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* panel = RectTransform::Create("panel", canvas->transform());
  panel->SetSizeDelta({400, 300});
  auto* closeButton = RectTransform::Create("close", panel);
  closeButton->SetAnchors({1, 1}, {1, 1});
  closeButton->SetPivot({1, 1});
  closeButton->SetSizeDelta({50, 50});
  closeButton->SetAnchoredPosition({-10, -10});
  auto* fill = RectTransform::Create("fill", panel);
  fill->Stretch();
  auto* label = RectTransform::Create("label", fill);
  label->SetAnchors({0, 0}, {0, 0});
  label->SetPivot({0, 0});
  label->SetSizeDelta({20, 20});
  label->SetAnchoredPosition({5, 5});

  // The 400 by 300 panel spans (340, 810) to (740, 1110), and the button's top-right corner sits
  // 10 in from the panel's.
  ExpectCorners(closeButton, {680, 1050}, {730, 1100});
  panel->SetSizeDelta({600, 500});  // grows around its centre pivot
  ExpectCorners(closeButton, {780, 1150}, {830, 1200});
  EXPECT_EQ(closeButton->anchoredPosition(), glm::vec2(-10, -10));
  ExpectCorners(fill, {240, 710}, {840, 1210});
  ExpectCorners(label, {245, 715}, {265, 735});  // grandchild follows the stretched child
}

TEST(RectTransformLayout, TransformScaleRotationAndMovesCount) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* wheel = RectTransform::Create("wheel", canvas->transform());
  wheel->SetSizeDelta({200, 100});
  wheel->transform()->SetLocalScale({2, 2, 1});
  ExpectCorners(wheel, {340, 860}, {740, 1060});
  // The corner was 200 left of the centre (540, 960) and 100 below it; a counter-clockwise quarter
  // turn makes that 100 right and 200 below, (640, 760).
  wheel->transform()->SetLocalEulerAngles({0, 0, 90});
  auto c = wheel->GetWorldCorners();  // bottom-left corner turned to the bottom-right
  EXPECT_NEAR(c[0].x, 640, 1e-3);
  EXPECT_NEAR(c[0].y, 760, 1e-3);

  // Moving the transform is moving the anchored position.
  auto* hand = RectTransform::Create("hand", canvas->transform());
  hand->transform()->SetLocalPosition({313, 0, 0});
  EXPECT_EQ(hand->anchoredPosition(), glm::vec2(313, 0));
  // World positions count from the screen's corner, anchored ones from the canvas centre at (540,
  // 960), because the anchors are centred.
  hand->transform()->SetPosition({100, 200, 0});
  EXPECT_EQ(hand->anchoredPosition(), glm::vec2(100 - 540, 200 - 960));
}

TEST(RectTransformLayout, ScaledCanvasMapsReferenceUnitsToPixels) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  canvas->SetUiScaleMode(ScaleMode::ConstantPixelSize);
  canvas->SetScaleFactor(2.0f);
  glm::vec2 screen = Canvas::ScreenSize();
  EXPECT_EQ(canvas->rectTransform()->rect().size(), screen / 2.0f);
  auto* corner = RectTransform::Create("corner", canvas->transform());
  Place(corner, {10, 20}, {100, 50});
  ExpectCorners(corner, {20, 40}, {220, 140});
  auto* stretched = RectTransform::Create("stretched", canvas->transform());
  stretched->Stretch();
  ExpectCorners(stretched, {0, 0}, screen);

  // A canvas under a scaled parent still lands on the screen.
  auto* holder = GameObject::Create("holder");
  holder->transform()->SetLocalScale({3, 3, 3});
  holder->transform()->SetPosition({7, 7, 7});
  Canvas* nestedRoot = MakeCanvas("Other");
  nestedRoot->transform()->SetParent(holder->transform());
  // The new parent brings a scale of 3 and a shift of 7; after the refresh neither may show in the
  // corners.
  nestedRoot->Refresh();
  ExpectCorners(nestedRoot->rectTransform(), {0, 0}, screen);
}

TEST(RectTransformLayout, NativeSizeCollapsesAnchors) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* rt = RectTransform::Create("icon", canvas->transform());
  rt->SetAnchors({0, 0}, {1, 1});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(Sprite("coin", {64, 32}));
  // Under stretched anchors a size delta of (64, 32) would be added to the canvas size, so the
  // anchors have to meet before the sprite's size can be the rectangle's.
  img->SetNativeSize();
  EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
  EXPECT_EQ(rt->rect().size(), glm::vec2(64, 32));
  img->SetSprite(Sprite("unsized"));
  rt->SetSizeDelta({10, 10});
  // A sprite with no size leaves the rectangle as it was.
  img->SetNativeSize();
  EXPECT_EQ(rt->rect().size(), glm::vec2(10, 10));
}

TEST(RectTransformLayout, WidgetsBuiltInsideATemplateHaveARectAtOnce) {
  Engine engine;
  engine.BeginConstruction();
  auto* canvasGo = GameObject::Create("Popup/PopupDialogCanvas");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  // No RectTransform is added by hand: adding the Canvas or the Text has to supply it even while
  // construction is held open.
  auto* text = GameObject::Create("text", canvasGo->transform())->AddComponent<Text>();
  text->rectTransform()->Stretch();  // before any Awake has run
  engine.EndConstruction();
  auto c = text->rectTransform()->GetWorldCorners();
  EXPECT_EQ(glm::vec2(c[2]), Canvas::ScreenSize());
  EXPECT_EQ(canvas->rectTransform(), canvasGo->GetComponent<RectTransform>());
}
