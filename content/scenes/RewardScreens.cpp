/*
 * Builds four reward screens out of UiFactory pieces and supplies the data assets behind them.
 * Each screen builder adds backgrounds first and controls later, because later siblings draw over
 * earlier ones, and stores the widgets in the component's fields for it to drive.
 * BuildRewardScreens registers the results and then fits the existing win screen with a progress
 * track made from widgets it already has. Track and Wheel each hold one shared copy of their data.
 * ProvideRewardData passes the addresses to the player data store, and the win screen points at
 * the same track object.
 */
#include "content/scenes/RewardScreens.h"

#include <cmath>
#include <string>

#include "customisation/DataLuckyWheel.h"
#include "customisation/DataRewardEndGame.h"
#include "customisation/DataTexture.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/ItemChest.h"
#include "customisation/LuckyWheel.h"
#include "customisation/PopupChestKey.h"
#include "customisation/PopupRewardEndGame.h"
#include "customisation/PopupShowRewards.h"
#include "customisation/RewardLuckyWheel.h"
#include "customisation/RewardTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "ui/UiWin.h"
#include "ui/framework/UiController.h"
#include "ui/framework/UiFactory.h"

namespace {
namespace s = engine::sprites;

// The store hands out mutable assets; these copies live for the whole run.
DataRewardEndGame& Track() {
  // Built on the first call and returned by reference afterwards, so the store and the win screen
  // work on one object and a change made through either is seen by both.
  static DataRewardEndGame track = DataRewardEndGame::Standard();
  return track;
}
DataLuckyWheel& Wheel() {
  static DataLuckyWheel wheel = DataLuckyWheel::Standard();
  return wheel;
}
namespace pal = engine::palette;
using engine::color::Hex;

// Sector colours, bright and alternating warm and cool so neighbours stand apart.
constexpr glm::vec4 kSectorColors[8] = {Hex(0xF0524F), Hex(0x3F86E0), Hex(0xFFC531), Hex(0x45C25A),
                                        Hex(0xFF7FB8), Hex(0x3FD6C8), Hex(0xFF9D2E), Hex(0x9B62E8)};

engine::Text* Caption(engine::Transform* parent, const std::string& name, const std::string& text,
                      const UiLayout& layout, int size, glm::vec4 color = UiFactory::White()) {
  return UiFactory::Caption(parent, name, text, layout, size, color);
}

// Hangs from the middle of the parent's top edge. A positive y lifts the ribbon past that edge, as
// the popups do with 40; the wheel screen passes -250 to bring it down into view.
engine::Image* Title(engine::Transform* parent, const std::string& text, float y,
                     glm::vec4 color = pal::kGold, float width = 820.0f) {
  engine::Image* ribbon = UiFactory::Icon(parent, "Ribbon", s::kRibbon,
                                          UiLayout::At({0.5f, 1.0f}, {0, y}, {width, 180}), color);
  // Lets the ribbon fill the requested width instead of keeping the sprite's proportions.
  ribbon->SetPreserveAspect(false);
  Caption(ribbon->transform(), "Title", text, UiLayout::Stretch(16.0f), 88);
  return ribbon;
}

// A button with an icon at its left and a caption.
engine::Button* IconButton(engine::Transform* parent, const std::string& name,
                           const std::string& sprite, const std::string& icon,
                           const std::string& caption, const UiLayout& layout, int fontSize = 60) {
  engine::Button* b = UiFactory::Button(parent, name, sprite, layout);
  UiFactory::Icon(b->transform(), "Icon", icon, UiLayout::At({0.0f, 0.5f}, {80, 4}, {100, 100}));
  // The caption stretches with the button but is 120 narrower and shifted 50 to the right, which
  // leaves room for the icon. On a 440 wide button it is 320 wide and runs from 110 to 430.
  Caption(b->transform(), "Caption", caption,
          UiLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-120, -20}}, fontSize);
  return b;
}

// Parts under root stay still while parts under the disc node turn with it, so a new widget's
// parent decides whether it spins. Creation order is drawing order here: rim, bulbs, disc, hub,
// pointer, then the buttons.
LuckyWheel* BuildLuckyWheel(engine::Transform* parent) {
  auto* screen = UiFactory::Screen<LuckyWheel>(parent, "LuckyWheel");
  constexpr float kDiameter = 800.0f;
  constexpr float kWheelY = 40.0f;
  engine::Transform* root = screen->transform();
  UiFactory::Image(root, "Background", "", UiLayout::Stretch(), Hex(0x3A2E66));
  Title(root, "LUCKY SPIN", -250);

  // Rim, then the turning disc with its sectors and slot displays, then pointer and hub.
  UiFactory::Icon(root, "Rim", s::kCircle,
                  UiLayout::At({0.5f, 0.5f}, {0, kWheelY}, {kDiameter + 70, kDiameter + 70}),
                  pal::kGold);
  for (int i = 0; i < 16; ++i) {
    // Sixteen bulbs stand 22.5° apart, and the half step of 11.25° keeps them off the exact top,
    // where the pointer is: bulbs 3 and 4 land at 78.75° and 101.25°. Their radius of 418 lies
    // between the disc's edge at 400 and the rim's at 435, so a bulb 26 wide stays on the gold
    // ring.
    const float rad = glm::radians(22.5f * i + 11.25f);
    UiFactory::Icon(root, "Bulb" + std::to_string(i), s::kCircle,
                    UiLayout::At({0.5f, 0.5f},
                                 glm::vec2(std::cos(rad), std::sin(rad)) * (kDiameter / 2 + 18) +
                                     glm::vec2(0, kWheelY),
                                 {26, 26}),
                    i % 2 ? pal::kWhite : Hex(0xFFF27A));
  }
  engine::RectTransform* disc = UiFactory::Node(
      root, "wheel", UiLayout::At({0.5f, 0.5f}, {0, kWheelY}, {kDiameter, kDiameter}));
  screen->wheel = disc->gameObject();
  // The 45° step and the eight entries of kSectorColors both assume eight pieces, so a change to
  // NUMBER_PIECE_OF_WHEEL needs both adapted.
  for (int slot = 0; slot < LuckyWheel::NUMBER_PIECE_OF_WHEEL; ++slot) {
    // Slot s is centred 45° × s clockwise from the top, so the wheel at 45° × s (turned
    // counter-clockwise by that much) brings it under the pointer.
    engine::Image* sector = UiFactory::Icon(disc->transform(), "Sector" + std::to_string(slot),
                                            s::kCircle, UiLayout::Stretch(), kSectorColors[slot]);
    sector->SetPreserveAspect(false);
    sector->SetType(engine::Image::Type::Filled);
    sector->SetFillMethod(engine::Image::FillMethod::Radial360);
    sector->SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
    sector->SetFillClockwise(true);
    // Each sector is a whole circle of which one eighth is drawn, a 45° wedge running clockwise
    // from the top.
    sector->SetFillAmount(1.0f / LuckyWheel::NUMBER_PIECE_OF_WHEEL);
    // Half a wedge of counter-clockwise turn centres slot 0 on the top, and each further slot goes
    // 45° clockwise. Slot 2 gets -67.5°, so its wedge covers 67.5° to 112.5° clockwise from the
    // top and is centred on the right.
    sector->transform()->SetLocalEulerAngles({0, 0, 22.5f - 45.0f * slot});
  }
  // A second pass, so the displays are later siblings than all the sectors and draw over them.
  for (int slot = 0; slot < LuckyWheel::NUMBER_PIECE_OF_WHEEL; ++slot) {
    // Cosine and sine count counter-clockwise from the right, hence 90° minus the slot's clockwise
    // angle. At a radius of 264, slot 0 sits at (0, 264) and slot 2 at (264, 0), matching the
    // sector centres.
    const float rad = glm::radians(90.0f - 45.0f * slot);
    const glm::vec2 at = glm::vec2(std::cos(rad), std::sin(rad)) * (kDiameter * 0.33f);
    engine::RectTransform* node = UiFactory::Node(disc->transform(), "Slot" + std::to_string(slot),
                                                  UiLayout::At({0.5f, 0.5f}, at, {190, 220}));
    auto* display = node->gameObject()->AddComponent<RewardLuckyWheel>();
    display->iconReward = UiFactory::Icon(node->transform(), "iconReward", s::kCoin,
                                          UiLayout::At({0.5f, 0.5f}, {0, 24}, {140, 140}));
    display->txtNumberCoin = Caption(node->transform(), "txtNumberCoin", "0",
                                     UiLayout::At({0.5f, 0.5f}, {0, -72}, {200, 70}), 56);
    // Pushed in slot order, so the list index equals the slot number that fixes the place on the
    // disc.
    screen->listItemRewards.push_back(display);
  }
  UiFactory::Icon(root, "Hub", s::kCircle, UiLayout::At({0.5f, 0.5f}, {0, kWheelY}, {170, 170}),
                  pal::kGold);
  UiFactory::Icon(root, "HubStar", s::kStar, UiLayout::At({0.5f, 0.5f}, {0, kWheelY}, {110, 110}));
  // Its centre is 20 above the disc's top edge, so the turned arrow reaches down over the rim onto
  // the disc.
  engine::Image* pointer = UiFactory::Icon(
      root, "Pointer", s::kArrow,
      UiLayout::At({0.5f, 0.5f}, {0, kWheelY + kDiameter / 2 + 20}, {130, 170}), pal::kEnemy);
  pointer->transform()->SetLocalEulerAngles({0, 0, -90.0f});  // the arrow points down

  screen->btnBack = UiFactory::Button(root, "btnBack", s::kButtonBlue,
                                      UiLayout::At({0.0f, 1.0f}, {120, -120}, {150, 150}));
  UiFactory::Icon(screen->btnBack->transform(), "Icon", s::kArrowLeft,
                  UiLayout::At({0.5f, 0.5f}, {0, 0}, {90, 90}));

  screen->btnFreeSpin = IconButton(root, "btnFreeSpin", s::kButtonGreen, s::kWheel, "FREE",
                                   UiLayout::At({0.5f, 0.0f}, {-250, 300}, {440, 190}), 68);
  screen->btnVideoSpin = IconButton(root, "btnVideoSpin", s::kButtonOrange, s::kVideo, "SPIN",
                                    UiLayout::At({0.5f, 0.0f}, {250, 300}, {440, 190}), 68);
  // Shares the free spin button's x of -250 and sits above it.
  engine::Image* clock = UiFactory::Icon(root, "objClockFreeSpin", s::kPanelDark,
                                         UiLayout::At({0.5f, 0.0f}, {-250, 470}, {400, 96}));
  clock->SetPreserveAspect(false);

  screen->txtClockFreeSpin = Caption(clock->transform(), "txtClockFreeSpin", "30M 00S",
                                     UiLayout::Stretch(8.0f), 56, pal::kGold);
  screen->objClockFreeSpin = clock->gameObject();
  // The countdown text is a child of this plate, so switching the one object shows or hides both.
  clock->gameObject()->SetActive(false);
  return screen;
}

PopupRewardEndGame* BuildPopupRewardEndGame(engine::Transform* parent) {
  auto* popup = UiFactory::Screen<PopupRewardEndGame>(parent, "PopupRewardEndGame");
  engine::Transform* root = popup->transform();
  UiFactory::Dimmer(root, 0.7f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, 0}, {900, 1100}));
  engine::Transform* p = panel->transform();
  Title(p, "NEW ITEM!", 40);
  // Added before the icon at the same spot, so it shines from behind.
  UiFactory::Icon(p, "Glow", s::kGlow, UiLayout::At({0.5f, 0.5f}, {0, 120}, {700, 700}),
                  Hex(0xFFE27A, 0.8f));
  popup->imgIcon =
      UiFactory::Icon(p, "imgIcon", s::kGift, UiLayout::At({0.5f, 0.5f}, {0, 120}, {380, 380}));
  popup->txtCoinReplace = Caption(
      p, "txtCoinReplace", "+0", UiLayout::At({0.5f, 0.5f}, {0, -140}, {600, 110}), 84, pal::kGold);
  engine::Image* group =
      UiFactory::Icon(p, "objParentRewards", s::kStar,
                      UiLayout::At({0.5f, 0.5f}, {250, 300}, {120, 120}), pal::kGold);
  // The star group starts inactive, and the popup holds the object so that it can switch it on.
  popup->objParentRewards = group->gameObject();
  group->gameObject()->SetActive(false);
  popup->btnVideo = IconButton(p, "btnVideo", s::kButtonGreen, s::kVideo, "CLAIM",
                               UiLayout::At({0.5f, 0.0f}, {0, 260}, {560, 190}), 72);
  popup->btnClose =
      UiFactory::Button(p, "btnClose", s::kButtonGrey,
                        UiLayout::At({0.5f, 0.0f}, {0, 90}, {420, 110}), "No, thanks", 48);
  // Overlaps btnVideo: both are 190 high and their positions differ by only 60. The layout has
  // room for one of the two at a time, so the popup has to hide the other.
  popup->btnClaim =
      UiFactory::Button(p, "btnClaim", s::kButtonGreen,
                        UiLayout::At({0.5f, 0.0f}, {0, 200}, {560, 190}), "CLAIM", 80);
  return popup;
}

PopupChestKey* BuildPopupChestKey(engine::Transform* parent) {
  auto* popup = UiFactory::Screen<PopupChestKey>(parent, "PopupChestKey");
  engine::Transform* root = popup->transform();
  UiFactory::Dimmer(root, 0.75f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, -40}, {980, 1500}));
  engine::Transform* p = panel->transform();
  Title(p, "CHESTS", 40, pal::kHero, 640.0f);
  Caption(p, "PrizeLabel", "PRIZE", UiLayout::At({0.5f, 1.0f}, {-150, -200}, {240, 70}), 48,
          UiFactory::Ink());
  UiFactory::Icon(p, "PrizeGlow", s::kGlow, UiLayout::At({0.5f, 1.0f}, {80, -230}, {260, 260}),
                  Hex(0xFFE27A, 0.8f));
  popup->imgIconReward = UiFactory::Icon(p, "imgIconReward", s::kGift,
                                         UiLayout::At({0.5f, 1.0f}, {80, -230}, {170, 170}));
  engine::Image* keys =
      UiFactory::Image(p, "Keys", s::kPanelDark, UiLayout::At({0.5f, 1.0f}, {0, -390}, {420, 120}));
  keys->SetRaycastTarget(false);
  // Keys go in from left to right at x = -130, 0 and 130, so the list index follows the position
  // in the row.
  for (int i = 0; i < 3; ++i)
    popup->listObjKeys.push_back(
        UiFactory::Icon(keys->transform(), "Key" + std::to_string(i), s::kKey,
                        UiLayout::At({0.5f, 0.5f}, {-130.0f + 130.0f * i, 0}, {104, 104})));

  for (int i = 0; i < 9; ++i) {
    // The remainder picks the column and the quotient the row, filling three by three from the top
    // left. Chest 0 is at (-290, 170); chest 5 is in column 2, row 1, at (290, -75).
    const glm::vec2 at{-290.0f + 290.0f * (i % 3), 170.0f - 245.0f * (i / 3)};
    engine::RectTransform* node = UiFactory::Node(p, "Chest_" + std::to_string(i),
                                                  UiLayout::At({0.5f, 0.5f}, at, {240, 230}));
    auto* chest = node->gameObject()->AddComponent<ItemChest>();
    UiFactory::Icon(node->transform(), "Open", s::kChestOpen, UiLayout::Stretch(10.0f));
    // The coin and the gift icon share the point (0, 40), one place for either kind of reward.
    engine::Image* coins = UiFactory::Icon(node->transform(), "objRewardCoin", s::kCoin,
                                           UiLayout::At({0.5f, 0.5f}, {0, 40}, {110, 110}));
    chest->objRewardCoin = coins->gameObject();
    chest->imgIconReward = UiFactory::Icon(node->transform(), "imgIconReward", s::kGift,
                                           UiLayout::At({0.5f, 0.5f}, {0, 40}, {140, 140}));
    chest->txtAmountCoin = Caption(node->transform(), "txtAmountCoin", "+0",
                                   UiLayout::At({0.5f, 0.0f}, {0, 40}, {240, 70}), 54, pal::kGold);
    // Created last and stretched over the whole node, so the closed chest covers the open one and
    // its reward until the button is hidden. Widgets added after it would show through on a closed
    // chest.
    engine::Button* closed =
        UiFactory::Button(node->transform(), "btnChest", s::kChest, UiLayout::Stretch(0.0f));
    chest->btnChest = closed;
    popup->listChest.push_back(chest);
  }
  popup->btnVideo = IconButton(p, "btnVideo", s::kButtonOrange, s::kVideo, "+3 KEYS",
                               UiLayout::At({0.5f, 0.0f}, {0, 110}, {560, 160}), 60);
  // Takes exactly the rectangle of btnVideo and is the later sibling, so with both active it would
  // cover the video button. One of them has to be hidden.
  popup->btnDone = UiFactory::Button(p, "btnDone", s::kButtonGreen,
                                     UiLayout::At({0.5f, 0.0f}, {0, 110}, {560, 160}), "DONE", 72);
  popup->btnClose = UiFactory::Button(p, "btnClose", s::kButtonRed,
                                      UiLayout::At({1.0f, 1.0f}, {-40, -40}, {120, 120}));
  UiFactory::Icon(popup->btnClose->transform(), "Icon", s::kClose, UiLayout::Stretch(20.0f));
  return popup;
}

// The track widgets: silhouette and filling icon, bar with its percentage, owned coins.
RewardTrack* BuildTrack(engine::Transform* parent, const UiLayout& layout) {
  engine::RectTransform* node = UiFactory::Node(parent, "RewardTrack", layout);
  auto* track = node->gameObject()->AddComponent<RewardTrack>();
  engine::Transform* t = node->transform();
  // The background icon has the same rectangle as the filling icon and is drawn first, so it shows
  // wherever the fill has not yet reached.
  track->iconRewardBg = UiFactory::Icon(t, "iconRewardBg", s::kGift,
                                        UiLayout::At({0.5f, 1.0f}, {0, -130}, {240, 240}));
  track->iconReward =
      UiFactory::Icon(t, "iconReward", s::kGift, UiLayout::At({0.5f, 1.0f}, {0, -130}, {240, 240}));
  // Filled mode makes the fill amount control how much is drawn; with the Vertical method the icon
  // appears along its height.
  track->iconReward->SetType(engine::Image::Type::Filled);
  track->iconReward->SetFillMethod(engine::Image::FillMethod::Vertical);
  UiFactory::Image(t, "BarBack", s::kBarBack, UiLayout::At({0.5f, 0.0f}, {0, 60}, {600, 80}));
  track->imgProcessReward =
      UiFactory::Image(t, "imgProcessReward", s::kBarFill,
                       UiLayout::At({0.5f, 0.0f}, {0, 60}, {580, 58}), pal::kGold);
  track->imgProcessReward->SetType(engine::Image::Type::Filled);
  track->imgProcessReward->SetFillMethod(engine::Image::FillMethod::Horizontal);
  // Starts empty to agree with the "0%" label; a Filled image left at full would show a complete
  // bar until the first update.
  track->imgProcessReward->SetFillAmount(0.0f);
  track->txtProcessReward =
      Caption(t, "txtProcessReward", "0%", UiLayout::At({0.5f, 0.0f}, {0, 60}, {580, 70}), 50);
  track->txtCoinReward = Caption(t, "txtCoinReward", "",
                                 UiLayout::At({0.5f, 1.0f}, {0, -270}, {300, 60}), 48, pal::kGold);
  return track;
}

PopupShowRewards* BuildPopupShowRewards(engine::Transform* parent) {
  auto* popup = UiFactory::Screen<PopupShowRewards>(parent, "PopupShowRewards");
  engine::Transform* root = popup->transform();
  UiFactory::Dimmer(root, 0.7f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, 0}, {860, 760}));
  Title(panel->transform(), "NEXT REWARD", 40);
  popup->track = BuildTrack(panel->transform(), UiLayout::At({0.5f, 0.5f}, {0, -40}, {700, 460}));
  popup->btnClose = UiFactory::Button(panel->transform(), "btnClose", s::kButtonRed,
                                      UiLayout::At({1.0f, 1.0f}, {-40, -40}, {110, 110}));
  UiFactory::Icon(popup->btnClose->transform(), "Icon", s::kClose, UiLayout::Stretch(20.0f));
  return popup;
}

// The win screen's own track widgets (its layout) get the track component.
void AttachWinTrack(UiWin& win) {
  // The icon's parent is taken to be the row that holds the track widgets. Without an icon or a
  // parent the win screen is left as it is, with no track and no reward data set here.
  engine::Image* icon = win.iconReward.get();
  if (!icon || !icon->transform()->parent()) return;
  engine::GameObject* node = icon->transform()->parent()->gameObject();
  // A further call would add a second track component and a second backing to the same row, so
  // this must run once per win screen.
  auto* track = node->AddComponent<RewardTrack>();
  // The track refers to the win screen's own widgets, not to copies, so both components act on the
  // same images and texts.
  track->iconRewardBg = win.iconRewardBg;
  track->iconReward = win.iconReward;
  track->imgProcessReward = win.imgProcessReward;
  track->txtProcessReward = win.txtProcessReward;
  track->txtCoinReward = win.txtCoinReward;
  icon->SetType(engine::Image::Type::Filled);
  icon->SetFillMethod(engine::Image::FillMethod::Vertical);
  // Icon at the left, the bar beside it inside the row, the owned coins under the icon.
  auto place = [](engine::Component* c, glm::vec2 pos, glm::vec2 size) {
    // A missing widget is skipped and the others are still placed.
    if (!c) return;
    engine::RectTransform* rt = engine::RectTransform::Of(c->gameObject());
    // Both anchors sit on the row's left-middle point, so pos runs from there to the widget's
    // centre and the size delta is its plain width and height.
    rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
  };
  // Silhouette and icon must share one rectangle for the fill to line up. They span x 22 to 158,
  // which leaves a gap of 32 before the bar's background at 190.
  place(win.iconRewardBg.get(), {90, 0}, {136, 136});
  place(win.iconReward.get(), {90, 0}, {136, 136});
  engine::Transform* row = icon->transform()->parent();
  // A backing so the row reads over the end scene behind it.
  engine::Image* back = UiFactory::Image(row, "Backing", s::kPanelDark, UiLayout::Stretch(-14.0f),
                                         glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
  back->SetRaycastTarget(false);
  // It was added after the row's other children and would cover them, so it is moved to the front
  // of the sibling order to draw behind them.
  back->transform()->SetAsFirstSibling();
  // The bar's background is found by name among the row's direct children, so the win layout has
  // to keep the name "BarBack"; without a match nothing is moved.
  for (int i = 0; i < row->childCount(); ++i)
    if (row->GetChild(i)->gameObject()->name() == "BarBack")
      place(engine::RectTransform::Of(row->GetChild(i)->gameObject()), {460, 0}, {540, 76});
  // Centred on the background, which is 540 by 76, so 12 shows at each end and 11 above and below.
  place(win.imgProcessReward.get(), {460, 0}, {516, 54});
  place(win.txtProcessReward.get(), {460, 0}, {516, 64});
  // Over the icon's foot, inside the row, so the promotion row below keeps clear of it.
  place(win.txtCoinReward.get(), {90, -46}, {200, 46});
  if (engine::Text* coins = win.txtCoinReward.get()) coins->SetColor(pal::kGold);
  // The win screen receives the address of the shared track data, the same object the player data
  // store is given.
  win.dataRewards = &Track();
  win.rewardTrack = track;
}

}  // namespace

// The screens become children of one parent in this order, which also decides which of them draws
// on top.
void BuildRewardScreens(UiController& ui, engine::Transform* parent, UiWin* win) {
  ui.Register(BuildLuckyWheel(parent));
  ui.Register(BuildPopupShowRewards(parent));
  ui.Register(BuildPopupChestKey(parent));
  // Last, so it draws over the wheel that opens it.
  ui.Register(BuildPopupRewardEndGame(parent));
  // Runs after the win screen has been built, since it rearranges widgets that must already exist.
  // With a null win the other screens are still registered.
  if (win) AttachWinTrack(*win);
}

void ProvideRewardData(PlayerDataManager& store) {
  // Static because the store is handed addresses: the assets must outlive this call, and a
  // repeated call passes the same objects again.
  static DataTexture texture = DataTexture::Standard();
  static DataTextureSkin looks = DataTextureSkin::Standard();
  // The daily spin count is read from the same wheel asset that is passed alongside it, so the two
  // agree.
  store.SetDataAssets(&texture, &looks, &Track(), &Wheel(), Wheel().NumberSpinDaily);
}
