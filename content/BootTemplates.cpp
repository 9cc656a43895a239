/*
 * Registers the builders for objects the game creates by name, and builds two of them here: the
 * message dialog and the waiting overlay. Each builder makes its own root canvas under the given
 * parent, adds the visuals, hands the parts its component needs to that component, and returns the
 * canvas object.
 */
#include "content/BootTemplates.h"

#include "content/castle/CastleTemplates.h"
#include "content/scenes/LoopScreens.h"
#include "content/sound/SoundManagerTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "ui/framework/PopupDialogCanvas.h"
#include "ui/framework/UiAnimator.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/WaitingCanvas.h"

namespace {
namespace s = engine::sprites;

// Above every screen and the level transition.
constexpr int kDialogSortingOrder = 200;
// Ten above the dialog, so a waiting overlay covers a dialog that is open at the same time.
constexpr int kWaitingSortingOrder = 210;

// The text starts empty and is reached through the dialog component, as is the OK button. The 760
// wide label leaves 100 units of the panel's 860 free.
engine::GameObject* BuildPopupDialog(engine::Transform* parent) {
  engine::Canvas* canvas = UiFactory::RootCanvas("PopupDialogCanvas", kDialogSortingOrder, parent);
  engine::Transform* root = canvas->transform();
  UiFactory::Dimmer(root);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, 40}, {860, 560}));
  auto* dialog = canvas->gameObject()->AddComponent<PopupDialogCanvas>();
  // The sound belongs to hiding rather than to the button's click. The manager is looked up when
  // the dialog hides, so building the template needs no sound manager.
  dialog->Hidden.Add([] {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  });
  dialog->text =
      UiFactory::Label(panel->transform(), "Text", "",
                       UiLayout::At({0.5f, 1.0f}, {0, -70}, {760, 260}), 64, UiFactory::Ink());
  dialog->btnClose = UiFactory::Button(panel->transform(), "btnClose", s::kButtonGreen,
                                       UiLayout::At({0.5f, 0.0f}, {0, 60}, {420, 150}), "OK", 64);
  return canvas->gameObject();
}

// Has no button, so the player cannot dismiss it from here; whoever opens it has to close it.
engine::GameObject* BuildWaiting(engine::Transform* parent) {
  engine::Canvas* canvas = UiFactory::RootCanvas("WaitingCanvas", kWaitingSortingOrder, parent);
  engine::Transform* root = canvas->transform();
  UiFactory::Dimmer(root, 0.7f);
  engine::Image* spinner =
      UiFactory::Image(root, "Spinner", s::kGear, UiLayout::At({0.5f, 0.5f}, {0, 80}, {200, 200}));
  // The spinner is only decoration and must not catch pointer input. Its rotation is started here,
  // as part of building.
  spinner->SetRaycastTarget(false);
  spinner->gameObject()->AddComponent<UiAnimator>()->RotateAnimation();
  auto* waiting = canvas->gameObject()->AddComponent<WaitingCanvas>();
  waiting->text = UiFactory::Label(
      root, "Text", "", UiLayout::At({0.5f, 0.5f}, {0, -120}, {900, 140}), 56, UiFactory::White());
  return canvas->gameObject();
}
}  // namespace

// Has to run before the first scene loads, as BootGame does. The two popup paths are lookup keys,
// so renaming one means changing every place that asks for it.
void RegisterGameTemplates() {
  RegisterSoundTemplates();
  AdManager::RegisterTemplate();
  engine::Prefabs::Register("Popup/PopupDialogCanvas", BuildPopupDialog);
  engine::Prefabs::Register("Popup/WaitingCanvas", BuildWaiting);
  RegisterLoopTemplates();
  RegisterCastleTemplates();
}
