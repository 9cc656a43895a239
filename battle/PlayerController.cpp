/*
 * Runs the hero in a battle: being dragged onto floors, doing sums with his power, choosing
 * weapons and clips, growing giant and dying. A press sets held, each drag moves him and finds
 * selectedBlock with a ray, and the release either starts a fight on an enemy floor or puts him
 * back on a spot. isIngame must be set before a press does anything, and isControllable blocks new
 * presses while a landing or fight plays out. The weapon in hand decides weaponType, which in turn
 * picks the animator set. Death and giant growth run on timers and tweens that lead to the level's
 * end.
 */
#include "battle/PlayerController.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "battle/AnimatorOverrider.h"
#include "battle/BattleRules.h"
#include "battle/BossController.h"
#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerFloor.h"
#include "battle/PowerLabelTween.h"
#include "battle/RagdollTrigger.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "core/GameManager.h"
#include "customisation/SkinChangerStick.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Input.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"

using engine::GameObject;
using GameSound = SoundManager::GameSound;

namespace {

constexpr float kGiantFirstScale = 2.5f;
constexpr float kGiantFirstTime = 1.0f;
constexpr float kGiantPause = 0.2f;
// Both scales multiply the size before the growth, so a hero of size 1 goes to 2.5 and then 5, not
// 12.5.
constexpr float kGiantFinalScale = 5.0f;
constexpr float kGiantFinalTime = 0.5f;
constexpr float kDeathForce = 100.0f;
constexpr glm::vec3 kDeathDirection{-1.0f, 1.0f, 0.0f};
constexpr int kDeathLimb = 1;
constexpr int kBuzzGrowing = 10;
constexpr int kBuzzDeath = 100;

void Play(GameSound sound) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayFxSound(sound);
}

bool HidesPower(GameplayType type) {
  return type == GameplayType::BONUS || type == GameplayType::SLAPGIRL;
}

// The floor of the current enemy tower that `go` is, or null.
Floor* EnemyFloorOf(GameObject* go, LobbyManager* lm) {
  if (!go || !lm) return nullptr;
  Floor* floor = go->GetComponent<Floor>();
  Tower* tower = lm->CurrentTower();
  if (!floor || !tower) return nullptr;
  // A floor of a tower further along fails this test, so only the tower now faced can be fought.
  for (const engine::Ref<Floor>& f : tower->listFloors)
    if (f.get() == floor) return floor;
  return nullptr;
}

}  // namespace

void PlayerController::Awake() { InitVars(); }

void PlayerController::InitVars() {
  mainCam = engine::Camera::main();
  // The drag follows the pointer by this frame's share; a hero made before the first frame
  // would otherwise never follow at all.
  deltaTime = engine::Time::deltaTime() > 0.0f ? engine::Time::deltaTime() : 1.0f / 60.0f;
  lobbyManager = ::LobbyManager::instance();
  // LobbyManager copies the default power in its Awake, so the hero must be created after that.
  currentPower = lobbyManager ? lobbyManager->DefaultPlayerPower() : 0;
  if (GameManager* gm = GameManager::Instance()) vibrationController = gm->VibrationController();
  isDead = false;
  isControllable = true;
  // Presses are ignored until this is turned on.
  isIngame = false;
  isDragging = false;
  isGianting = false;
}

void PlayerController::Start() {
  // Runs before the label below asks for the colour of the equipped skin.
  if (skinChanger) skinChanger->Init();
  InitWeapon();
  if (engine::TextMesh* label = powerText.get()) {
    // The power reads in the colour the hero wears.
    if (std::optional<glm::vec4> color =
            skinChanger ? skinChanger->EquippedSkinColor() : std::nullopt)
      label->SetColor(*color);
    label->SetText(std::to_string(currentPower));
    if (lobbyManager && HidesPower(lobbyManager->GameplayType()))
      label->gameObject()->SetActive(false);
  }
}

void PlayerController::Update() {
  if (!isGianting) return;
  currentTime += engine::Time::deltaTime();
  // While the hero grows, the device buzzes once per inputTimer seconds; the counter restarts from
  // zero each time.
  if (currentTime >= inputTimer) {
    if (vibrationController) vibrationController->Vibrate(kBuzzGrowing);
    currentTime = 0.0f;
  }
}

// Press, drag and release.

void PlayerController::OnMouseDown() {
  if (!isIngame || !isControllable) return;
  Play(GameSound::Grab);
  // A second press while held must not enlarge the hero again, since the release shrinks him only
  // once.
  if (held) return;
  held = gameObject();
  // What a drag selects is found afresh; a tap with no drag must not drop on the last floor.
  selectedBlock.reset();
  cancelBlock.reset();
  // Undone by the division in SetPositionAfterRelease, so scaleFactor must not be zero or change
  // during a drag.
  transform()->SetLocalScale(transform()->localScale() * scaleFactor);
  if (animator) animator->SetTrigger("isGrab");
  // Marks the floors that can be fought: unlocked and still holding something. The release clears
  // the marks on all floors of the tower.
  if (Tower* tower = lobbyManager ? lobbyManager->CurrentTower() : nullptr)
    for (const engine::Ref<Floor>& f : tower->listFloors)
      if (f && !f->Interactables().empty() && !f->IsLock()) f->TurnOnSelectSprite();
}

void PlayerController::OnMouseDrag() {
  if (!isIngame || !held) return;
  isDragging = true;
  // The selection is refreshed on each drag event, so a release acts on what the last ray found.
  CastRayAll();

  engine::Camera* cam = mainCam.get();
  if (!cam) return;
  engine::Transform* t = held->transform();
  glm::vec3 pointer = engine::Input::mousePosition();
  // Projecting the pointer at the hero's own depth keeps him under it, however far he is from the
  // camera.
  float depth = cam->WorldToScreenPoint(t->position()).z;
  glm::vec3 world = cam->ScreenToWorldPoint(glm::vec3(pointer.x, pointer.y, depth));
  // Only x and y follow the pointer; z is held at the offset's own value.
  glm::vec3 target(world.x + offset.x, world.y + offset.y, offset.z);
  // Uses the frame time stored once by InitVars: 1/60 s gives 1, a full step to the pointer, and
  // 1/120 s gives 0.5, half the remaining way per event. The clamp keeps long frames from
  // overshooting.
  float k = std::min(1.0f, std::max(0.0f, deltaTime * 60.0f));
  t->SetPosition(t->position() + (target - t->position()) * k);
}

void PlayerController::CastRayAll() {
  engine::Camera* cam = mainCam.get();
  if (!cam) return;
  glm::vec3 pointer = engine::Input::mousePosition();
  glm::vec3 nearPoint = cam->ScreenToWorldPoint({pointer.x, pointer.y, cam->nearClipPlane()});
  glm::vec3 farPoint = cam->ScreenToWorldPoint({pointer.x, pointer.y, cam->farClipPlane()});
  std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
      engine::Ray(nearPoint, farPoint - nearPoint), kRayLength, whatIsBlock);
  // Off every block, the old outline goes out and the selection is cleared, so a release here
  // sends the hero back.
  if (hits.empty()) {
    if (Floor* floor = selectedBlock ? selectedBlock->GetComponent<Floor>() : nullptr)
      floor->TurnOffOutline();
    selectedBlock.reset();
    return;
  }
  // Each hit replaces the one before, so the last in the list wins. The previous outline is turned
  // off before the new one is turned on, which keeps a floor lit when it is hit again.
  for (const engine::RaycastHit& hit : hits) {
    cancelBlock = selectedBlock;
    selectedBlock = hit.collider ? hit.collider->gameObject() : nullptr;
    if (Floor* previous = cancelBlock ? cancelBlock->GetComponent<Floor>() : nullptr)
      previous->TurnOffOutline();
    Floor* floor = selectedBlock ? selectedBlock->GetComponent<Floor>() : nullptr;
    // A block without a Floor stays selected; this is how the hero's own PlayerFloor reaches the
    // release.
    if (!floor) continue;
    // Dropping the selection makes a release over a locked floor count as a miss.
    if (floor->IsLock())
      selectedBlock.reset();
    else if (EnemyFloorOf(selectedBlock.get(), lobbyManager.get()))
      floor->TurnOnOutline();
  }
}

void PlayerController::OnMouseUp() {
  if (!isIngame || !held) return;
  GameObject* selected = selectedBlock.get();

  // A floor of the current enemy tower with something to meet: the fight starts.
  Floor* floor = EnemyFloorOf(selected, lobbyManager.get());
  // A floor that offers no landing place is not fought; the release goes on to the cases below.
  engine::Transform* landing = floor ? floor->CalculatePlayerSpawnPos() : nullptr;
  if (floor && landing) {
    isControllable = false;
    floor->TurnOffOutline();
    // Must come before SetPositionAfterRelease, which moves the hero to this spot.
    SetCurrentPos(landing);
    SetPositionAfterRelease();
    // Called once the hero stands on the floor and the drag has ended.
    floor->OnBlockEnter();
    transform()->SetParent(floor->transform());
    if (auto* previous = dynamic_cast<Floor*>(previousBlock.get())) previous->OnBlockExit();
    previousBlock = floor;
    return;  // the fight's clips give control back
  }

  // Landing on his own floor starts no fight, so control comes back on a timer instead of from the
  // clips.
  if (PlayerFloor* own = selected ? selected->GetComponent<PlayerFloor>() : nullptr) {
    isControllable = false;
    SetCurrentPos(own->SpawnTransform());
    SetPositionAfterRelease();
    own->OnBlockEnter();
    transform()->SetParent(own->transform());
    if (auto* previous = dynamic_cast<Floor*>(previousBlock.get())) previous->OnBlockExit();
    isDragging = false;
    // He has left the enemy floor, so the next landing must not tell it so again.
    previousBlock.reset();
  } else {
    // Over some other block, control is held back for the delay; over nothing he keeps it. Either
    // way he returns to his last spot.
    if (selected) isControllable = false;
    SetPositionAfterRelease();
    isDragging = false;
  }
  StartCoroutine(HandBackControl());
}

void PlayerController::SetPositionAfterRelease() {
  if (GameObject* go = held.get()) {
    engine::Transform* t = go->transform();
    t->SetLocalScale(t->localScale() / scaleFactor);
    // Without a spot, or once it is gone, he stays where he was let go.
    if (engine::Transform* spot = CurrentPos()) t->SetPosition(spot->position());
  }
  // Cleared only after the scale and position are restored through it; the next press needs it
  // empty.
  held.reset();
  Play(GameSound::GrabRelease);
  if (animator) animator->SetTrigger("isGrabRelease");
  if (Tower* tower = lobbyManager ? lobbyManager->CurrentTower() : nullptr)
    for (const engine::Ref<Floor>& f : tower->listFloors)
      if (f) f->TurnOffSelectSprite();
}

engine::Routine PlayerController::HandBackControl() {
  co_await engine::WaitForSeconds{kHandBackDelay};
  isControllable = true;
}

// Arithmetic.

void PlayerController::DoMath(MathOperator arithmeticOperator, int number) {
  currentPower = BattleRules::Apply(currentPower, arithmeticOperator, number);
}

int PlayerController::Draw(int min, int maxExclusive, int& last) {
  // Avoids the same value twice running. With the range 1 to 3 and 2 drawn last, another 2 becomes
  // 3; with 3 drawn last, another 3 steps past the end and is drawn again from 1 and 2. The range
  // must hold at least two values.
  int r = engine::Random::Range(min, maxExclusive);
  if (r == last) {
    ++r;
    if (r == maxExclusive) r = engine::Random::Range(min, maxExclusive - 1);
  }
  last = r;
  return r;
}

int PlayerController::GetRandomInt(int min, int maxExclusive) {
  // Attacks and damage each remember their own last value, so a hit between two attacks does not
  // let a swing repeat.
  return Draw(min, maxExclusive, lastIndexAttack);
}

int PlayerController::GetRandomIntDamage(int min, int maxExclusive) {
  return Draw(min, maxExclusive, lastIndexDamage);
}

// Weapons and override sets.

void PlayerController::InitWeapon() {
  currentWeapon.reset();
  // The first active weapon counts as the one in hand. The ragdoll is told of its body so that
  // both refer to the same weapon.
  for (const engine::Ref<GameObject>& w : listWeapons)
    if (w && w->activeSelf()) {
      currentWeapon = w;
      if (ragdollTrigger) ragdollTrigger->activeWeapon = w->GetComponent<engine::Rigidbody>();
      break;
    }
  InitWeaponTypeAnim();
}

void PlayerController::InitWeaponTypeAnim() {
  // Stays -1 for bare hands, and WeaponTypeOfIndex is asked with that value.
  int index = -1;
  for (size_t i = 0; i < listWeapons.size(); ++i)
    if (currentWeapon && listWeapons[i] == currentWeapon) index = static_cast<int>(i);
  weaponType = WeaponTypeOfIndex(index);
  InitNormalAnim();
}

void PlayerController::ApplySet(const std::vector<OverrideSet>& sets, int index) {
  // With no set for this index, the current animators stay on.
  if (!animatorOverrider || index >= static_cast<int>(sets.size())) return;
  animatorOverrider->SetAnimators(sets[index]);
}

namespace {
int SetIndex(WeaponType type) {
  // Both override lists must follow this order: 0 for the rest, 1 knife, 2 hammer, 3 axe and sword
  // together.
  switch (type) {
    case WeaponType::KNIFE:
      return 1;
    case WeaponType::HAMMER:
      return 2;
    case WeaponType::AXE:
    case WeaponType::SWORD:
      return 3;
    default:
      return 0;
  }
}
}  // namespace

void PlayerController::InitNormalAnim() { ApplySet(listOverrideAnimator, SetIndex(weaponType)); }

void PlayerController::InitFinishAnim() {
  // Stays on until another set is applied, for example by InitNormalAnim or a change of weapon.
  ApplySet(listFinishOverrideAnimator, SetIndex(weaponType));
}

void PlayerController::ChangeWeapon(WeaponType type, int id) {
  weaponType = type;
  if (id < 0 || id >= static_cast<int>(listWeapons.size()) || !listWeapons[id]) {
    engine::Debug::LogError(name() + ": no weapon " + std::to_string(id) + " to hold");
    return;
  }
  // Switched off before the new one is switched on, so picking up the weapon already in hand
  // leaves it visible.
  if (GameObject* old = currentWeapon.get()) old->SetActive(false);
  currentWeapon = listWeapons[id];
  currentWeapon->SetActive(true);
  if (ragdollTrigger)
    ragdollTrigger->activeWeapon = currentWeapon->GetComponent<engine::Rigidbody>();
  // Works out the type again from the weapon's place in the list, so on success that result
  // replaces the type passed in.
  InitWeaponTypeAnim();
}

// Clips.

void PlayerController::TriggerAnimAttack() {
  if (!animator) return;
  IInteractable* opponent = CurrentInteractable();
  // The boss is met with a single combo; other opponents get one of three swings.
  if (opponent && opponent->InteractableType() == InteractableType::BOSS) {
    animator->SetTrigger("isBossCombo");
    return;
  }
  // Set before the trigger so that the attack clip starts with the new index.
  animator->SetFloat("attackIndex", static_cast<float>(GetRandomInt(1, 4)));
  animator->SetTrigger("isAttack");
}

void PlayerController::TriggerAnimDamage() {
  if (animator) {
    animator->SetFloat("damageIndex", static_cast<float>(GetRandomIntDamage(1, 4)));
    animator->SetTrigger("isDamage");
  }
  if (!fxBlood.empty() && fxBloodTransform) {
    engine::Transform* anchor = fxBloodTransform->transform();
    engine::ObjectPool::Instance().Spawn(fxBlood, anchor->position(), anchor->rotation(),
                                         transform());
  }
}

void PlayerController::TriggerAnimWin() {
  if (animator) animator->SetTrigger("isWin");
}
void PlayerController::TriggerAnimOpenChest() {
  if (animator) animator->SetTrigger("isOpenChest");
}
void PlayerController::TriggerAnimSlashBonus() {
  if (animator) animator->SetTrigger("isSlashBonus");
}
void PlayerController::TriggerAnimGetItem() {
  if (animator) animator->SetTrigger("isGetItem");
}
void PlayerController::TriggerAnimChangeSize() {
  if (animator) animator->SetTrigger("isChangeSize");
}

void PlayerController::SetPowerText() {
  // DoMath changes only the number; the label keeps its old value until this runs.
  tweenCoin = TweenPowerLabel(powerText.get(), currentPower, &tmpCoin, this);
}

// Giant growth.

void PlayerController::TriggerChangeSize(bool isWin) {
  // Keeps the buzzing in Update going until the last tween completes.
  isGianting = true;
  // The boss fight is decided: the level ends after the growth.
  if (::LobbyManager* lm = lobbyManager.get()) lm->EndRequested.Invoke();

  engine::Transform* t = transform();
  // Taken before any tween runs, so both steps scale from the same starting size.
  const glm::vec3 start = t->localScale();
  engine::Tween grow = engine::Tweens::Scale(t, start * kGiantFirstScale, kGiantFirstTime)
                           .SetEase(engine::Ease::OutQuad)
                           .OnStart([] { Play(GameSound::ChangeSize); });
  // The hero can be destroyed during the growth, so each callback that uses him checks this
  // reference first.
  engine::Ref<PlayerController> self = this;
  engine::Tween burst =
      engine::Tweens::Scale(t, start * kGiantFinalScale, kGiantFinalTime)
          .SetEase(engine::Ease::OutQuad)
          .OnStart([self] {
            // For a boss level, AdvanceHorizontalTower put the converted floor first in this list
            // and gave it its parts, which burst here under the growing hero.
            PlayerController* me = self.get();
            if (!me) return;
            if (Tower_Player* own =
                    me->lobbyManager ? me->lobbyManager->CurrentTowerPlayer() : nullptr)
              if (!own->listFloors.empty() && own->listFloors.front())
                if (auto* pf = own->listFloors.front()->GetComponent<PlayerFloor>())
                  pf->ExplodeMeshes();
            if (GameObject* charge = me->giantChargeGO.get()) charge->SetActive(false);
            me->SpawnFx(me->fxGiantExplode, me->fxGianTransform.get());
          })
          .OnComplete([self, isWin] {
            PlayerController* me = self.get();
            if (!me) return;
            me->isGianting = false;
            if (me->ragdollTrigger) me->ragdollTrigger->RecoverJoints();
            // The growth ends in the deciding blow: the hero strikes on a win, and on a loss the
            // boss does, if he is still the current opponent.
            if (isWin) {
              me->TriggerAnimAttack();
            } else if (auto* boss = dynamic_cast<BossController*>(me->CurrentInteractable())) {
              boss->TriggerAnimAttack();
            }
          });

  TriggerAnimChangeSize();
  // Kept so that the burst can switch the charge effect off.
  giantChargeGO = SpawnFx(fxGiantCharge, fxGianTransform.get());
  // The whole growth takes 1 + 0.2 + 0.5 = 1.7 seconds.
  engine::Tweens::NewSequence()
      .Append(grow)
      .AppendInterval(kGiantPause)
      .Append(burst)
      .SetTarget(gameObject());
}

GameObject* PlayerController::SpawnFx(const std::string& fx, GameObject* anchor) {
  if (fx.empty() || !anchor) return nullptr;
  // Created as a child of the hero so that it moves and grows with him, then placed at the anchor.
  GameObject* go = engine::Prefabs::Instantiate(fx, transform());
  if (go) go->transform()->SetPosition(anchor->transform()->position());
  return go;
}

// Death.

void PlayerController::TriggerRagdoll(bool isAddForce) {
  isDead = true;
  if (engine::TextMesh* label = powerText.get()) label->gameObject()->SetActive(false);
  Play(GameSound::Die);
  if (vibrationController) vibrationController->Vibrate(kBuzzDeath);
  if (ragdollTrigger) {
    // The push goes up and towards negative x, away from horizontal enemy towers, which stand on
    // the positive side at the default spacing.
    if (isAddForce)
      ragdollTrigger->AddForce(kDeathForce, kDeathDirection, kDeathLimb);
    else
      ragdollTrigger->RagdollOn();
  }
  // Spawned without a parent, unlike the blood of a hit, so it does not follow the falling body.
  if (!fxBlood.empty() && fxBloodTransform)
    engine::ObjectPool::Instance().Spawn(fxBlood, fxBloodTransform->transform()->position());
  // Started even without a ragdoll, so a death always leads to the lost level.
  StartCoroutine(LoseAfterDelay());
}

engine::Routine PlayerController::LoseAfterDelay() {
  co_await engine::WaitForSeconds{kLoseDelay};
  // Looked up after the wait because the level may be gone by then.
  if (::LobbyManager* lm = lobbyManager.get()) lm->Endgame(LevelResult::Lose);
}

// Effects.

void PlayerController::SpawnFxLanding() {
  if (fxLanding.empty() || !fxLandingTransform) return;
  // The quarter turn about x points the effect's forward axis upwards.
  engine::ObjectPool::Instance().Spawn(fxLanding, fxLandingTransform->transform()->position(),
                                       glm::quat(glm::radians(glm::vec3(-90, 0, 0))), transform());
}

void PlayerController::SpawnFxHammer() {
  if (!fxHammerTransform) return;
  glm::vec3 at = fxHammerTransform->transform()->position();
  // The hammer's own effect and the landing effect are independent; either can be left unset, and
  // both appear at the same point.
  if (!fxHammer.empty()) {
    if (GameObject* go = engine::ObjectPool::Instance().Spawn(fxHammer, transform()))
      go->transform()->SetPosition(at);
  }
  if (!fxLanding.empty())
    engine::ObjectPool::Instance().Spawn(
        fxLanding, at, glm::quat(glm::radians(glm::vec3(-90, 0, 0))), transform());
}

// Plain accessors.

IInteractable* PlayerController::CurrentInteractable() const {
  // The interface pointer alone cannot tell whether its object still exists; the owner reference
  // can, so a destroyed opponent reads as null.
  return currentInteractableOwner ? currentInteractable : nullptr;
}

void PlayerController::SetCurrentInteractable(IInteractable* interactable) {
  currentInteractable = interactable;
  // An interactable that is not a component gets no owner and so reads back as null. Passing null
  // clears both fields.
  currentInteractableOwner = dynamic_cast<engine::Component*>(interactable);
}

engine::Transform* PlayerController::CurrentPos() const {
  return currentPos ? currentPos->transform() : nullptr;
}

void PlayerController::SetCurrentPos(engine::Transform* spot) {
  // Held through its object, so a spot that has been destroyed reads as no spot.
  currentPos = spot ? spot->gameObject() : nullptr;
}
