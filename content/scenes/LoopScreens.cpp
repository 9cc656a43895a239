/*
 * Builds the widget trees of the lobby, settings, win and lose screens, the level transition, and
 * the no-internet and rating popups. Each builder creates its components, lays out children
 * through UiFactory and stores the widgets that change later in the component's fields. The four
 * screens hang under the caller's parent, while the transition and popups get canvases with fixed
 * sorting orders. The rating popup is registered as a prefab builder, so RegisterLoopTemplates
 * must run before its name is used. Sibling order matters throughout, since later children are
 * drawn over earlier ones.
 */
#include "content/scenes/LoopScreens.h"

#include <memory>
#include <string>

#include "content/scenes/MoreGamePanelView.h"
#include "core/LevelTransition.h"
#include "customisation/LuckyWheelEndgame.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LvlProgressAnimator.h"
#include "ui/PopupNoInternet.h"
#include "ui/PopupRateGame.h"
#include "ui/UISetting.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiWin.h"
#include "ui/framework/UiAnimator.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/UiSprites.h"

namespace {
namespace s = engine::sprites;
namespace pal = engine::palette;

constexpr int kTransitionSortingOrder = 140;  // over the screens and the top bar
// Over everything, the start's loading screen too: offline at start, the bar waits frozen.
constexpr int kNoInternetSortingOrder = 310;
// Above the transition at 140 and below the no-internet popup at 310, so a lost connection covers
// the rating request too.
constexpr int kRateSortingOrder = 180;

glm::vec4 Grey() { return {0.55f, 0.55f, 0.6f, 1.0f}; }

// A round icon button with a caption under it.
engine::Button* SideButton(engine::Transform* parent, const std::string& name,
                           const std::string& icon, const std::string& caption, glm::vec2 anchor,
                           glm::vec2 pos, float size = 190.0f) {
  engine::Button* b =
      UiFactory::Button(parent, name, s::kButtonBlue, UiLayout::At(anchor, pos, {size, size}));
  // The inner measures are written for a 190 button and scaled by k. At 160, k is about 0.84,
  // which makes the icon about 104 across and the caption's font 30, as the cast drops the
  // fraction. The caption's width is the exception: it is the size less a fixed 24.
  const float k = size / 190.0f;
  UiFactory::Icon(b->transform(), "Icon", icon,
                  UiLayout::At({0.5f, 0.5f}, glm::vec2(0, 12) * k, glm::vec2(124) * k));
  // The caption stays inside the button's frame; long words shrink to fit.
  engine::Text* label = UiFactory::Label(
      b->transform(), "Caption", caption,
      UiLayout::At({0.5f, 0.0f}, glm::vec2(0, 22) * k, glm::vec2(size - 24.0f, 50.0f * k)),
      static_cast<int>(36 * k), UiFactory::White());
  label->SetResizeTextForBestFit(true);
  return b;
}
}  // namespace

// Builds the lobby screen. Caption and level number are separate labels, so a new level only needs
// the number rewritten.
UiMainLobby* BuildUiMainLobby(engine::Transform* parent) {
  auto* lobby = UiFactory::Screen<UiMainLobby>(parent, "UiMainLobby");
  engine::Transform* root = lobby->transform();

  engine::Image* ribbon = UiFactory::Image(root, "LevelRibbon", s::kRibbon,
                                           UiLayout::At({0.5f, 1.0f}, {0, -250}, {680, 160}));
  ribbon->SetRaycastTarget(false);
  // The caption's box ends at x = -70 + 150 = 80 and the number's box starts at 180 - 100 = 80.
  // With the caption aligned right and the number aligned left, the two read as one line, and a
  // longer number grows away from the word.
  UiFactory::Label(ribbon->transform(), "Caption", "LEVEL",
                   UiLayout::At({0.5f, 0.5f}, {-70, 10}, {300, 110}), 76, UiFactory::White())
      ->SetAlignment(engine::TextAnchor::MiddleRight);
  // The boxes touch, so the leading space in the text is what separates the number from the
  // caption.
  lobby->txtCurentLevel =
      UiFactory::Label(ribbon->transform(), "txtCurentLevel", " 1",
                       UiLayout::At({0.5f, 0.5f}, {180, 10}, {200, 110}), 84, pal::kGold);
  lobby->txtCurentLevel->SetAlignment(engine::TextAnchor::MiddleLeft);
  // The track shares its centre with the progress row made next and is larger, 800 x 120 against
  // 760 x 90, which leaves a dark margin of 20 at the sides and 15 above and below. It has to be
  // created first to lie behind the row.
  UiFactory::Image(root, "ProgressTrack", s::kPanelDark,
                   UiLayout::At({0.5f, 1.0f}, {0, -460}, {800, 120}))
      ->SetRaycastTarget(false);
  lobby->lvlProgressAnimator =
      LvlProgressAnimator::Create(root, UiLayout::At({0.5f, 1.0f}, {0, -460}, {760, 90}));

  lobby->btnSetting =
      SideButton(root, "btnSetting", s::kGear, "Settings", {0.0f, 1.0f}, {110, -100}, 160.0f);
  lobby->btnLuckySpin =
      SideButton(root, "btnLuckySpin", s::kWheel, "Spin", {0.0f, 0.5f}, {140, 120});
  lobby->btnSkin = SideButton(root, "btnSkin", s::kShop, "Shop", {0.0f, 0.5f}, {140, -120});
  lobby->btnGift = SideButton(root, "btnGift", s::kCastle, "Castle", {1.0f, 0.5f}, {-140, 120});
  // The lock icon is a child of this label, so hiding the label's object removes both the level
  // text and the lock from the castle button in one step.
  lobby->txtLockCastle =
      UiFactory::Label(lobby->btnGift->transform(), "txtLockCastle", "Level 6",
                       UiLayout::At({0.5f, 0.0f}, {0, -44}, {260, 60}), 40, UiFactory::White());
  UiFactory::Icon(lobby->txtLockCastle->transform(), "Lock", s::kLock,
                  UiLayout::At({0.5f, 1.0f}, {0, 150}, {90, 90}));

  lobby->btnPlay = UiFactory::Button(root, "btnPlay", s::kButtonGreen,
                                     UiLayout::At({0.5f, 0.0f}, {0, 300}, {640, 210}), "PLAY", 96);
  UiFactory::Icon(lobby->btnPlay->transform(), "Icon", s::kPlay,
                  UiLayout::At({0.0f, 0.5f}, {90, 0}, {110, 110}));
  return lobby;
}

// Builds the settings screen: a dimmed background, a panel with three switch rows and an OK
// button. The dimmer is created before the panel so that it darkens what is behind and not the
// panel itself.
UISetting* BuildUISetting(engine::Transform* parent) {
  auto* setting = UiFactory::Screen<UISetting>(parent, "UISetting");
  engine::Transform* root = setting->transform();
  setting->colorON = UiFactory::White();
  setting->colorOff = Grey();
  UiFactory::Dimmer(root, 0.55f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, 0}, {880, 1060}));
  engine::Transform* p = panel->transform();
  UiFactory::Label(p, "Title", "Settings", UiLayout::At({0.5f, 1.0f}, {0, -100}, {700, 120}), 80,
                   UiFactory::Ink());

  // Each row carries the addresses of three UISetting fields, so one loop can build the widgets
  // and fill the fields. A new setting needs its three fields in UISetting and a line in this
  // table.
  struct Row {
    const char* name;
    const char* icon;
    engine::Ref<engine::Image>* image;
    engine::Ref<engine::Button>* button;
    engine::Ref<engine::Text>* label;
  } rows[] = {
      {"Music", s::kMusic, &setting->imageMusic, &setting->btnMusic, &setting->txtMusic},
      {"Sound", s::kSound, &setting->imageSound, &setting->btnSound, &setting->txtSound},
      {"Vibrate", s::kVibration, &setting->imageVibrate, &setting->btnVibrate,
       &setting->txtVibrate},
  };
  // Rows are placed down from the panel's top edge at -230, -430 and -630. Each is 170 high and
  // the step is 200, leaving a gap of 30; a fourth row would need a taller panel to stay clear of
  // the OK button.
  float y = -230.0f;
  for (const Row& r : rows) {
    // The whole row is the button, with the icon and label inside it. The label starts empty, so
    // its text must be set before the screen is shown.
    engine::Button* b = UiFactory::Button(p, std::string("btn") + r.name, s::kButtonBlue,
                                          UiLayout::At({0.5f, 1.0f}, {0, y}, {700, 170}));
    *r.button = b;
    *r.image = UiFactory::Icon(b->transform(), std::string("image") + r.name, r.icon,
                               UiLayout::At({0.0f, 0.5f}, {110, 4}, {130, 130}));
    *r.label =
        UiFactory::Label(b->transform(), std::string("txt") + r.name, "",
                         UiLayout::At({0.5f, 0.5f}, {70, 4}, {460, 120}), 64, UiFactory::White());
    y -= 200.0f;
  }
  setting->btnBack = UiFactory::Button(p, "btnBack", s::kButtonGreen,
                                       UiLayout::At({0.5f, 0.0f}, {0, 70}, {420, 150}), "OK", 64);
  return setting;
}

// Builds the victory screen. The order of creation sets the layers: dimmer, glow, ribbon, reward
// track, wheel, then the two buttons and the promotion panel.
UiWin* BuildUiWin(engine::Transform* parent) {
  auto* win = UiFactory::Screen<UiWin>(parent, "UiWin");
  engine::Transform* root = win->transform();
  // Light, so the end scene behind stays in view. The dancing hero fills the middle of the
  // screen: the title, the track and the promotion row sit above it, the multiplier wheel and
  // its buttons side by side below it, so nothing covers the hero or another button.
  UiFactory::Dimmer(root, 0.15f);

  engine::Image* fx =
      UiFactory::Image(root, "objFx", s::kGlow, UiLayout::At({0.5f, 1.0f}, {0, -100}, {1000, 440}),
                       glm::vec4(1.0f, 0.9f, 0.5f, 0.9f));
  // The glow is only decoration and is 1000 wide, so it must not take presses meant for what lies
  // around it.
  fx->SetRaycastTarget(false);
  win->objFx = fx->gameObject();
  // Top to bottom: the ribbon, the wheel, the hero of the end scene (its camera frames it
  // below the wheel), the buttons, then the reward track.
  engine::Image* ribbon = UiFactory::Image(
      root, "Ribbon", s::kRibbon, UiLayout::At({0.5f, 1.0f}, {0, -136}, {740, 118}), pal::kGold);
  ribbon->SetRaycastTarget(false);
  UiFactory::Label(ribbon->transform(), "Title", "VICTORY!", UiLayout::Stretch(12.0f), 80,
                   UiFactory::White());

  // Reward track: shown by the end-of-level rewards once they run on this screen, under the
  // collect button.
  engine::RectTransform* track =
      UiFactory::Node(root, "RewardTrack", UiLayout::At({0.5f, 1.0f}, {0, -268}, {760, 128}));
  win->iconRewardBg = UiFactory::Icon(track->transform(), "iconRewardBg", s::kGift,
                                      UiLayout::At({0.0f, 0.5f}, {70, 0}, {140, 140}));
  // Lies exactly over iconRewardBg and starts with the same sprite. Both are stored, so the front
  // and back pictures can be changed separately.
  win->iconReward = UiFactory::Icon(track->transform(), "iconReward", s::kGift,
                                    UiLayout::At({0.0f, 0.5f}, {70, 0}, {140, 140}));
  UiFactory::Image(track->transform(), "BarBack", s::kBarBack,
                   UiLayout::At({0.0f, 0.5f}, {420, 0}, {520, 70}));
  win->imgProcessReward =
      UiFactory::Image(track->transform(), "imgProcessReward", s::kBarFill,
                       UiLayout::At({0.0f, 0.5f}, {420, 0}, {500, 50}), pal::kGold);
  // The fill amount has an effect only on an image of the Filled type. It runs from 0 to 1, so 0
  // shows an empty bar, in step with the "0%" label made next.
  win->imgProcessReward->SetType(engine::Image::Type::Filled);
  win->imgProcessReward->SetFillMethod(engine::Image::FillMethod::Horizontal);
  win->imgProcessReward->SetFillAmount(0.0f);
  win->txtProcessReward =
      UiFactory::Label(track->transform(), "txtProcessReward", "0%",
                       UiLayout::At({0.0f, 0.5f}, {420, 0}, {500, 60}), 44, UiFactory::White());
  win->txtCoinReward =
      UiFactory::Label(track->transform(), "txtCoinReward", "",
                       UiLayout::At({0.0f, 0.5f}, {70, -80}, {240, 50}), 40, UiFactory::White());
  // Switching off the node hides the icons, bar and labels together, so their own active flags
  // stay on and activating this one object brings the whole track back. No UiWin field receives
  // the node here; from the fields it can be reached as the parent of the reward icons.
  track->gameObject()->SetActive(false);

  // The multiplier wheel, left of the buttons it multiplies: eight sectors around a turning
  // pointer.
  engine::Image* disc =
      UiFactory::Image(root, "Wheel", s::kCircle,
                       UiLayout::At({0.5f, 0.0f}, {-310, 290}, {360, 360}), pal::kInkSoft);
  disc->SetRaycastTarget(false);
  // Added before the labels are made, because they read the multipliers from this component.
  auto* wheelEnd = disc->gameObject()->AddComponent<LuckyWheelEndgame>();
  for (int k = 0; k < 8; ++k) {
    // The boundaries between sectors, from the hub to the rim.
    const float degrees = 90.0f + 22.5f + 45.0f * k;
    const float rad = glm::radians(degrees);
    const glm::vec2 at = glm::vec2(std::cos(rad), std::sin(rad)) * 100.0f;
    engine::Image* line = UiFactory::Image(disc->transform(), "Line" + std::to_string(k), "",
                                           UiLayout::At({0.5f, 0.5f}, at, {5, 144}),
                                           glm::vec4(1.0f, 1.0f, 1.0f, 0.55f));
    line->SetRaycastTarget(false);
    // An unrotated line stands upright, which is 90 degrees in the angle used for its position, so
    // 90 is taken off. For k = 0 the line is at 112.5 degrees and is turned by 22.5, which makes
    // it point straight out from the hub.
    line->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees - 90.0f});
  }
  for (int k = 0; k < 8; ++k) {
    // The boundaries between sectors, from the hub to the rim.
    const float degrees = 90.0f + 22.5f + 45.0f * k;
    const float rad = glm::radians(degrees);
    const glm::vec2 at = glm::vec2(std::cos(rad), std::sin(rad)) * 86.0f;
    engine::Image* line = UiFactory::Image(disc->transform(), "Line" + std::to_string(k), "",
                                           UiLayout::At({0.5f, 0.5f}, at, {5, 124}),
                                           glm::vec4(1.0f, 1.0f, 1.0f, 0.55f));
    line->SetRaycastTarget(false);
    line->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees - 90.0f});
  }
  for (int k = 0; k < 8; ++k) {
    // Sector k spans 22.5 + 45k … 67.5 + 45k degrees of the pointer's turn; the pointer
    // points up at 0.
    const float degrees = 90.0f + 45.0f + 45.0f * k;
    const float rad = glm::radians(degrees);
    // Puts the label in the middle of its sector, 130 units from the hub. Sector 0 is centred on
    // 135 degrees, giving about (-92, 92), up and to the left; higher k go on counter-clockwise.
    // Only the position follows the angle, so the text stays upright.
    const glm::vec2 at = glm::vec2(std::cos(rad), std::sin(rad)) * 130.0f;
    // The text comes from the component's own values, so the printed multiplier cannot differ from
    // them when the wheel is built. The array needs at least eight entries, and those of 4 or more
    // are shown in gold.
    const int value = wheelEnd->values[k];
    engine::Text* label =
        UiFactory::Label(disc->transform(), "x" + std::to_string(k), "x" + std::to_string(value),
                         UiLayout::At({0.5f, 0.5f}, at, {100, 66}), 44,
                         value >= 4 ? pal::kGold : UiFactory::White());
    (void)label;
  }
  // An empty node at the disc's centre acts as the axle. The needle hangs from it 54 units out, so
  // turning the node swings the needle around the hub, while turning the needle itself would only
  // spin it in place.
  engine::RectTransform* pivot =
      UiFactory::Node(disc->transform(), "Pointer", UiLayout::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
  engine::Image* needle =
      UiFactory::Image(pivot->transform(), "Needle", s::kArrow,
                       UiLayout::At({0.5f, 0.5f}, {0, 54}, {66, 108}), pal::kEnemy);
  needle->SetRaycastTarget(false);
  // The arrow sprite points right, as on the castle's next button, so a quarter turn
  // counter-clockwise makes it point up, the zero position the sectors are counted from.
  needle->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // Made after the pointer so that it covers the needle's inner end.
  UiFactory::Image(disc->transform(), "Hub", s::kCircle,
                   UiLayout::At({0.5f, 0.5f}, {0, 0}, {58, 58}), pal::kGold)
      ->SetRaycastTarget(false);
  // The component turns the axle node, not the disc, so the sectors and their labels stay still.
  wheelEnd->wheel = pivot->gameObject();
  win->forceBar = wheelEnd;

  // Multiply: child 0 the video badge, child 1 the free label, each with the "+N" text.
  win->btnX3Coin = UiFactory::Button(root, "btnX3Coin", s::kButtonOrange,
                                     UiLayout::At({0.5f, 0.0f}, {230, 450}, {560, 180}));
  // The Video and Free nodes are told apart by child index, so they must stay the first two
  // children in this order; put anything new after them. Both cover the full button, so only one
  // should be active at a time.
  engine::Transform* x3 = win->btnX3Coin->transform();
  engine::RectTransform* video = UiFactory::Node(x3, "Video", UiLayout::Stretch());
  UiFactory::Icon(video->transform(), "Badge", s::kVideo,
                  UiLayout::At({0.0f, 0.5f}, {70, 0}, {90, 90}));
  win->txtCoinBonus =
      UiFactory::Label(video->transform(), "txtCoinBonus", "+0",
                       UiLayout::At({0.5f, 0.5f}, {15, 0}, {290, 110}), 64, UiFactory::White());
  UiFactory::Icon(video->transform(), "Coin", s::kCoin,
                  UiLayout::At({1.0f, 0.5f}, {-60, 0}, {80, 80}));
  engine::RectTransform* free = UiFactory::Node(x3, "Free", UiLayout::Stretch());
  UiFactory::Label(free->transform(), "FreeLabel", "FREE",
                   UiLayout::At({0.0f, 0.5f}, {72, 0}, {124, 70}), 36, pal::kGold);
  // The free variant has its own amount label, so a change of the bonus must reach this text as
  // well as txtCoinBonus.
  win->txtCoinBonusFree =
      UiFactory::Label(free->transform(), "txtCoinBonusFree", "+0",
                       UiLayout::At({0.5f, 0.5f}, {22, 0}, {250, 110}), 64, UiFactory::White());
  UiFactory::Icon(free->transform(), "Coin", s::kCoin,
                  UiLayout::At({1.0f, 0.5f}, {-60, 0}, {80, 80}));

  // Centred under the multiply button, which spans 360 to 540 above the screen's lower edge. This
  // one spans 225 to 355, so only 5 units separate them; making either taller needs a new offset.
  win->btnCollectGold = UiFactory::Button(root, "btnCollectGold", s::kButtonGrey,
                                          UiLayout::At({0.5f, 0.0f}, {230, 290}, {460, 130}));
  win->txtCoin = UiFactory::Label(win->btnCollectGold->transform(), "txtCoin", "收集 0",
                                  UiLayout::Stretch(12.0f), 60, UiFactory::White());
  BuildMoreGamePanel(root, UiLayout::At({0.5f, 1.0f}, {0, -418}, {960, 100}));
  return win;
}

// Builds the defeat screen: a panel with the level, a round skip button with a countdown ring, and
// the home and retry buttons.
UiLose* BuildUiLose(engine::Transform* parent) {
  auto* lose = UiFactory::Screen<UiLose>(parent, "UiLose");
  engine::Transform* root = lose->transform();
  UiFactory::Dimmer(root, 0.45f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, -80}, {880, 1180}));
  engine::Transform* p = panel->transform();
  engine::Image* ribbon = UiFactory::Image(
      p, "Ribbon", s::kRibbon, UiLayout::At({0.5f, 1.0f}, {0, 20}, {760, 170}), pal::kEnemy);
  ribbon->SetRaycastTarget(false);
  UiFactory::Label(ribbon->transform(), "Title", "DEFEAT", UiLayout::Stretch(16.0f), 90,
                   UiFactory::White());
  UiFactory::Icon(p, "Skull", s::kSkull, UiLayout::At({0.5f, 1.0f}, {0, -230}, {150, 150}));
  lose->txtLevel =
      UiFactory::Label(p, "txtLevel", "Level 1", UiLayout::At({0.5f, 1.0f}, {0, -360}, {700, 100}),
                       70, UiFactory::Ink());

  // Skip: the ring fills over the ten seconds the offer lasts.
  lose->btnSkipLevel = UiFactory::Button(p, "btnSkipLevel", s::kCircle,
                                         UiLayout::At({0.5f, 0.5f}, {0, -60}, {380, 380}));
  // The button's own picture is the dull disc that shows wherever the gold ring above it is not
  // filled.
  lose->btnSkipLevel->GetComponent<engine::Image>()->SetColor(pal::kStoneEnemy);
  lose->imgSkipLevelBg = UiFactory::Image(lose->btnSkipLevel->transform(), "imgSkipLevelBg",
                                          s::kCircle, UiLayout::Stretch(), pal::kGold);
  // The gold disc is as large as the button and is uncovered or hidden as a sector of a full
  // circle. The smaller face made next hides its middle, so only the outer 26 units are seen,
  // which is what makes it look like a ring.
  lose->imgSkipLevelBg->SetType(engine::Image::Type::Filled);
  lose->imgSkipLevelBg->SetFillMethod(engine::Image::FillMethod::Radial360);
  // The origin is a plain number whose meaning depends on the fill method, so it has to come from
  // the enum that belongs to Radial360. Top makes the sector start at twelve o'clock.
  lose->imgSkipLevelBg->SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
  lose->imgSkipLevelBg->SetRaycastTarget(false);
  // An inset of 26 on each side turns the 380 button into a face 328 across. Icon and label are
  // its children and keep their place on it.
  engine::Image* face = UiFactory::Image(lose->btnSkipLevel->transform(), "Face", s::kCircle,
                                         UiLayout::Stretch(26.0f), pal::kHero);
  face->SetRaycastTarget(false);
  UiFactory::Icon(face->transform(), "Video", s::kVideo,
                  UiLayout::At({0.5f, 0.5f}, {0, 40}, {140, 140}));
  lose->txtSkipLevel =
      UiFactory::Label(face->transform(), "txtSkipLevel", "SKIP",
                       UiLayout::At({0.5f, 0.5f}, {0, -80}, {280, 80}), 60, UiFactory::White());

  // The bottom row: home, and retry, which stays greyed out without its label until it may
  // be pressed a few seconds in.
  lose->btnRetry = UiFactory::Button(p, "btnRetry", s::kButtonGreen,
                                     UiLayout::At({0.5f, 0.0f}, {100, 90}, {460, 150}));
  // All four colour channels are zero, so the label is invisible. Raising only the alpha would
  // give black text; showing it in white needs the whole colour set.
  lose->txtRetry = UiFactory::Label(lose->btnRetry->transform(), "txtRetry", "Retry",
                                    UiLayout::Stretch(12.0f), 72, glm::vec4(0.0f));

  lose->btnHome = UiFactory::Button(p, "btnHome", s::kButtonBlue,
                                    UiLayout::At({0.5f, 0.0f}, {-240, 90}, {150, 150}));
  UiFactory::Icon(lose->btnHome->transform(), "Icon", s::kHome, UiLayout::Stretch(24.0f));
  BuildMoreGamePanel(root, UiLayout::At({0.5f, 1.0f}, {0, -310}, {960, 130}));
  return lose;
}

// Builds the full-screen cover used between levels, on its own canvas at order 140. The canvas
// object carries LevelTransition and the Animator, and a child node holds all that is seen.
LevelTransition* BuildLevelTransition() {
  engine::Canvas* canvas = UiFactory::RootCanvas("LevelTransition", kTransitionSortingOrder);
  engine::GameObject* go = canvas->gameObject();
  auto* transition = go->AddComponent<LevelTransition>();
  // Slightly longer than the Start clip of 0.4 seconds, so a wait of this length ends 0.1 seconds
  // after that clip has run out.
  transition->transitionTime = 0.5f;

  // The state machine runs Idle, Start, Covered, End and back to Idle. The clips made here have
  // only a name, a length and a loop flag, so they give the states their timing and carry no
  // animated values.
  auto controller = std::make_shared<engine::AnimatorController>("LevelTransition");
  using Param = engine::AnimatorControllerParameterType;
  controller->AddParameter("isStart", Param::Trigger);
  controller->AddParameter("isEnd", Param::Trigger);
  controller->AddClip(engine::AnimationClip("Idle", 1.0f, true));
  controller->AddClip(engine::AnimationClip("Start", 0.4f, false));
  controller->AddClip(engine::AnimationClip("Covered", 1.0f, true));
  controller->AddClip(engine::AnimationClip("End", 0.45f, false));
  engine::AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
  layer.defaultState = "Idle";
  layer.AddState("Idle", "Idle");
  // Exit time is a share of the clip, so 1.0 leaves Start when its 0.4 seconds are over, with no
  // trigger needed. Covered has no exit of its own and loops until isEnd is set, so the cover can
  // stay for as long as a load takes.
  layer.AddState("Start", "Start").AddTransition("Covered").SetExitTime(1.0f);
  layer.AddState("Covered", "Covered");
  layer.AddState("End", "End").AddTransition("Idle").SetExitTime(1.0f);
  // These two start from any state, so a trigger also works in the middle of another phase: isEnd
  // set during Start goes to End without waiting for Covered.
  layer.AddAnyStateTransition("Start").AddCondition(engine::AnimatorConditionMode::If, "isStart");
  layer.AddAnyStateTransition("End").AddCondition(engine::AnimatorConditionMode::If, "isEnd");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  transition->anim = animator;

  engine::RectTransform* cover = UiFactory::Node(canvas->transform(), "Cover", UiLayout::Stretch());
  auto* group = cover->gameObject()->AddComponent<engine::CanvasGroup>();
  // Starts fully transparent and lets the pointer through. The canvas stays active above the
  // screens, so without the second setting an invisible cover would block their buttons.
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  // The group's alpha applies to the background, crown and gear together, so fading needs this one
  // value.
  transition->cover = group;
  UiFactory::Image(cover->transform(), "Background", "", UiLayout::Stretch(), pal::kInk);
  UiFactory::Icon(cover->transform(), "Crown", s::kCrown,
                  UiLayout::At({0.5f, 0.5f}, {0, 120}, {220, 220}));
  engine::Image* gear = UiFactory::Icon(cover->transform(), "Gear", s::kGear,
                                        UiLayout::At({0.5f, 0.5f}, {0, -140}, {120, 120}));
  gear->gameObject()->AddComponent<UiAnimator>()->RotateAnimation();
  return transition;
}

// Builds the connection warning on the highest canvas here. It has no button, so the player cannot
// close it from the popup itself.
PopupNoInternet* BuildPopupNoInternet() {
  engine::Canvas* canvas = UiFactory::RootCanvas("PopupNoInternet", kNoInternetSortingOrder);
  // The component is on the canvas object and the visible part is a child. Only the child is
  // switched off below, so the component stays active and can show the popup again; on the child
  // it would be disabled along with it.
  auto* popup = canvas->gameObject()->AddComponent<PopupNoInternet>();
  engine::RectTransform* shown = UiFactory::Node(canvas->transform(), "Popup", UiLayout::Stretch());
  UiFactory::Dimmer(shown->transform(), 0.7f);
  engine::Image* panel = UiFactory::Image(shown->transform(), "Panel", s::kPanel,
                                          UiLayout::At({0.5f, 0.5f}, {0, 40}, {860, 600}));
  engine::Transform* p = panel->transform();
  UiFactory::Icon(p, "Icon", s::kInfo, UiLayout::At({0.5f, 1.0f}, {0, -70}, {150, 150}));
  UiFactory::Label(p, "Title", "No Internet!", UiLayout::At({0.5f, 1.0f}, {0, -240}, {760, 110}),
                   76, UiFactory::Ink());
  UiFactory::Label(p, "Text", "Please check your connection.",
                   UiLayout::At({0.5f, 1.0f}, {0, -380}, {760, 140}), 48, pal::kInkSoft);
  shown->gameObject()->SetActive(false);
  return popup;
}

namespace {
// Builds one rating popup for each call and returns its root object, the form in which the prefab
// registry takes a builder. The canvas goes under the given parent but keeps its own sorting
// order.
engine::GameObject* BuildPopupRateGame(engine::Transform* parent) {
  engine::Canvas* canvas = UiFactory::RootCanvas("PopupRateGame", kRateSortingOrder, parent);
  engine::Transform* root = canvas->transform();
  UiFactory::Dimmer(root, 0.6f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, 0}, {920, 820}));
  engine::Transform* p = panel->transform();
  auto* rate = canvas->gameObject()->AddComponent<PopupRateGame>();
  UiFactory::Label(p, "Title", "Enjoying the game?",
                   UiLayout::At({0.5f, 1.0f}, {0, -110}, {820, 110}), 66, UiFactory::Ink());
  UiFactory::Label(p, "Text", "Tap five stars to rate us!",
                   UiLayout::At({0.5f, 1.0f}, {0, -220}, {820, 80}), 46, pal::kInkSoft);
  // The order counts: index 0 is the empty star and index 1 the filled one.
  rate->listSprStar = {UiSprites::Get(s::kStarEmpty), UiSprites::Get(s::kStar)};
  for (int i = 0; i < 5; ++i) {
    // Five stars, 160 apart around the centre: x is -320, -160, 0, 160 and 320. Each is 140 wide,
    // which leaves a gap of 20. Names run from 1 to 5, while the lists are indexed from 0.
    engine::Button* star =
        UiFactory::Button(p, "btnStar" + std::to_string(i + 1), s::kStarEmpty,
                          UiLayout::At({0.5f, 0.5f}, {-320.0f + 160.0f * i, 20.0f}, {140, 140}));
    star->GetComponent<engine::Image>()->SetPreserveAspect(true);
    // The two lists are filled in step, so the same index gives a star's button and its picture.
    // The picture is the button's own Image, which lets a change of sprite show directly on the
    // star.
    rate->listBtnStar.push_back(star);
    rate->listImgStar.push_back(star->GetComponent<engine::Image>());
  }
  rate->btnConfirm =
      UiFactory::Button(p, "btnConfirm", s::kButtonGreen,
                        UiLayout::At({0.5f, 0.0f}, {0, 110}, {460, 150}), "Rate", 64);
  // Has the same place and size as btnConfirm, so the two are meant to be visible one at a time;
  // if both are active, this later one lies on top.
  rate->btnNoThanks =
      UiFactory::Button(p, "btnNoThanks", s::kButtonGrey,
                        UiLayout::At({0.5f, 0.0f}, {0, 110}, {460, 150}), "No, thanks", 56);
  return canvas->gameObject();
}
}  // namespace

// Stores the builder itself, not a finished popup, so nothing is created until the prefab is asked
// for by this name. The string must match the one used for that request exactly.
void RegisterLoopTemplates() {
  engine::Prefabs::Register("Popup/PopupRateGame", BuildPopupRateGame);
}
