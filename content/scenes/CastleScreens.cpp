/*
 * Builds the castle's UI screen in code: a back button, a ribbon with the title, and two arrow
 * buttons at the screen's sides. BuildUiCastle creates the UiCastle component first, then hangs
 * the widgets under its transform and stores the ones it will need in its fields. No press
 * handlers are attached here, so this code settles only looks, places and the starting state.
 */
#include "content/scenes/CastleScreens.h"

#include "castle/UiCastle.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/UiFactory.h"

namespace {
namespace s = engine::sprites;

engine::Button* RoundButton(engine::Transform* parent, const char* name, const char* sprite,
                            const char* icon, const UiLayout& layout) {
  engine::Button* b = UiFactory::Button(parent, name, sprite, layout);
  engine::Image* image = UiFactory::Image(b->transform(), "Icon", icon,
                                          UiLayout::At({0.5f, 0.5f}, {0, 4}, layout.size * 0.62f));
  // The icon's box is 62% of the button on each axis, so a 130 x 170 button gives about 81 x 105;
  // keeping the aspect stops the sprite from stretching in it.
  image->SetPreserveAspect(true);
  // The icon lies over the button and must let the pointer through to it.
  image->SetRaycastTarget(false);
  return b;
}
}  // namespace

UiCastle* BuildUiCastle(engine::Transform* parent) {
  auto* screen = UiFactory::Screen<UiCastle>(parent, "UiCastle");
  engine::Transform* root = screen->transform();
  // The castle is played on the world behind the screen: nothing here but the buttons takes
  // the pointer, and the tower buttons sit on the walls, clear of the people in the courtyard.
  screen->btnBack = RoundButton(root, "btnBack", s::kButtonOrange, s::kHome,
                                UiLayout::At({0.0f, 1.0f}, {110, -110}, {150, 150}));
  engine::Image* ribbon = UiFactory::Image(root, "TitleRibbon", s::kRibbon,
                                           UiLayout::At({0.5f, 1.0f}, {-40, -106}, {420, 120}));
  ribbon->SetRaycastTarget(false);
  screen->txtCastle =
      UiFactory::Label(ribbon->transform(), "txtCastle", "城堡 1",
                       UiLayout::At({0.5f, 0.5f}, {0, 8}, {380, 96}), 64, UiFactory::White());
  screen->btnPrev = RoundButton(root, "btnPrev", s::kButtonBlue, s::kArrowLeft,
                                UiLayout::At({0.0f, 0.5f}, {75, -120}, {130, 170}));
  screen->btnNext = RoundButton(root, "btnNext", s::kButtonBlue, s::kArrow,
                                UiLayout::At({1.0f, 0.5f}, {-75, -120}, {130, 170}));
  // Both arrows start hidden and stay so until other code activates them.
  screen->btnPrev->gameObject()->SetActive(false);
  screen->btnNext->gameObject()->SetActive(false);
  return screen;
}
