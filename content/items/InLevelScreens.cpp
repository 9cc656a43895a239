/*
 * Builds the widget trees of the in-game screen, the weapon offer, the bonus offer and the
 * tutorial hints in code, and stores the created widgets in the fields of their components. Each
 * builder creates a root under the given parent, hangs widgets from it and returns the component;
 * BuildInLevelScreens then registers the results with the controller. Three roots come from
 * UiFactory::Screen, while the tutorial is a bare node that gets its component by hand. No click
 * handler is attached here, so reacting to a button is left to code that reads these fields.
 */
#include "content/items/InLevelScreens.h"

#include "battle/WeaponType.h"
#include "content/items/WeaponIcons.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LvlProgressAnimator.h"
#include "ui/UiBonusLevel.h"
#include "ui/UiIngame.h"
#include "ui/UiPickingWeapon.h"
#include "ui/UiTutorial.h"
#include "ui/framework/UiController.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/UiSprites.h"

namespace {
namespace s = engine::sprites;

// A video badge in the corner of a paid button.
void VideoBadge(engine::Button* button) {
  // The badge is a child of the button and ignores raycasts, so a press on the picture is not
  // caught before it reaches the button.
  UiFactory::Image(button->transform(), "Video", s::kVideo,
                   UiLayout::At({1.0f, 1.0f}, {10, 10}, {72, 72}))
      ->SetRaycastTarget(false);
}

// A round icon button.
engine::Button* IconButton(engine::Transform* parent, const std::string& name, const char* frame,
                           const char* icon, const UiLayout& layout) {
  engine::Button* button = UiFactory::Button(parent, name, frame, layout);
  // The stretched layout makes the icon follow whatever size the caller gives the button.
  UiFactory::Image(button->transform(), "Icon", icon, UiLayout::Stretch(26.0f))
      ->SetRaycastTarget(false);
  return button;
}
}  // namespace

UiIngame* BuildUiIngame(engine::Transform* parent) {
  auto* screen = UiFactory::Screen<UiIngame>(parent, "UiIngame");
  engine::Transform* root = screen->transform();
  // The playfield stays under the pointer: only the widgets take it.
  // "Level" ends where the number (" 12", with its own space) begins.
  engine::Text* caption =
      UiFactory::Label(root, "LevelCaption", "Level",
                       UiLayout::At({0.5f, 1.0f}, {-120, -200}, {240, 90}), 64, UiFactory::White());
  // The caption's box is 240 wide and centred on x = -120, so its right-aligned text ends at x =
  // 0. The number's box, 200 wide and centred on 100, begins there and is left-aligned. Changing
  // the width or offset of one box alone opens a gap or an overlap.
  caption->SetAlignment(engine::TextAnchor::MiddleRight);
  caption->SetRaycastTarget(false);
  screen->levelText =
      UiFactory::Label(root, "levelText", " 1", UiLayout::At({0.5f, 1.0f}, {100, -200}, {200, 90}),
                       64, UiFactory::White());
  screen->levelText->SetAlignment(engine::TextAnchor::MiddleLeft);
  screen->levelText->SetRaycastTarget(false);
  screen->levelDescription =
      UiFactory::Label(root, "levelDescription", "",
                       UiLayout::At({0.5f, 1.0f}, {0, -290}, {900, 80}), 52, UiFactory::White());
  screen->levelDescription->SetAlignment(engine::TextAnchor::MiddleCenter);
  screen->levelDescription->SetRaycastTarget(false);
  screen->lvlProgressAnimator =
      LvlProgressAnimator::Create(root, UiLayout::At({0.5f, 1.0f}, {0, -380}, {720, 80}));

  // Restart and home share the left edge at offsets -180 and -350: a step of 170 between buttons
  // 150 high leaves 20 between them.
  screen->btnRestart = IconButton(root, "btnRestart", s::kButtonBlue, s::kRetry,
                                  UiLayout::At({0.0f, 1.0f}, {40, -180}, {150, 150}));
  VideoBadge(screen->btnRestart.get());
  screen->btnHome = IconButton(root, "btnHome", s::kButtonBlue, s::kHome,
                               UiLayout::At({0.0f, 1.0f}, {40, -350}, {150, 150}));
  screen->btnSkip =
      UiFactory::Button(root, "btnSkip", s::kButtonOrange,
                        UiLayout::At({1.0f, 0.0f}, {-40, 60}, {300, 140}), "Skip", 56);
  VideoBadge(screen->btnSkip.get());
  screen->btnX2 = UiFactory::Button(root, "btnX2", s::kButtonGreen,
                                    UiLayout::At({0.0f, 0.0f}, {40, 60}, {300, 140}), "x2", 64);
  VideoBadge(screen->btnX2.get());
  return screen;
}

// The title, cards and refusal button are children of the panel, so moving the panel moves the
// whole offer.
UiPickingWeapon* BuildUiPickingWeapon(engine::Transform* parent) {
  auto* screen = UiFactory::Screen<UiPickingWeapon>(parent, "UiPickingWeapon");
  engine::Transform* root = screen->transform();
  UiFactory::Dimmer(root, 0.55f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, 60}, {940, 900}));
  engine::Transform* p = panel->transform();
  UiFactory::Label(p, "Title", "Choose a weapon", UiLayout::At({0.5f, 1.0f}, {0, -90}, {860, 110}),
                   68, UiFactory::Ink())
      ->SetAlignment(engine::TextAnchor::MiddleCenter);

  // Each row points at the screen's own fields, so one loop can build both cards and still fill
  // the right members. The offsets of 215 put cards 380 wide at -405 to -25 and 25 to 405, which
  // leaves 50 between them and stays inside the panel's half width of 470.
  struct Offer {
    engine::Ref<engine::Button>* button;
    engine::Ref<engine::Image>* image;
    engine::Ref<engine::Text>* label;
    float x;
  } offers[] = {{&screen->btnWeapon1, &screen->weaponImage1, &screen->powerText1, -215.0f},
                {&screen->btnWeapon2, &screen->weaponImage2, &screen->powerText2, 215.0f}};
  // Rows count from 0 but object names from 1, so offers[0] becomes "btnWeapon1" like the field it
  // fills.
  for (int i = 0; i < 2; ++i) {
    Offer& o = offers[i];
    engine::Button* card =
        UiFactory::Button(p, "btnWeapon" + std::to_string(i + 1), s::kButtonWhite,
                          UiLayout::At({0.5f, 0.5f}, {o.x, 20}, {380, 480}));
    *o.button = card;
    engine::Image* picture = UiFactory::Image(card->transform(), "weaponImage", WeaponIconName(0),
                                              UiLayout::At({0.5f, 0.5f}, {0, 50}, {280, 280}));
    // Keeps a picture's proportions inside the square box when another weapon's sprite replaces
    // this one.
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    *o.image = picture;
    engine::Text* bonus =
        UiFactory::Label(card->transform(), "powerText", "+1",
                         UiLayout::At({0.5f, 0.0f}, {0, 80}, {300, 100}), 72, UiFactory::Ink());
    bonus->SetAlignment(engine::TextAnchor::MiddleCenter);
    bonus->SetRaycastTarget(false);
    *o.label = bonus;
    VideoBadge(card);
  }
  screen->btnNoThanks =
      UiFactory::Button(p, "btnNoThanks", s::kButtonGrey,
                        UiLayout::At({0.5f, 0.0f}, {0, 90}, {420, 120}), "No, thanks", 52);
  // Icon 0 answers for the whole set: if it is present, registration is skipped, so building the
  // screen again does not register the icons twice. This has to come before the loop below, which
  // fetches the sprites by name.
  if (!engine::SpriteLibrary::Has(WeaponIconName(0))) RegisterWeaponIcons();
  // Sprites are appended in id order to the new screen's list, so the position in the list is the
  // weapon id: entry 12 is the icon of weapon 12.
  for (int id = 0; id < kWeaponCount; ++id)
    screen->listSprite.push_back(UiSprites::Get(WeaponIconName(id)));
  // Hammers start where the knives end, so every kind offers only its own weapons.
  screen->hammerMin = 9;
  return screen;
}

UiBonusLevel* BuildUiBonusLevel(engine::Transform* parent) {
  auto* screen = UiFactory::Screen<UiBonusLevel>(parent, "UiBonusLevel");
  engine::Transform* root = screen->transform();
  UiFactory::Dimmer(root, 0.55f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, 60}, {900, 860}));
  engine::Transform* p = panel->transform();
  UiFactory::Label(p, "Title", "Bonus level!", UiLayout::At({0.5f, 1.0f}, {0, -90}, {820, 110}), 76,
                   UiFactory::Ink())
      ->SetAlignment(engine::TextAnchor::MiddleCenter);
  UiFactory::Image(p, "Chest", s::kChest, UiLayout::At({0.5f, 0.5f}, {0, 60}, {320, 320}))
      ->SetRaycastTarget(false);
  // The badge goes on the accepting button only; skipping is offered without one.
  screen->btnWatchVideo =
      UiFactory::Button(p, "btnWatchVideo", s::kButtonGreen,
                        UiLayout::At({0.5f, 0.0f}, {0, 230}, {520, 140}), "Play", 64);
  VideoBadge(screen->btnWatchVideo.get());
  screen->btnSkip = UiFactory::Button(p, "btnSkip", s::kButtonGrey,
                                      UiLayout::At({0.5f, 0.0f}, {0, 80}, {360, 110}), "Skip", 52);
  return screen;
}

// Fills the component's references with four hint groups, each an arrow and a hand. No group is
// switched off here.
UiTutorial* BuildUiTutorial(engine::Transform* parent) {
  // Never opened as a screen: the in-game state and the castle switch its hints on and off,
  // so its object stays active and nothing of it takes the pointer.
  engine::RectTransform* node = UiFactory::Node(parent, "UiTutorial", UiLayout::Stretch());
  auto* screen = node->gameObject()->AddComponent<UiTutorial>();
  engine::Transform* root = node->transform();

  // The members with defaults stand last so that a row can leave them out: tut1 and tut2 get an
  // unturned group with the arrow at its centre.
  struct Hint {
    engine::Ref<engine::GameObject>* group;
    engine::Ref<engine::GameObject>* hand;
    engine::Ref<engine::GameObject>* arrow;
    const char* name;
    glm::vec2 at;         // the group's place on the screen
    glm::vec2 handStart;  // the hand's local start
    glm::vec2 arrowSize;
    float arrowTurn;          // degrees
    float groupTurn = 0.0f;   // degrees; the hand moves along the group's own x
    glm::vec2 arrowAt{0.0f};  // the arrow's place in the group
  } hints[] = {
      {&screen->tut1,
       &screen->firstHand,
       &screen->firstArrow,
       "tut1",
       {-80, -120},
       {-280, 0},
       {600, 90},
       0.0f},
      {&screen->tut2,
       &screen->secondHand,
       &screen->secondArrow,
       "tut2",
       {120, 200},
       {0, 0},
       {420, 90},
       -90.0f},
      // The castle's hints fit its courtyard: from the waiting girls up into the first room,
      // and from the hero up to the room above it.
      {&screen->tut3,
       &screen->brothelHand,
       &screen->brothelArrow,
       "tut3",
       {-227, -460},
       {-300, 0},
       {300, 80},
       0.0f,
       50.0f,
       {-166, 0}},
      {&screen->tut4,
       &screen->brothelHand_player,
       &screen->brothelArrow_player,
       "tut4",
       {-153, 63},
       {153, -753},
       {300, 80},
       78.0f,
       0.0f,
       {183, -608}},
  };
  for (Hint& h : hints) {
    // Arrow and hand are both anchored to the group's centre, so the group serves as their origin
    // and its small size does not matter to them.
    engine::RectTransform* group =
        UiFactory::Node(root, h.name, UiLayout::At({0.5f, 0.5f}, h.at, {10, 10}));
    *h.group = group->gameObject();
    // Children inherit this turn. For tut3, 50 degrees takes the hand's start of (-300, 0) to
    // about (-193, -230) from the group's centre, so a move along local x runs diagonally on the
    // screen.
    group->transform()->SetLocalEulerAngles({0, 0, h.groupTurn});
    engine::Image* arrow = UiFactory::Image(group->transform(), "Arrow", s::kArrow,
                                            UiLayout::At({0.5f, 0.5f}, h.arrowAt, h.arrowSize),
                                            glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    // A horizontal fill at amount 0 shows nothing of the arrow; raising the amount uncovers it
    // along its length, whichever way it is turned.
    arrow->SetType(engine::Image::Type::Filled);
    arrow->SetFillMethod(engine::Image::FillMethod::Horizontal);
    arrow->SetFillAmount(0.0f);
    arrow->SetRaycastTarget(false);
    // The arrow turns about its centre, so its place and angle must be tuned together. In tut4,
    // 300 long at (183, -608) and turned 78 degrees, its tail lies near (152, -755), next to the
    // hand's start at (153, -753).
    arrow->transform()->SetLocalEulerAngles({0, 0, h.arrowTurn});
    *h.arrow = arrow->gameObject();
    engine::Image* hand = UiFactory::Image(group->transform(), "Hand", s::kHand,
                                           UiLayout::At({0.5f, 0.5f}, h.handStart, {260, 260}));
    hand->SetRaycastTarget(false);
    // The scale brings the 260 box down to 78 units.
    hand->transform()->SetLocalScale(glm::vec3(0.3f));
    *h.hand = hand->gameObject();
  }
  return screen;
}

// The tutorial is registered with the others although it is never opened, because the castle scene
// reaches it through the controller.
void BuildInLevelScreens(UiController& ui, engine::Transform* parent) {
  ui.Register(BuildUiIngame(parent));
  ui.Register(BuildUiPickingWeapon(parent));
  ui.Register(BuildUiBonusLevel(parent));
  ui.Register(BuildUiTutorial(parent));
}
