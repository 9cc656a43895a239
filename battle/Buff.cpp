/*
 * Applies a pick-up to the hero and gives derived buffs their shared look. TriggerAnim changes the
 * hero's power first, then starts the hero's clip and the vibration, and last calls
 * TriggerEnemyAnim, which is empty here and left to derived classes. WornSkinColor and Appear are
 * helpers for those classes.
 */
#include "battle/Buff.h"

#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/OperatorLabel.h"
#include "battle/PlayerController.h"
#include "battle/PowerLabelTween.h"
#include "core/GameManager.h"
#include "customisation/DataTextureSkin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "progress/PlayerDataManager.h"
#include "services/VibrationController.h"

std::string Buff::LabelText(::MathOperator op, int value, const std::string& current) {
  return OperatorLabel(op, value, current, ":");
}

engine::Animator* Buff::Anim() const {
  engine::Debug::LogError(name() + ": a buff does not support Anim");
  return nullptr;
}

void Buff::SetAnim(engine::Animator*) {
  engine::Debug::LogError(name() + ": a buff does not support Anim");
}

void Buff::Start() {
  // The label's present text is passed in, so that an unknown operator can leave it unchanged.
  if (engine::TextMesh* label = PowerText.get())
    label->SetText(LabelText(arithmeticOperator, power, label->text()));
  lobbyManager = BattleLevel::instance();
}

void Buff::TriggerAnim() {
  DoMath();
  TriggerPlayerAnim();
  TriggerEnemyAnim();
}

void Buff::DoMath() {
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  if (!hero) return;
  hero->DoMath(arithmeticOperator, power);
  // Runs after the hero's DoMath, so that CurrentPower is already the new value. The tween gets
  // the address of tmpCoin, which is a member because a local would be gone while the tween still
  // runs.
  tweenCoin = TweenPowerLabel(hero->PowerText(), hero->CurrentPower(), &tmpCoin, this);
}

void Buff::TriggerPlayerAnim() {
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  if (::PlayerController* hero = lm ? lm->PlayerController() : nullptr) hero->TriggerAnimGetItem();
  if (GameManager* gm = GameManager::Instance())
    if (VibrationController* v = gm->VibrationController()) v->Vibrate(kVibrateMs);
}

glm::vec4 Buff::WornSkinColor(const ::DataTextureSkin* looks) {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (!looks && store) looks = store->DataTextureSkin();
  if (!looks) looks = &::DataTextureSkin::Standard();
  int skin = store ? store->GetIdEquipSkin(TypeEquipment::Skin) : 0;
  // Valid skins run from 0 to the number of colours less one: with five colours, 5 or -1 is logged
  // and gives white.
  if (skin < 0 || skin >= static_cast<int>(looks->skinColors.size())) {
    engine::Debug::LogError("No skin colour for the worn skin " + std::to_string(skin));
    return glm::vec4(1.0f);
  }
  return looks->skinColors[skin];
}

void Buff::Appear(engine::Transform* model, float seconds) {
  if (!model) return;
  // Read before the model is shrunk to nothing, as this is the size it grows back to. Call Appear
  // only while the model has its full scale.
  const glm::vec3 scale = model->localScale();
  model->SetLocalScale(glm::vec3(0.0f));
  engine::Ref<Buff> self = this;
  engine::Ref<engine::GameObject> shown = model->gameObject();
  engine::Tweens::Scale(model, scale, seconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self, shown, scale] {
        // The growth ends in a later frame, when the buff or the model may be gone, so both are
        // checked again.
        Buff* buff = self.get();
        if (!buff || !shown) return;
        // From scale 1 the pulse goes to 0.9 in one second and back in the next. It has no end of
        // its own, so the tween is kept in startTween.
        buff->startTween =
            engine::Tweens::Scale(shown->transform(), scale * kPulseScale, kPulseSeconds)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
      });
}
