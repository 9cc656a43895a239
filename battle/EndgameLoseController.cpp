/*
 * Shows the figures for the lose screen, starting from all hidden so that a repeated Init leaves
 * none over from another level type.
 */
#include "battle/EndgameLoseController.h"

#include "battle/BattleLevel.h"
#include "customisation/SkinChangerStick.h"
#include "platform/core/GameObject.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& figure, bool shown) {
  if (engine::GameObject* go = figure.get()) go->SetActive(shown);
}
}  // namespace

void EndgameLoseController::Disable() {
  Show(stickMan, false);
  Show(stickGirl, false);
  Show(stickMan1, false);
}

void EndgameLoseController::Init() {
  gameObject()->SetActive(true);
  Disable();
  BattleLevel* lm = BattleLevel::instance();
  // Without a level the hero stands alone, as after any level that is not a princess one.
  if (lm && lm->GameplayType() == GameplayType::PRINCESS) {
    if (SkinChangerStick* c = skinChanger1.get()) c->Init();
    Show(stickMan1, true);
    Show(stickGirl, true);
    return;
  }
  if (SkinChangerStick* c = skinChanger.get()) c->Init();
  Show(stickMan, true);
}
