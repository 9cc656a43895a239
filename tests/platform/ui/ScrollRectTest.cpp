/*
 * Drags a 900-wide content strip inside a 300-wide view and checks where it stops and what
 * position it reports. A button under the first press must stay unclicked, because the drag takes
 * the pointer over. Pointer events take effect in the next step, while setting the normalized
 * position moves the content at once.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

TEST(ScrollRectTest, DragsContentWithinTheViewport) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  auto* view = MakeWidget("scrollView", canvas, {0, 0}, {300, 200});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetVertical(false);
  auto* content =
      Place(RectTransform::Create("content", view->rectTransform()), {0, 0}, {900, 200});
  scroll->SetContent(content);
  auto* cell = MakeWidget("Item_0", content, {10, 10}, {100, 100});
  int clicks = 0;
  cell->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  std::vector<float> reported;
  scroll->onValueChanged.AddListener([&](glm::vec2 p) { reported.push_back(p.x); });
  auto step = [&] { engine.Step(1 / 60.0f); };

  Input::PointerDown({50, 50});  // on the cell: a drag still goes to the scroll view
  step();
  Input::PointerMove({-250, 80});
  step();
  Input::PointerUp({-250, 80});
  step();
  EXPECT_EQ(clicks, 0);
  // The travel is 900 - 300 = 600, so 300 to the left is 300/600 = 0.5; the 30 upwards is dropped.
  EXPECT_EQ(content->anchoredPosition(), glm::vec2(-300, 0));  // vertical locked
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-5);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 0.5f, 1e-5);

  Input::PointerDown({100, 50});
  step();
  Input::PointerMove({-2000, 50});  // past the right end: clamped
  Input::PointerUp({-2000, 50});
  step();
  EXPECT_EQ(content->anchoredPosition(), glm::vec2(-600, 0));
  scroll->SetNormalizedPosition({0.0f, 0.0f});
  EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 0));
  // A third of the travel of 600 is 200.
  scroll->SetNormalizedPosition({1.0f / 3.0f, 0.0f});
  EXPECT_NEAR(content->anchoredPosition().x, -200.0f, 1e-3);
}
