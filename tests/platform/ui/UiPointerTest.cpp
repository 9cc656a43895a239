/*
 * Sends simulated pointer events through a running engine and checks who receives them: a button,
 * a drag handler or an object in the world. Events queue up through static Input calls and take
 * effect when the engine steps, after which the tests read counters and selection states. The UI
 * gets the first claim on a press, and the world picker is asked only when no widget is under the
 * pointer. A world object that took the press keeps it until release, while a button can lose its
 * click to a drag. One test calls Button::Press directly and needs no step.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScreenCovers.h"

using namespace engine;
using namespace uitest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Reads the position from Input inside the callback, so it holds what a component would see during
// the drag, not merely what the test sent.
struct MouseRecorder : Component {
  int down = 0, drag = 0, up = 0;
  std::vector<glm::vec3> dragPositions;
  void OnMouseDown() override { ++down; }
  void OnMouseDrag() override {
    ++drag;
    dragPositions.push_back(Input::mousePosition());
  }
  void OnMouseUp() override { ++up; }
};

struct DragRecorder : Component, IDragHandler {
  int begin = 0, drags = 0, end = 0;
  void OnBeginDrag(PointerEventData&) override { ++begin; }
  void OnDrag(PointerEventData&) override { ++drags; }
  void OnEndDrag(PointerEventData&) override { ++end; }
};

// Two buttons side by side: A at x 0..200, B at x 300..500, both y 0..100.
struct TwoButtons {
  // Members are initialised in declaration order, so the engine has to stay first: the canvas and
  // buttons below are created inside it, and it is destroyed after them.
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas");
  Button* a = AddButton("A", {0, 0});
  Button* b = AddButton("B", {300, 0});
  int clicksA = 0, clicksB = 0, worldPicks = 0;

  TwoButtons() {
    // The listeners and the picker capture `this`, so a fixture must stay where it was built and
    // not be copied.
    a->onClick.AddListener([this] { ++clicksA; });
    b->onClick.AddListener([this] { ++clicksB; });
    // Hits nothing on purpose: the count alone tells whether a press got past the UI to the world.
    Input::SetWorldPicker([this](glm::vec2) {
      ++worldPicks;
      return nullptr;
    });
  }
  Button* AddButton(const std::string& name, glm::vec2 pos) {
    // The image gives the button its 200 by 100 area for the pointer to hit; the button sits on
    // the same object.
    auto* img = MakeWidget(name, canvas, pos, {200, 100});
    return img->gameObject()->AddComponent<Button>();
  }
  void Frame() { engine.Step(kFrame); }
};

}  // namespace

TEST(ButtonClick, OnlyOnReleaseOverTheButtonPressed) {
  struct Case {
    const char* name;
    std::function<void(TwoButtons&)> script;
    int clicksA, clicksB, worldPicks;
  };
  const glm::vec2 overA{100, 50}, overB{400, 50}, nowhere{700, 50};
  const Case cases[] = {
      {"press and release on A",
       [&](TwoButtons& t) {
         Input::PointerDown(overA);
         t.Frame();
         EXPECT_EQ(t.clicksA, 0);  // nothing until release
         Input::PointerUp(overA);
         t.Frame();
       },
       1, 0, 0},
      {"released over B",
       [&](TwoButtons& t) {
         Input::PointerDown(overA);
         t.Frame();
         // The pointer is already over B when it is released, yet B gets no click because the
         // press began on A.
         Input::PointerMove(overB);
         Input::PointerUp(overB);
         t.Frame();
       },
       0, 0, 0},
      {"left and came back",
       [&](TwoButtons& t) {
         Input::PointerDown(overA);
         t.Frame();
         // Leaving A with the pointer held does not end the press, so coming back before the
         // release still clicks.
         Input::PointerMove(nowhere);
         t.Frame();
         Input::PointerMove(overA);
         t.Frame();
         Input::PointerUp(overA);
         t.Frame();
       },
       1, 0, 0},
      {"pressed outside, released on A",
       [&](TwoButtons& t) {
         // x 700 lies past B's right edge at 500, so the world is asked once; the release over A
         // asks nobody again.
         Input::PointerDown(nowhere);
         t.Frame();
         Input::PointerUp(overA);
         t.Frame();
       },
       0, 0, 1},
      {"not interactable: no click, pointer still the UI's",
       [&](TwoButtons& t) {
         // Zero world picks is the point here: a disabled button still blocks the pointer instead
         // of letting the press fall through to the world.
         t.a->SetInteractable(false);
         Input::PointerDown(overA);
         Input::PointerUp(overA);
         t.Frame();
       },
       0, 0, 0},
      {"group not interactable",
       [&](TwoButtons& t) {
         // The group sits on the canvas, so B is switched off by an ancestor while its own flag
         // stays on.
         t.canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
         Input::PointerDown(overB);
         Input::PointerUp(overB);
         t.Frame();
       },
       0, 0, 0},
      {"made non-interactable while held",
       [&](TwoButtons& t) {
         Input::PointerDown(overA);
         t.Frame();
         // The press was valid when it began, so this shows that interactability counts at the
         // release too.
         t.a->SetInteractable(false);
         Input::PointerUp(overA);
         t.Frame();
       },
       0, 0, 0},
      {"two taps in one frame",
       [&](TwoButtons& t) {
         // All four events reach a single step and must be handled in order; keeping just the
         // latest pointer state would lose the click on A.
         Input::PointerDown(overA);
         Input::PointerUp(overA);
         Input::PointerDown(overB);
         Input::PointerUp(overB);
         t.Frame();
       },
       1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine and zeroed counters for each case, so a disabled button or added group cannot
    // leak into the next.
    TwoButtons t;
    c.script(t);
    EXPECT_EQ(t.clicksA, c.clicksA);
    EXPECT_EQ(t.clicksB, c.clicksB);
    EXPECT_EQ(t.worldPicks, c.worldPicks);
  }
}

TEST(ButtonClick, StateFollowsThePointer) {
  TwoButtons t;
  EXPECT_EQ(t.a->currentSelectionState(), SelectionState::Normal);
  Input::PointerMove({100, 50});
  t.Frame();
  EXPECT_EQ(t.a->currentSelectionState(), SelectionState::Highlighted);
  Input::PointerDown({100, 50});
  t.Frame();
  EXPECT_EQ(t.a->currentSelectionState(), SelectionState::Pressed);
  // Still held, but off the button: the look drops to Normal although the press has not ended.
  Input::PointerMove({700, 50});
  t.Frame();
  EXPECT_EQ(t.a->currentSelectionState(), SelectionState::Normal);
  Input::PointerUp({700, 50});
  t.Frame();
  // No frame follows: the state is Disabled as soon as the flag changes.
  t.b->SetInteractable(false);
  EXPECT_EQ(t.b->currentSelectionState(), SelectionState::Disabled);
}

// Press(&why) reports success and, on refusal, a reason naming the button and the obstacle. Each
// setup changes one thing, so the exact text shows which check refused.
TEST(ButtonClick, ProgrammaticPressRefusesWhatAPersonCouldNotTap) {
  struct Case {
    const char* name;
    std::function<void(TwoButtons&)> setup;
    bool pressed;
    std::string why;
  };
  const Case cases[] = {
      {"plain", [](TwoButtons&) {}, true, ""},
      {"hidden", [](TwoButtons& t) { t.canvas->gameObject()->SetActive(false); }, false,
       "button 'A' is hidden"},
      {"not interactable", [](TwoButtons& t) { t.a->SetInteractable(false); }, false,
       "button 'A' is not interactable"},
      {"group not interactable",
       [](TwoButtons& t) {
         t.a->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
       },
       false, "button 'A' is in a canvas group that is not interactable"},
      {"group lets rays through",
       [](TwoButtons& t) {
         t.canvas->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
       },
       false, "button 'A' is in a canvas group that lets the pointer through"},
      {"covered by a popup",
       [](TwoButtons& t) {
         // Created after A under the same canvas, it lies on top of it, and its 1080 by 1920 size
         // covers the whole reference screen.
         MakeWidget("WaitingCanvas", t.canvas, {0, 0}, {1080, 1920});
       },
       false, "button 'A' is covered by 'WaitingCanvas'"},
      {"under a banner along the bottom",
       [](TwoButtons&) {
         // Cover rectangles measure y from the top, widgets from the bottom. On a 1920 high screen
         // A's 0..100 becomes 1820..1920, inside the banner's 1750..1920.
         Engine::Current().System<ScreenCovers>().Set(
             "ads", {{"the banner ad", {0.0f, 1750.0f}, {1080.0f, 1920.0f}}});
       },
       false, "button 'A' is covered by the banner ad"},
      {"a banner at the top leaves it",
       [](TwoButtons&) {
         // From the top, 0..170 is 1750..1920 in widget coordinates, far above A.
         Engine::Current().System<ScreenCovers>().Set(
             "ads", {{"the banner ad", {0.0f, 0.0f}, {1080.0f, 170.0f}}});
       },
       true, ""},
      {"label on top is part of it",
       [](TwoButtons& t) {
         // Covers A completely like the popup does, but as a child of the button it does not count
         // as an obstacle.
         MakeWidget("label", t.a, {0, 0}, {200, 100});
       },
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoButtons t;
    c.setup(t);
    std::string why;
    EXPECT_EQ(t.a->Press(&why), c.pressed);
    EXPECT_EQ(why, c.why);
    // Checked without a frame in between, so the click must run inside Press itself.
    EXPECT_EQ(t.clicksA, c.pressed ? 1 : 0);
    EXPECT_EQ(t.a->currentSelectionState() == SelectionState::Pressed, false);
  }
}

TEST(ButtonClick, DragTakenByAScrollViewCancelsTheClick) {
  TwoButtons t;
  // The recorder sits on the canvas, an ancestor of A, so a drag that starts on the button has to
  // find its handler further up.
  auto* list = t.canvas->gameObject()->AddComponent<DragRecorder>();
  Input::PointerDown({100, 50});
  t.Frame();
  Input::PointerMove({105, 50});  // under the drag threshold
  Input::PointerUp({105, 50});
  t.Frame();
  EXPECT_EQ(t.clicksA, 1);
  EXPECT_EQ(list->begin, 0);

  Input::PointerDown({100, 50});
  t.Frame();
  // 50 pixels is past the threshold: the canvas gets the begin and a first drag in this one frame.
  Input::PointerMove({150, 50});
  t.Frame();
  // x 150 is still within A's 0..200, hence Highlighted and not Normal.
  EXPECT_EQ(t.a->currentSelectionState(), SelectionState::Highlighted);  // press cancelled
  Input::PointerMove({160, 50});
  Input::PointerUp({160, 50});
  t.Frame();
  EXPECT_EQ(t.clicksA, 1);
  EXPECT_EQ(list->begin, 1);
  // One for the move to 150 and one for the move to 160, which is delivered although the release
  // comes in the same frame.
  EXPECT_EQ(list->drags, 2);
  EXPECT_EQ(list->end, 1);
}

TEST(WorldPointer, PressDragEveryFrameAndReleaseGoToThePressedObject) {
  Engine engine;
  GameObject* hero = GameObject::Create("hero");
  auto* heroRec = hero->AddComponent<MouseRecorder>();
  auto* heroSecond = hero->AddComponent<MouseRecorder>();
  GameObject* floor = GameObject::Create("floor");
  auto* floorRec = floor->AddComponent<MouseRecorder>();
  // Left half of the screen is the hero, right half the floor.
  Input::SetWorldPicker([&](glm::vec2 p) { return p.x < 540 ? hero : floor; });

  Input::PointerDown({100, 100});
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(heroRec->down, 1);
  EXPECT_EQ(heroSecond->down, 1);  // every component of the object
  EXPECT_EQ(heroRec->drag, 0);     // not in the frame of the press

  engine.Step(kFrame);
  engine.Step(kFrame);  // held still: a drag every frame all the same
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(heroRec->drag, 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Removing one receiver in mid-press must not stop the other from getting its drags and release.
  Destroy(heroSecond);
  // The picker would now answer floor, but the hero was picked at the press and keeps the pointer.
  Input::PointerMove({900, 100});  // over the floor now
  engine.Step(kFrame);
  EXPECT_EQ(heroRec->drag, 3);
  EXPECT_EQ(heroRec->dragPositions.back(), glm::vec3(900, 100, 0));
  Input::PointerUp({900, 100});
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(heroRec->up, 1);
  // The release frame sends up without another drag, so the count stays at 3.
  EXPECT_EQ(heroRec->drag, 3);
  EXPECT_EQ(floorRec->down + floorRec->drag + floorRec->up, 0);
  // The ended touch and the button-up flag last exactly one frame.
  engine.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(WorldPointer, UiOverTheWorldTakesThePress) {
  Engine engine;
  GameObject* hero = GameObject::Create("hero");
  auto* rec = hero->AddComponent<MouseRecorder>();
  // Answers hero for every position, so a press that slipped past the UI would be counted wherever
  // it landed.
  Input::SetWorldPicker([&](glm::vec2) { return hero; });
  Canvas* canvas = MakeCanvas("Canvas");
  // Spans y 1800..1920: the press at 1850 hits it, the later one at 500 misses.
  MakeWidget("topBar", canvas, {0, 1800}, {1080, 120});

  Input::PointerDown({500, 1850});
  engine.Step(kFrame);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  // A held frame, in which a world press would have produced a drag.
  engine.Step(kFrame);
  Input::PointerUp({500, 1850});
  engine.Step(kFrame);
  EXPECT_EQ(rec->down + rec->drag + rec->up, 0);

  Input::PointerDown({500, 500});
  engine.Step(kFrame);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(rec->down, 1);
  EXPECT_EQ(Input::Current().worldPressed(), hero);
  hero->SetActive(false);  // switched off meanwhile: nothing more
  engine.Step(kFrame);
  Input::PointerUp({500, 500});
  engine.Step(kFrame);
  EXPECT_EQ(rec->drag, 0);
  EXPECT_EQ(rec->up, 0);
}
