#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/BattleTypes.h"
#include "battle/WeaponType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"
#include "platform/tween/Tween.h"

class AnimatorOverrider;
class IInteractable;
class LobbyManager;
class RagdollTrigger;
class SkinChangerStick;
class VibrationController;
namespace engine {
class Animator;
class Camera;
class GameObject;
class RuntimeAnimatorController;
class TextMesh;
class Transform;
}  // namespace engine

// The hero: the stick figure the player picks up and drops on enemy floors. It owns the power
// (CurrentPower) and applies every interactable's arithmetic to it, finds the floor under the
// pointer while dragged, hands a drop over to that floor, and holds what the fight clips need:
// the weapon in hand, the override sets per weapon kind, the attack and damage clip choice,
// the giant growth against a boss, the death as a ragdoll and the power label's tween.
class PlayerController : public engine::Component {
 public:
  using OverrideSet = std::shared_ptr<const engine::RuntimeAnimatorController>;

  // Scene data of the hero's template.
  glm::vec3 offset{0.0f};  // added to the pointer's world point while dragged
  float scaleFactor = 1.1f;
  engine::LayerMask whatIsBlock;  // the floors the drag ray sees
  engine::Ref<engine::Animator> animator;
  engine::Ref<::AnimatorOverrider> animatorOverrider;
  engine::Ref<SkinChangerStick> skinChanger;
  engine::Ref<engine::TextMesh> powerText;
  engine::Ref<RagdollTrigger> ragdollTrigger;
  std::vector<engine::Ref<engine::GameObject>> listWeapons;  // at most one active
  // [0] bare hands, [1] knife, [2] hammer, [3] axe and sword.
  std::vector<OverrideSet> listOverrideAnimator;
  std::vector<OverrideSet> listFinishOverrideAnimator;
  engine::Ref<engine::GameObject> fxBloodTransform;
  std::string fxBlood;
  engine::Ref<engine::GameObject> fxLandingTransform;
  std::string fxLanding;
  engine::Ref<engine::GameObject> fxHammerTransform;
  std::string fxHammer;
  std::string fxGiantCharge;
  std::string fxGiantExplode;
  engine::Ref<engine::GameObject> fxGianTransform;

  // Giant growth: how often the device buzzes while it runs.
  float inputTimer = 0.05f;

  static constexpr float kHandBackDelay = 0.1f;
  static constexpr float kLoseDelay = 0.75f;
  static constexpr float kRayLength = 60.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // SUB stops at 0 and DIV truncates (BattleRules); the label is left to the caller.
  void DoMath(MathOperator arithmeticOperator, int number);
  // The attack clip ("isBossCombo" against the boss).
  void TriggerAnimAttack();
  void TriggerAnimDamage();
  // The hero dies: thrown back (isAddForce) or collapsing; the level is lost 0.75 s later.
  void TriggerRagdoll(bool isAddForce);
  // Grows into a giant, then the hero's boss combo (isWin) or the boss's attack.
  void TriggerChangeSize(bool isWin);
  void TriggerAnimWin();
  void TriggerAnimOpenChest();
  void TriggerAnimSlashBonus();
  void TriggerAnimGetItem();
  void TriggerAnimChangeSize();
  // The override set of the coming fight by weapon kind: ordinary or finishing move.
  void InitNormalAnim();
  void InitFinishAnim();
  // Puts weapon `id` of listWeapons in the hand (the kind follows from the index).
  void ChangeWeapon(WeaponType type, int id);
  WeaponType GetWeaponType(int index) const { return WeaponTypeOfIndex(index); }
  // Tweens the label to CurrentPower.
  void SetPowerText();
  void SpawnFxLanding();
  void SpawnFxHammer();
  // The colliders of whatIsBlock under the pointer, nearest first.
  void CastRayAll();

  bool controllable() const { return isControllable; }
  void SetControllable(bool value) { isControllable = value; }
  IInteractable* CurrentInteractable() const;
  void SetCurrentInteractable(IInteractable* interactable);

  ::LobbyManager* LobbyManager() const { return lobbyManager.get(); }
  bool IsIngame() const { return isIngame; }
  void SetIsIngame(bool value) { isIngame = value; }
  bool IsFinishMove() const { return isFinishMove; }
  void SetIsFinishMove(bool value) { isFinishMove = value; }
  bool IsDead() const { return isDead; }
  bool IsVidX2() const { return isVidX2; }
  void SetIsVidX2(bool value) { isVidX2 = value; }
  bool IsDragging() const { return isDragging; }
  void SetIsDragging(bool value) { isDragging = value; }
  // Where the hero stands; a drag that starts no fight ends there.
  engine::Transform* CurrentPos() const;
  void SetCurrentPos(engine::Transform* spot);
  int CurrentPower() const { return currentPower; }
  void SetCurrentPower(int value) { currentPower = value; }
  bool IsGianting() const { return isGianting; }
  ::VibrationController* VibrationController() const { return vibrationController.get(); }
  WeaponType currentWeaponType() const { return weaponType; }
  void SetCurrentWeaponType(WeaponType value) { weaponType = value; }
  engine::GameObject* CurrentWeapon() const { return currentWeapon.get(); }
  engine::Animator* Animator() const { return animator.get(); }
  SkinChangerStick* SkinChanger() const { return skinChanger.get(); }
  engine::TextMesh* PowerText() const { return powerText.get(); }
  const std::vector<engine::Ref<engine::GameObject>>& ListWeapons() const { return listWeapons; }
  // The object under the pointer during a drag, and whether the hero is held now.
  engine::GameObject* SelectedBlock() const { return selectedBlock.get(); }
  bool IsHeld() const { return static_cast<bool>(held); }
  const engine::Tween& TweenCoin() const { return tweenCoin; }

  // Clip numbers 1 to 3, never the same twice in a row (each with its own memory).
  int GetRandomInt(int min, int maxExclusive);
  int GetRandomIntDamage(int min, int maxExclusive);

 private:
  void InitVars();
  void InitWeapon();
  void InitWeaponTypeAnim();
  void ApplySet(const std::vector<OverrideSet>& sets, int index);
  void SetPositionAfterRelease();
  // A routine that gives control back after kHandBackDelay.
  engine::Routine HandBackControl();
  engine::Routine LoseAfterDelay();
  // A one-off effect (not pooled) as the hero's child at the anchor.
  engine::GameObject* SpawnFx(const std::string& fx, engine::GameObject* anchor);
  static int Draw(int min, int maxExclusive, int& last);

  engine::Ref<engine::Camera> mainCam;
  engine::Ref<engine::GameObject> currentWeapon;
  engine::Ref<engine::GameObject> held;
  engine::Ref<engine::GameObject> selectedBlock;
  engine::Ref<engine::GameObject> cancelBlock;
  engine::Ref<engine::Component> previousBlock;  // a Floor
  WeaponType weaponType = WeaponType::BAREHAND;
  float deltaTime = 0.0f;
  bool isControllable = true;
  int lastIndexAttack = 0;
  int lastIndexDamage = 0;

  engine::Ref<::LobbyManager> lobbyManager;
  bool isIngame = false;
  bool isFinishMove = false;
  bool isDead = false;
  bool isVidX2 = false;
  bool isDragging = false;
  engine::Ref<engine::GameObject> currentPos;
  int currentPower = 0;
  IInteractable* currentInteractable = nullptr;
  engine::Ref<engine::Component> currentInteractableOwner;
  engine::Ref<engine::GameObject> giantChargeGO;
  bool isGianting = false;
  engine::Ref<::VibrationController> vibrationController;
  float currentTime = 0.0f;
  engine::Tween tweenCoin;
  int tmpCoin = 0;
};
