#pragma once

#include <vector>

#include "battle/Buff.h"
#include "battle/WeaponType.h"
#include "platform/render/MaterialPropertyBlock.h"

class DataTextureSkin;
namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

// A weapon pick-up: shows one of the weapon models (indexed like the hero's weapon list),
// tinted with the colour of the skin the player wears. Picked up, it goes into the hero's hand.
class Weapon : public Buff {
 public:
  static constexpr float kAppearSeconds = 0.25f;
  static constexpr float kVanishSeconds = 0.1f;

  std::vector<engine::Ref<engine::GameObject>> listWeapons;  // one active
  engine::Ref<engine::TextMesh> powerText;
  const ::DataTextureSkin* dataTextureSkin = nullptr;  // the standard looks when unset

  void Awake() override;
  void Start() override;
  void DoMath() override;
  void TriggerAnim() override;
  void TriggerPlayerAnim() override;
  // Vanishes and hands the same model to the hero.
  void TriggerEnemyAnim() override;
  void TriggerAnimDamage() override;
  void TriggerRagdoll() override;

  int WeaponID() const { return weaponID; }
  ::WeaponType WeaponType() const { return weaponType; }
  engine::GameObject* ShownWeapon() const { return weapon.get(); }

 private:
  engine::MaterialPropertyBlock propBlock;
  engine::Ref<engine::GameObject> weapon;
  int weaponID = -1;
  ::WeaponType weaponType = ::WeaponType::BAREHAND;
};
