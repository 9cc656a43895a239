/*
 * Checks which widgets a point on the screen hits and in what order, front first. Tests build
 * canvases and widgets, flip switches and ask EventSystem::RaycastAll again; the answer changes at
 * once, without an engine step. The pointer-over-UI query does need a step, because it follows the
 * pointer events given to Input. The last test compares the ray cast with a plain walk over the
 * collected elements, on a grid of points and in many switched states.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

using namespace engine;
using namespace uitest;

namespace {

// An empty string means no hit, so a test can expect nothing in the same way as it expects a name.
std::string TopName(glm::vec2 p) {
  auto hits = EventSystem::RaycastAll(p);
  return hits.empty() ? "" : hits.front().gameObject->name();
}

std::vector<std::string> Names(glm::vec2 p) {
  std::vector<std::string> out;
  for (auto& h : EventSystem::RaycastAll(p)) out.push_back(h.gameObject->name());
  return out;
}

}  // namespace

TEST(UiRaycast, TopMostFirstBySortOrderThenHierarchy) {
  Engine engine;
  Canvas* popups = MakeCanvas("Popups", 10);  // made first, sorts above
  Canvas* screens = MakeCanvas("Screens", 0);
  MakeWidget("lobby", screens, {0, 0}, {1080, 1920});
  MakeWidget("shop", screens, {0, 0}, {1080, 1920});
  MakeWidget("dialog", popups, {100, 100}, {200, 200});
  // The sort order decides between canvases, so the dialog wins although its canvas was made
  // first; within one canvas the later sibling is in front.
  EXPECT_EQ(Names({150, 150}), (std::vector<std::string>{"dialog", "shop", "lobby"}));
  EXPECT_EQ(TopName({500, 500}), "shop");

  // Moving a screen to the end of its parent's children brings it to the front.
  GameObject::Find("lobby")->transform()->SetAsLastSibling();
  EXPECT_EQ(TopName({500, 500}), "lobby");

  // A nested canvas with its own order sorts among the roots.
  auto* overlay = MakeWidget("toast", screens, {400, 400}, {200, 200});
  auto* nested = overlay->gameObject()->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  // Above the popups' 10. The order holds for the children too, so toastText comes to the front
  // along with its parent.
  nested->SetSortingOrder(20);
  MakeWidget("toastText", overlay, {0, 0}, {50, 50});
  MakeWidget("banner", screens, {400, 400}, {100, 100});  // after the toast in the hierarchy
  EXPECT_EQ(Names({410, 410}),
            (std::vector<std::string>{"toastText", "toast", "banner", "lobby", "shop"}));
  // The order of 20 no longer counts, so the toast falls back to its place in the hierarchy,
  // behind the later banner.
  nested->SetOverrideSorting(false);
  EXPECT_EQ(Names({410, 410}),
            (std::vector<std::string>{"banner", "toastText", "toast", "lobby", "shop"}));
}

TEST(UiRaycast, WhatLetsThePointerThrough) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  MakeWidget("back", canvas, {0, 0}, {1080, 1920});
  auto* front = MakeWidget("front", canvas, {0, 0}, {500, 500});
  auto* group = front->gameObject()->AddComponent<CanvasGroup>();

  // The cases share one scene, so each has to undo its switch or it would change the answers of
  // those after it.
  struct Case {
    const char* name;
    std::function<void()> apply;
    std::function<void()> undo;
    std::string top;
  };
  // The last two cases switch the canvas that also carries back, so they expect no hit at all.
  Case cases[] = {
      {"plain", [] {}, [] {}, "front"},
      {"raycastTarget off", [&] { front->SetRaycastTarget(false); },
       [&] { front->SetRaycastTarget(true); }, "back"},
      {"inactive", [&] { front->gameObject()->SetActive(false); },
       [&] { front->gameObject()->SetActive(true); }, "back"},
      {"graphic disabled", [&] { front->SetEnabled(false); }, [&] { front->SetEnabled(true); },
       "back"},
      {"group lets rays through", [&] { group->SetBlocksRaycasts(false); },
       [&] { group->SetBlocksRaycasts(true); }, "back"},
      {"non-interactable group still blocks", [&] { group->SetInteractable(false); },
       [&] { group->SetInteractable(true); }, "front"},
      {"transparent still blocks", [&] { group->SetAlpha(0); }, [&] { group->SetAlpha(1); },
       "front"},
      {"canvas disabled", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); },
       ""},
      {"canvas takes no rays", [&] { canvas->SetRaycastEnabled(false); },
       [&] { canvas->SetRaycastEnabled(true); }, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    EXPECT_EQ(TopName({100, 100}), c.top);
    c.undo();
  }
  // Outside front's 500 by 500; it also shows that the undo steps brought the canvas back.
  EXPECT_EQ(TopName({700, 700}), "back");
  // Just left of the screen, where even the full-screen widget has ended.
  EXPECT_EQ(TopName({-1, 700}), "");
}

TEST(UiRaycast, NestedGroupsAndMasks) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  MakeWidget("back", canvas, {0, 0}, {1080, 1920});
  auto* panel = MakeWidget("panel", canvas, {100, 100}, {300, 300});
  auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
  auto* cell = MakeWidget("cell", panel, {250, 250}, {200, 200});  // sticks out of the panel
  auto* inner = cell->gameObject()->AddComponent<CanvasGroup>();

  outer->SetBlocksRaycasts(false);
  // The point lies in both the panel (100 to 400) and the cell (350 to 550). The outer group lets
  // rays through for its descendants too, so both are skipped.
  EXPECT_EQ(TopName({360, 360}), "back");
  // Cuts the cell off from the outer group, so it is hit although the panel around it is not.
  inner->SetIgnoreParentGroups(true);
  EXPECT_EQ(TopName({360, 360}), "cell");
  inner->SetIgnoreParentGroups(false);
  // Blocks again, so that below only the mask can let a point through.
  outer->SetBlocksRaycasts(true);

  panel->gameObject()->AddComponent<RectMask2D>();
  EXPECT_EQ(TopName({380, 380}), "cell");  // inside the panel
  EXPECT_EQ(TopName({450, 450}), "back");  // the part of the cell clipped away
}

TEST(UiRaycast, PointerOverUiFollowsThePointer) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  // The label is given no text and still counts as a target for the pointer.
  MakeWidget<Text>("label", canvas, {0, 0}, {200, 100});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());  // no pointer seen yet
  Input::PointerMove({50, 50});
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  Input::PointerMove({500, 500});
  engine.Step(1 / 60.0f);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// The ray cast walks the canvases on its own, skipping what cannot be hit; it must find exactly
// what the drawn elements give when each is asked the questions one by one.
TEST(UiRaycast, PrunedWalkMatchesTheDrawnElements) {
  Engine engine;
  auto reference = [](glm::vec2 p) {
    auto canvasesTakeRays = [](const Graphic* g) {
      // Climbs through all ancestors, since a canvas that takes no rays also shuts out what is
      // nested deeper. A disabled canvas has no say here, which the case "nested canvas disabled,
      // taking no rays" exercises.
      for (const Transform* t = g->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>();
            c && c->enabled() && !c->raycastEnabled())
          return false;
      return true;
    };
    std::vector<std::string> out;
    // Collected in drawing order, back to front, so the reverse walk puts the front-most first as
    // RaycastAll does.
    auto elements = CollectUiElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
      if (it->graphic->raycastTarget() && it->Contains(p) &&
          CanvasGroup::AllowsRaycasts(it->graphic->gameObject()) && canvasesTakeRays(it->graphic))
        out.push_back(it->graphic->gameObject()->name());
    return out;
  };

  // Groups above the root canvas count too.
  auto* holder = GameObject::Create("holder");
  auto* above = holder->AddComponent<CanvasGroup>();
  Canvas* canvas = MakeCanvas("Canvas");
  canvas->transform()->SetParent(holder->transform());
  Canvas* popups = MakeCanvas("Popups", 5);
  MakeWidget("back", canvas, {0, 0}, {1080, 1920});
  auto* panel = MakeWidget("panel", canvas, {100, 100}, {400, 400});
  auto* panelGroup = panel->gameObject()->AddComponent<CanvasGroup>();
  auto* mask = panel->gameObject()->AddComponent<Mask>();
  auto* cell = MakeWidget("cell", panel, {300, 300}, {300, 300});  // half clipped away
  auto* deep = MakeWidget("deep", cell, {10, 10}, {50, 50});
  auto* deepGroup = deep->gameObject()->AddComponent<CanvasGroup>();
  auto* nested = MakeWidget("nested", canvas, {600, 600}, {300, 300});
  auto* nestedCanvas = nested->gameObject()->AddComponent<Canvas>();
  MakeWidget<Text>("nestedLabel", nested, {0, 0}, {100, 100});
  auto* dialog = MakeWidget("dialog", popups, {50, 50}, {700, 700});

  // Restores each switch that a case flips, so that cases do not build on each other. A case that
  // touches a new switch needs a line here, or its effect leaks into those after it.
  auto reset = [&] {
    above->SetBlocksRaycasts(true);
    panelGroup->SetBlocksRaycasts(true);
    deepGroup->SetIgnoreParentGroups(false);
    mask->SetShowMaskGraphic(true);
    mask->SetEnabled(true);
    nestedCanvas->SetOverrideSorting(false);
    nestedCanvas->SetRaycastEnabled(true);
    nestedCanvas->SetEnabled(true);
    dialog->SetRaycastTarget(true);
    popups->SetRaycastEnabled(true);
    cell->gameObject()->SetActive(true);
  };
  struct Case {
    const char* name;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"plain", [] {}},
      {"group above the root lets rays through", [&] { above->SetBlocksRaycasts(false); }},
      {"panel group lets rays through", [&] { panelGroup->SetBlocksRaycasts(false); }},
      {"deep group ignores the panel's letting rays through",
       [&] {
         panelGroup->SetBlocksRaycasts(false);
         deepGroup->SetIgnoreParentGroups(true);
       }},
      {"mask graphic hidden", [&] { mask->SetShowMaskGraphic(false); }},
      {"mask off", [&] { mask->SetEnabled(false); }},
      {"nested canvas sorts on its own", [&] { nestedCanvas->SetOverrideSorting(true); }},
      {"nested canvas takes no rays", [&] { nestedCanvas->SetRaycastEnabled(false); }},
      {"sorting nested canvas takes no rays",
       [&] {
         nestedCanvas->SetOverrideSorting(true);
         nestedCanvas->SetRaycastEnabled(false);
       }},
      {"nested canvas disabled, taking no rays",
       [&] {
         nestedCanvas->SetRaycastEnabled(false);
         nestedCanvas->SetEnabled(false);
       }},
      {"dialog takes no rays", [&] { dialog->SetRaycastTarget(false); }},
      {"popups take no rays", [&] { popups->SetRaycastEnabled(false); }},
      {"cell inactive", [&] { cell->gameObject()->SetActive(false); }},
  };
  // A fixed answer comes first, because the comparison alone would also pass if both sides found
  // nothing.
  EXPECT_EQ(Names({420, 420}),
            (std::vector<std::string>{"dialog", "deep", "cell", "panel", "back"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    c.apply();
    // Starting at 25 in steps of 50 keeps the points off the widgets' edges, which lie on
    // multiples of 10. There are 22 columns by 24 rows, 528 points a case, and (425, 425) is the
    // one that lands in the small deep widget.
    for (float x = 25; x < 1080; x += 50)
      for (float y = 25; y < 1200; y += 50) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        // Leaves the test at the first mismatch instead of repeating it for hundreds of points;
        // the two traces name the case and the point.
        ASSERT_EQ(Names({x, y}), reference({x, y}));
      }
  }
}
