/*
 * Finds which weapon model is active on a pick-up, tints it, and passes its index and kind to the
 * hero when it is picked up. Start fixes the index and kind that TriggerEnemyAnim later relies on,
 * so it has to run first. The hand-over does not wait for the pick-up to finish shrinking.
 */
#include "battle/Weapon.h"

#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "customisation/DataTextureSkin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"

namespace {
using Sound = SoundManager::GameSound;

// None for bare hands.
bool PickUpSound(WeaponType type, Sound& sound) {
  // On false, sound is left unassigned, so callers must test the result before using it.
  switch (type) {
    case WeaponType::AXE:
      sound = Sound::AxeGet;
      return true;
    case WeaponType::KNIFE:
      sound = Sound::DaggerGet;
      return true;
    case WeaponType::HAMMER:
      sound = Sound::HammerGet;
      return true;
    case WeaponType::SWORD:
      sound = Sound::SwordGet;
      return true;
    default:
      return false;
  }
}
}  // namespace

void Weapon::Awake() { propBlock = engine::MaterialPropertyBlock(); }

void Weapon::Start() {
  // Set before Buff::Start so the label is already in place when the base class starts.
  PowerText = powerText;
  Buff::Start();
  for (int i = 0; i < static_cast<int>(listWeapons.size()); ++i) {
    engine::GameObject* model = listWeapons[i].get();
    // The first active model wins: with index 5 active, weaponID is 5 and the kind is KNIFE. With
    // none active, they stay -1 and BAREHAND.
    if (!model || !model->activeSelf()) continue;
    weaponID = i;
    weapon = model;
    glm::vec4 tint = WornSkinColor(dataTextureSkin);
    if (auto* renderer = model->GetComponentInChildren<engine::Renderer>()) {
      // Reading the block first keeps the renderer's other overrides when the colour is written
      // back.
      renderer->GetPropertyBlock(propBlock);
      propBlock.SetColor(engine::Renderer::kColor, tint);
      renderer->SetPropertyBlock(propBlock);
    }
    if (engine::TextMesh* label = powerText.get()) label->SetColor(tint);
    break;
  }
  weaponType = WeaponTypeOfIndex(weaponID);
  if (engine::GameObject* model = weapon.get()) Appear(model->transform(), kAppearSeconds);
}

void Weapon::DoMath() { Buff::DoMath(); }
void Weapon::TriggerAnim() { Buff::TriggerAnim(); }
void Weapon::TriggerPlayerAnim() { Buff::TriggerPlayerAnim(); }
void Weapon::TriggerAnimDamage() { Buff::TriggerAnimDamage(); }
void Weapon::TriggerRagdoll() { Buff::TriggerRagdoll(); }

void Weapon::TriggerEnemyAnim() {
  Buff::TriggerEnemyAnim();
  if (engine::TextMesh* label = powerText.get()) label->SetText("");
  startTween.Kill();
  // The tween ends after this call returns, so the callback looks the pick-up up again and stops
  // if it is gone.
  engine::Ref<Weapon> self = this;
  auto vanish = [self] {
    Weapon* pickUp = self.get();
    if (!pickUp) return;
    if (Floor* f = pickUp->floor.get()) f->RemoveFromList(pickUp);
    pickUp->gameObject()->SetActive(false);
  };
  if (engine::GameObject* model = weapon.get()) {
    engine::Tweens::Kill(model);  // the appearance may still be running
    engine::Tweens::Scale(model->transform(), 0.0f, kVanishSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(vanish);
  } else {
    vanish();
  }
  Sound sound;
  if (PickUpSound(weaponType, sound))
    if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(sound);
  BattleLevel* lm = lobbyManager ? lobbyManager.get() : BattleLevel::instance();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  if (!hero) return;
  // Still -1 when Start found no active model; the pick-up vanishes anyway, but the hero's weapon
  // stays unchanged.
  if (weaponID < 0) {
    engine::Debug::LogError(name() + ": no weapon model shown, nothing to hand over");
    return;
  }
  hero->ChangeWeapon(weaponType, weaponID);
}
