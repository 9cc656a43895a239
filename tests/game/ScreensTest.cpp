/*
 * Drives the UI layer from the base screen class up to finished widgets. The first tests use the
 * bare Screens fixture, an engine and a root canvas, to pin down showing, closing, callbacks and
 * sibling order. The later ones mostly start a whole Game, change the player's profile or call a
 * dialog, then step the clock and read back texts, sprites, positions and scales. Timed effects
 * are sampled a little before or after their nominal end, so the checks do not hang on one exact
 * frame.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteNames.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "ui/LvlProgressAnimator.h"
#include "ui/UiTop.h"
#include "ui/framework/PopupDialogCanvas.h"
#include "ui/framework/UICanvas.h"
#include "ui/framework/UICanvasPopup.h"
#include "ui/framework/UiController.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/WaitingCanvas.h"
#include "util/UIUlti.h"

using gametest::Game;
using gametest::RecordJson;
using gametest::TestContent;

namespace {

// Length of one step in seconds, so nine frames make 0.15 s. The frame counts in the UiTop tests
// are chosen from this.
constexpr double kFrame = 1.0 / 60.0;

// A screen that records what its own Show sees.
struct ProbeScreen : UICanvas {
  std::vector<std::string> log;
  // The call is logged before it is passed on, so it is recorded even when the base class finds
  // nothing to do. The log therefore shows calls, not changes of state.
  void Show(bool shown, bool hideMain) override {
    log.push_back(shown ? "show" : "hide");
    UICanvas::Show(shown, hideMain);
  }
};

// The smallest set-up in which a screen can live. Members are initialised in the order they are
// declared: the engine has to exist before the canvas is made, and root is taken from the canvas.
struct Screens {
  engine::Engine engine;
  engine::Canvas* canvas = UiFactory::RootCanvas("UI", 0);
  engine::Transform* root = canvas->transform();

  template <class T = ProbeScreen>
  T* Add(const std::string& name) {
    return UiFactory::Screen<T>(root, name);
  }
  // Steps the engine n frames by hand, for work that is completed on a later frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
};

struct RewardStub {
  int id;
};
enum class TypeDialogRewardStub { Shop };

// Remembers how often Init ran and with which id, which shows whether an open call reached a popup
// that was already open. Init is a template, so it takes the small reward and type declared above.
struct RewardPopup : UICanvas {
  int inits = 0;
  int lastId = -1;
  template <class Reward, class Type>
  void Init(const Reward& reward, Type) {
    ++inits;
    lastId = reward.id;
  }
};

}  // namespace

TEST(UICanvas, OpenAndCloseFollowTheFlags) {
  struct Case {
    // With both flags set, disabling wins over destroying, and with neither set the screen is
    // still deactivated. Destruction therefore needs destroy on and disable off.
    const char* what;
    bool disable, destroy;
    bool activeAfterClose, aliveAfterClose;
  } cases[] = {
      {"deactivate (default)", true, false, false, true},
      {"destroy", false, true, false, false},
      {"both set: deactivated, not destroyed", true, true, false, true},
      {"neither: deactivated", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screens ui;
    ProbeScreen* screen = ui.Add("Screen");
    screen->isDisableWhenClosed = c.disable;
    screen->isDestroyWhenClosed = c.destroy;
    // A Ref turns false once its object is destroyed. The raw screen pointer could not tell, and
    // must not be used after the frame below in the destroy case.
    engine::Ref<engine::GameObject> object = screen->gameObject();
    EXPECT_FALSE(object->activeSelf());
    screen->Show(true, true);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_TRUE(object->activeSelf());
    screen->Show(false, true);
    // Read before the frame runs, because the destroy case may take the screen away during it.
    EXPECT_FALSE(screen->IsShow());
    ui.Frames(1);
    EXPECT_EQ(bool(object), c.aliveAfterClose);
    // In the destroy case the object is gone, and its state cannot be asked for.
    if (object) {
      EXPECT_EQ(object->activeSelf(), c.activeAfterClose);
    }
  }
}

TEST(UICanvas, CallbacksRunOncePerOpenOrCloseNewestFirst) {
  Screens ui;
  ProbeScreen* screen = ui.Add("Screen");
  std::vector<std::string> ran;
  // Callbacks form a stack, and each real opening takes off the newest one. The first opening runs
  // B, the reopening after the close runs A, and the last finds nothing left.
  screen->SetActionOpen([&] { ran.push_back("open A"); });
  screen->SetActionOpen([&] { ran.push_back("open B"); });
  screen->SetActionOpen(nullptr);  // ignored
  screen->SetActionClose([&] {
    // Runs before the screen's object goes away.
    ran.push_back(screen->gameObject()->activeSelf() ? "close (active)" : "close (inactive)");
  });

  screen->Show(true, true);
  screen->Show(true, true);  // already open: nothing runs
  screen->Show(false, true);
  screen->Show(false, true);  // already closed: nothing at all
  screen->Show(true, true);
  screen->Show(false, true);
  screen->Show(true, true);  // both stacks empty now
  // Six calls change the state, yet three entries are recorded: the close callback was used up by
  // the first close, so the second one adds nothing.
  EXPECT_EQ(ran, (std::vector<std::string>{"open B", "close (active)", "open A"}));
  EXPECT_TRUE(screen->actionOpen().empty());
  EXPECT_TRUE(screen->actionClose().empty());
}

// The front is the last sibling, index 2 of three. From A, B, Fixed, opening A gives B, Fixed, A;
// opening B gives Fixed, A, B; opening A again gives Fixed, B, A.
TEST(UICanvas, OpeningBringsTheScreenToTheFrontUnlessToldNotTo) {
  Screens ui;
  ProbeScreen* a = ui.Add("A");
  ProbeScreen* b = ui.Add("B");
  ProbeScreen* fixed = ui.Add("Fixed");
  fixed->isAutoSetSortingLayer = false;
  a->Show(true, true);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
  b->Show(true, true);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
  a->Show(true, true);  // a repeated open still brings it forward
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
  // Put first on purpose: if opening did move it, the index would change from 0 to 2 and the check
  // would catch it.
  fixed->transform()->SetAsFirstSibling();
  fixed->Show(true, true);
  EXPECT_EQ(fixed->transform()->GetSiblingIndex(), 0);
}

// Back has to go through the virtual Show, so that a screen's own override sees the close. The
// logged "hide" proves it, as it is written in the override alone.
TEST(UICanvas, BackRunsTheScreensOwnShow) {
  Screens ui;
  ProbeScreen* screen = ui.Add("Screen");
  screen->Show(true, true);
  screen->OnBackPressed();
  EXPECT_EQ(screen->log, (std::vector<std::string>{"show", "hide"}));
  EXPECT_FALSE(screen->IsShow());
}

TEST(UICanvasPopup, TappingTheBackgroundClosesItButNotThePanel) {
  Screens ui;
  // Between Begin and EndConstruction the popup is not yet awoken, which leaves time to set btnBG
  // before the popup looks at it.
  ui.engine.BeginConstruction();  // as a scene builder makes it: configured, then awoken
  auto* popup = ui.Add<UICanvasPopup>("Popup");
  popup->btnBG = UiFactory::Button(popup->transform(), "btnBG", "", UiLayout::Stretch());
  // Created after the background button, so it is a later sibling and lies over it. A tap in the
  // middle must stop at the panel and not reach the button beneath.
  UiFactory::Image(popup->transform(), "Panel", engine::sprites::kPanel,
                   UiLayout::At({0.5f, 0.5f}, {0, 0}, {800, 600}));
  ui.engine.EndConstruction();
  popup->Show(true, true);
  // Makes picking in the world find nothing, which leaves the UI as the one thing a tap can hit.
  engine::Input::SetWorldPicker([](glm::vec2) { return nullptr; });
  // Press and release at the same point make a click; the frame afterwards lets the input be
  // handled.
  auto tap = [&](glm::vec2 at) {
    engine::Input::PointerDown(at);
    engine::Input::PointerUp(at);
    ui.Frames(1);
  };
  tap({540, 960});  // on the panel
  EXPECT_TRUE(popup->IsShow());
  tap({100, 100});  // on the dimmed background
  EXPECT_FALSE(popup->IsShow());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST(UiController, ScreensRegisterByTypeAndTheRewardPopupIsNotReinitialisedWhileOpen) {
  Screens ui;
  auto* controller = ui.canvas->gameObject()->AddComponent<UiController>();
  auto* popup = controller->Register(ui.Add<RewardPopup>("RewardPopup"));
  EXPECT_EQ(controller->Get<RewardPopup>(), popup);
  EXPECT_EQ(controller->Get<ProbeScreen>(), nullptr);
  // Stops the test if the list is not exactly one long, since the next line reads element 0.
  ASSERT_EQ(controller->Screens().size(), 1u);
  EXPECT_EQ(controller->Screens()[0].name, TypeName<RewardPopup>());

  // The second call comes while the popup is open and must be dropped whole: inits stays 1 and
  // lastId stays 1, not 2. After a close, the third call initialises again with id 3.
  controller->OpenPopupReward<RewardPopup>(RewardStub{1}, TypeDialogRewardStub::Shop);
  controller->OpenPopupReward<RewardPopup>(RewardStub{2}, TypeDialogRewardStub::Shop);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(popup->inits, 1);
  EXPECT_EQ(popup->lastId, 1);
  popup->Show(false, true);
  controller->OpenPopupReward<RewardPopup>(RewardStub{3}, TypeDialogRewardStub::Shop);
  EXPECT_EQ(popup->inits, 2);
  EXPECT_EQ(popup->lastId, 3);

  // An unregistered screen is an error, not a crash.
  engine::Debug::ClearCaptured();
  controller->OpenLuckyWheel<ProbeScreen>();
  // Must hold before back() is called, which is undefined on an empty list.
  ASSERT_FALSE(engine::Debug::Captured().empty());
  EXPECT_EQ(engine::Debug::Captured().back().level, engine::LogLevel::Error);
}

TEST(UiTop, CountsTheCoinsToEachNewTotalAndPulsesTheCoin) {
  Game game;
  UiTop* top = game.gm().UiController()->Get<UiTop>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->TxtGold()->text(), "0");
  // Flying coins aim at the counter the bar registered with the framework.
  EXPECT_EQ(game.gm().UiController()->CounterPosition(TypeItem::Coin),
            std::optional(top->TxtGold()->transform()->position()));

  game.gm().Profile().AddGold(100, "test");
  // Four frames are about 0.07 s, still inside the coin's swell.
  game.Frames(4);
  EXPECT_GT(top->TransCoin()->localScale().x, 1.2f);  // the coin swells for 0.1 s
  game.Frames(5);                                     // 0.15 s into a 0.3 s count
  // The count is sampled halfway, where the text must lie strictly between the old and the new
  // total. The exact number is left open, as it depends on the easing and rounding.
  int mid = std::stoi(top->TxtGold()->text());
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 100);
  // Brings the total to 21 frames, or 0.35 s, just past the end of the count.
  game.Frames(12);
  EXPECT_EQ(top->TxtGold()->text(), "100");
  EXPECT_FLOAT_EQ(top->TransCoin()->localScale().x, 1.0f);

  game.gm().Profile().AddGold(-40, "test");  // counts down from where it stopped
  game.Frames(9);
  mid = std::stoi(top->TxtGold()->text());
  EXPECT_GT(mid, 60);
  EXPECT_LT(mid, 100);
  game.Frames(12);
  EXPECT_EQ(top->TxtGold()->text(), "60");
}

TEST(UiTop, TheKeyRowShowsUpToThreeFullKeys) {
  struct Case {
    int stored, full;
  } cases[] = {{0, 0}, {-2, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The callback stores the key count as part of starting the game, so the bar is tested on a
    // saved value and not on a change made during play.
    Game game(TestContent(), "", [&] { engine::PlayerPrefs::SetInt("KEY", c.stored); });
    UiTop* top = game.gm().UiController()->Get<UiTop>();
    // The loop below writes up to expected[2], so three images are the least the row may have.
    ASSERT_GE(top->listImgKeys.size(), 3u);
    std::vector<std::string> sprites;
    for (auto& img : top->listImgKeys) sprites.push_back(img->sprite().name);
    // Starts with an empty key for each image and then fills the first c.full of them. A stored -2
    // fills none and a stored 7 fills three.
    std::vector<std::string> expected(top->listImgKeys.size(), engine::sprites::kKeyEmpty);
    for (int i = 0; i < c.full; ++i) expected[i] = engine::sprites::kKey;
    EXPECT_EQ(sprites, expected);
  }
}

TEST(UiTop, OneKeyGainedDropsTheRowInForASecondOthersDoNot) {
  Game game;
  UiTop* top = game.gm().UiController()->Get<UiTop>();
  engine::RectTransform* row = top->objKey.get();
  EXPECT_FLOAT_EQ(row->anchoredPosition().y, UiTop::kKeyRowHiddenY);

  // A gain of two must neither move the row nor redraw its sprites, although the profile now holds
  // two keys.
  game.gm().Profile().AddKey(2, "test");
  game.engine.Advance(1.1);
  EXPECT_FLOAT_EQ(row->anchoredPosition().y, UiTop::kKeyRowHiddenY);
  EXPECT_EQ(top->listImgKeys[0]->sprite().name, engine::sprites::kKeyEmpty);  // not re-laid

  // Brings the total to three. The third image must turn full at once, before any time has passed.
  game.gm().Profile().AddKey(1, "test");
  EXPECT_EQ(top->listImgKeys[2]->sprite().name, engine::sprites::kKey);
  game.engine.Advance(1.05);  // one second down
  EXPECT_FLOAT_EQ(row->anchoredPosition().y, UiTop::kKeyRowShownY);
  game.engine.Advance(0.9);  // stays a second
  EXPECT_FLOAT_EQ(row->anchoredPosition().y, UiTop::kKeyRowShownY);
  // Time since the single key is now 1.05 + 0.9 + 0.6 = 2.55 s: one second down, one second held,
  // and about half of the way back up. The next 0.6 s reach 3.15 s, past the end.
  game.engine.Advance(0.6);
  float y = row->anchoredPosition().y;
  EXPECT_GT(y, UiTop::kKeyRowShownY);
  EXPECT_LT(y, UiTop::kKeyRowHiddenY);
  game.engine.Advance(0.6);  // and slides back up in one more
  EXPECT_FLOAT_EQ(row->anchoredPosition().y, UiTop::kKeyRowHiddenY);
}

// The expected values follow (level - 1) mod 6: level 6 gives 5, level 7 starts over at 0, and
// level 23 gives 22 mod 6 = 4.
TEST(LvlProgressAnimator, TheCurrentStepFollowsTheDisplayLevelInRunsOfSix) {
  struct Case {
    int displayLevel, step;
  } cases[] = {{1, 0}, {2, 1}, {5, 4}, {6, 5}, {7, 0}, {12, 5}, {13, 0}, {18, 5}, {23, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.displayLevel);
    EXPECT_EQ(LvlProgressAnimator::CurrentStep(c.displayLevel), c.step);
  }
}

TEST(LvlProgressAnimator, StepsShowDoneCurrentAndToComeWithTallEnds) {
  Game game(TestContent(), RecordJson(4, 4));  // step 3 is current
  engine::Canvas* canvas = UiFactory::RootCanvas("Strip", 0);
  LvlProgressAnimator* strip = LvlProgressAnimator::Create(
      canvas->transform(), UiLayout::At({0.5f, 0.5f}, {0, 0}, {720, 90}));
  // The sprites get names of their own here, so that the check below can tell from a name alone
  // which list and which state an image was given.
  auto sprite = [](const char* name) { return engine::Sprite(name); };
  // Both lists are indexed by state in this order: to come, done, current.
  strip->listSpriteTall = {sprite("tall-todo"), sprite("tall-done"), sprite("tall-now")};
  strip->listSpriteShort = {sprite("short-todo"), sprite("short-done"), sprite("short-now")};
  strip->Init();
  std::vector<std::string> names;
  for (auto& img : strip->images) {
    names.push_back(img->sprite().name);
    // Init picks the sprites but leaves the images unfilled; filling them is the work of
    // InitAnimation.
    EXPECT_EQ(img->fillAmount(), 0.0f);
  }
  // With step 3 current, images 0 to 2 are done and 4 and 5 are to come. The first and last image
  // take the tall sprites, the four between them the short ones.
  EXPECT_EQ(names, (std::vector<std::string>{"tall-done", "short-done", "short-done", "short-now",
                                             "short-todo", "tall-todo"}));
  EXPECT_EQ(strip->ActiveImage(), strip->images[3].get());

  // The images fill one after another: after 0.3 s the first is full and the second is not, and
  // after 1.6 s in all the whole strip is full and the current step pulses.
  strip->InitAnimation();
  game.engine.Advance(0.3);
  EXPECT_FLOAT_EQ(strip->images[0]->fillAmount(), 1.0f);
  EXPECT_LT(strip->images[1]->fillAmount(), 1.0f);
  game.engine.Advance(1.3);
  for (auto& img : strip->images) EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
  EXPECT_GT(strip->ActiveImage()->transform()->localScale().x, 1.0f);  // pulsing

  // Called while the pulse is still running. If Init did not end it and restore the scale, a strip
  // used again would keep a swollen step.
  strip->Init();  // the pulse stops where it started
  EXPECT_FLOAT_EQ(strip->images[3]->transform()->localScale().x, 1.0f);
}

TEST(PopupDialogCanvas, MadeFromItsTemplateOnFirstUseAndClosedByItsButton) {
  Game game;
  game.engine.Advance(6.0);  // the start's loading screen covers everything until it fades
  PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsShow());
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  dialog->Show("No Video!");
  EXPECT_TRUE(dialog->IsShow());
  EXPECT_EQ(dialog->text->text(), "No Video!");
  engine::NullAudioBackend& audio = *game.engine.System<engine::AudioSystem>().nullBackend();
  // Drops the sounds played up to now, so that the single play counted below can come from nothing
  // but the close button.
  audio.Clear();
  ASSERT_TRUE(dialog->btnClose->Press());
  ASSERT_EQ(audio.Plays().size(), 1u) << "closing it clicks";
  EXPECT_EQ(audio.Plays()[0].clip, "AudioClickBtn");
  EXPECT_FALSE(dialog->IsShow());
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  // Closing hides the dialog and keeps it, so the same object serves the next message.
  EXPECT_EQ(PopupDialogCanvas::Instance(), dialog);

  // It survives scene changes.
  game.gm().LoadCastle();
  // Gives the scene change frames to happen in before the instance is compared again.
  game.Frames(2);
  EXPECT_EQ(PopupDialogCanvas::Instance(), dialog);
}

TEST(WaitingCanvas, OnlyTheNewestTimeOutFiresAndHidingCancelsIt) {
  Game game;
  WaitingCanvas* waiting = WaitingCanvas::Instance();
  ASSERT_NE(waiting, nullptr);
  int first = 0, second = 0;
  // This time-out would be due at 15 s. The second Show at 10 s replaces it, and the check at 24.9
  // s finds that it never fired.
  waiting->Show(
      "", [&] { ++first; }, 15);
  EXPECT_TRUE(waiting->IsShow());
  game.engine.Advance(10);
  waiting->Show(
      "wait", [&] { ++second; }, 15);
  game.engine.Advance(14.9);
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(waiting->IsShow());
  // Now 15.1 s after the second Show, so its callback has run and the canvas has closed itself.
  game.engine.Advance(0.2);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(waiting->IsShow());

  // A paused game does not hold the time-out; a hide before it cancels it.
  game.gm().Pause();
  waiting->Show(
      "", [&] { ++second; }, 1);
  game.engine.Advance(1.1);
  EXPECT_EQ(second, 2);
  game.gm().Resume();
  waiting->Show(
      "", [&] { ++second; }, 1);
  // Hidden before the second is up. Two seconds later the counter must still be 2, from the normal
  // time-out and the one during the pause.
  waiting->Hide();
  game.engine.Advance(2);
  EXPECT_EQ(second, 2);
  EXPECT_FALSE(waiting->gameObject()->activeSelf());
}

TEST(UIUlti, SetSizeResizesAroundThePivot) {
  Screens ui;
  engine::RectTransform* rt = UiFactory::Node(
      ui.root, "Box", {{0.2f, 0.2f}, {0.4f, 0.3f}, {0.25f, 1.0f}, {10, 20}, {0, 0}});
  auto before = rt->GetWorldCorners();
  // Read from the laid-out rect, since the box is anchored to a share of its parent and its size
  // follows from that.
  glm::vec2 size = rt->rect().size();
  UIUlti::SetSize(rt, size + glm::vec2(40, 20));
  auto after = rt->GetWorldCorners();
  EXPECT_NEAR(rt->rect().width, size.x + 40, 1e-3);
  EXPECT_NEAR(rt->rect().height, size.y + 20, 1e-3);
  // Pivot (0.25, 1): a quarter of the growth goes left, all of it downwards.
  EXPECT_NEAR(after[0].x, before[0].x - 10, 1e-3);
  // Corner 0 is the lower left and corner 2 the upper right. Of the extra 40 in width, 0.25 * 40 =
  // 10 goes left and 30 right; with the pivot at the top, the upper edge stays put.
  EXPECT_NEAR(after[2].x, before[2].x + 30, 1e-3);
  EXPECT_NEAR(after[2].y, before[2].y, 1e-3);
  EXPECT_NEAR(after[0].y, before[0].y - 20, 1e-3);
}
