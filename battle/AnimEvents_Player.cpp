/*
 * Carries out the events in the hero's animation clips: effects, hit sounds, blows on the current
 * opponent, and the return of control once a clip is done. OnAnimationEvent maps the event name to
 * a method, and most of them find the hero again through the level. SetControllable is the turning
 * point after a fight: it ends the level, leaves the hero to another sequence, starts an automatic
 * move to the last target, or hands control back after a delay. Automatic moves finish by entering
 * the target floor, which takes the place of the player's own drop.
 */
#include "battle/AnimEvents_Player.h"

#include <exception>

#include "battle/BattleLevel.h"
#include "battle/BossController.h"
#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "battle/PlayerController.h"
#include "battle/PowerLabelTween.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"

using GameSound = SoundManager::GameSound;

namespace {

void Vibrate(int milliseconds) {
  if (GameManager* gm = GameManager::Instance())
    if (VibrationController* v = gm->VibrationController()) v->Vibrate(milliseconds);
}

// In these two modes FinalAttack does nothing, and SetControllable itself declares the win.
bool EndsOnClip(GameplayType type) {
  return type == GameplayType::BONUS || type == GameplayType::SLAPGIRL;
}

}  // namespace

void AnimEvents_Player::Start() { lobbyManager = BattleLevel::instance(); }

// Names are matched exactly and unknown ones are ignored. Only the effect events use the integer,
// as an index into ListFxAttack.
void AnimEvents_Player::OnAnimationEvent(const std::string& function, int intParameter) {
  // An interactable that rejects a step no clip should reach throws; the clip goes on.
  try {
    if (function == "TriggerFxAttack")
      TriggerFxAttack(intParameter);
    else if (function == "TriggerFxAttackPos1")
      TriggerFxAttackPos1(intParameter);
    else if (function == "TriggerFxAttackPos2")
      TriggerFxAttackPos2(intParameter);
    else if (function == "TriggerAttack")
      TriggerAttack();
    else if (function == "FinalAttack")
      FinalAttack();
    else if (function == "OpenChest")
      OpenChest();
    else if (function == "PlayFxLanding")
      PlayFxLanding();
    else if (function == "PlayFxHammer")
      PlayFxHammer();
    else if (function == "SetControllable")
      SetControllable();
  } catch (const std::exception& e) {
    engine::Debug::LogError(name() + ": " + function + ": " + e.what());
  }
}

namespace {
// The level's hero takes precedence; the component's own reference serves when there is no level
// or the level has no hero. The result can still be null.
PlayerController* HeroOf(BattleLevel* lm, PlayerController* fallback) {
  PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  return hero ? hero : fallback;
}
}  // namespace

// The callers pass anchors 0, 1 and 2, so ListFxPos needs three filled entries for all of them to
// work. A bad index or an empty anchor is logged and nothing is spawned.
void AnimEvents_Player::SpawnFxAttack(int fxIndex, int anchor) {
  if (fxIndex < 0 || fxIndex >= static_cast<int>(ListFxAttack.size()) ||
      anchor >= static_cast<int>(ListFxPos.size()) || !ListFxPos[anchor]) {
    engine::Debug::LogError(name() + ": no attack effect " + std::to_string(fxIndex) +
                            " at anchor " + std::to_string(anchor));
    return;
  }
  PlayerController* hero = HeroOf(lobbyManager.get(), playerController.get());
  engine::GameObject* fx = engine::ObjectPool::Instance().Spawn(ListFxAttack[fxIndex],
                                                                hero ? hero->transform() : nullptr);
  // The effect is parented to the hero but placed at the anchor, so the position is set after the
  // spawn.
  if (fx) fx->transform()->SetPosition(ListFxPos[anchor]->transform()->position());
}

void AnimEvents_Player::TriggerFxAttack(int fxIndex) {
  // Slap levels skip just this event; the Pos1 and Pos2 variants still spawn there.
  if (lobbyManager && lobbyManager->GameplayType() == GameplayType::SLAPGIRL) return;
  SpawnFxAttack(fxIndex, 0);
}

void AnimEvents_Player::TriggerFxAttackPos1(int fxIndex) { SpawnFxAttack(fxIndex, 1); }

void AnimEvents_Player::TriggerFxAttackPos2(int fxIndex) { SpawnFxAttack(fxIndex, 2); }

void AnimEvents_Player::PlayHitSound() {
  PlayerController* hero = HeroOf(lobbyManager.get(), playerController.get());
  SoundManager* sm = SoundManager::Instance();
  if (!hero || !sm) return;
  switch (hero->currentWeaponType()) {
    case WeaponType::AXE:
      sm->PlayFxSound(GameSound::AxeAttack);
      break;
    case WeaponType::KNIFE:
      sm->PlayFxSound(GameSound::DaggerAttack);
      break;
    case WeaponType::HAMMER:
      sm->PlayFxSound(GameSound::HammerAttack);
      break;
    case WeaponType::SWORD:
      sm->PlayFxSound(GameSound::SwordAttack);
      break;
    default:
      sm->PlayFxSound(GameSound::EmptyAttack);
      break;
  }
}

void AnimEvents_Player::TriggerAttack() {
  PlayHitSound();
  PlayerController* hero = HeroOf(lobbyManager.get(), playerController.get());
  // Without a hero or an opponent the blow lands on nobody, but the sound call and the vibration
  // still happen.
  if (IInteractable* opponent = hero ? hero->CurrentInteractable() : nullptr)
    opponent->TriggerAnimDamage();
  Vibrate(kHitBuzz);
}

void AnimEvents_Player::FinalAttack() {
  // Leaves before the ragdoll, the sound and the power label, so in these modes the event has no
  // effect at all.
  if (lobbyManager && EndsOnClip(lobbyManager->GameplayType())) return;
  PlayerController* hero = HeroOf(lobbyManager.get(), playerController.get());
  if (!hero) return;
  if (IInteractable* opponent = hero->CurrentInteractable()) opponent->TriggerRagdoll();
  PlayHitSound();
  // Runs after the opponent's ragdoll call, so the label is given the power the hero has at that
  // point.
  tweenCoin = TweenPowerLabel(hero->PowerText(), hero->CurrentPower(), &tmpCoin, this);
}

void AnimEvents_Player::OpenChest() {
  PlayerController* hero = HeroOf(lobbyManager.get(), playerController.get());
  if (IInteractable* chest = hero ? hero->CurrentInteractable() : nullptr)
    chest->TriggerEnemyAnim();
}

void AnimEvents_Player::PlayFxLanding() {
  if (PlayerController* hero = HeroOf(lobbyManager.get(), playerController.get()))
    hero->SpawnFxLanding();
}

void AnimEvents_Player::PlayFxHammer() {
  if (PlayerController* hero = HeroOf(lobbyManager.get(), playerController.get()))
    hero->SpawnFxHammer();
}

void AnimEvents_Player::SetControllable() {
  BattleLevel* lm = lobbyManager.get();
  PlayerController* hero = HeroOf(lm, playerController.get());
  if (!lm || !hero) return;
  // The flag is cleared as it is used, so one event is swallowed and the next goes on to the
  // checks below. This event does not hand control back.
  if (hero->IsVidX2()) {
    // The clip was the reward clip after a doubled power.
    hero->SetIsVidX2(false);
    return;
  }
  const std::vector<Tower*>& towers = lm->ListTower();
  if (EndsOnClip(lm->GameplayType())) {
    Tower* current = lm->CurrentTower();
    // The win needs a single remaining tower with nothing left in it. Otherwise the mode goes on
    // to the delayed handover, without trying an automatic move.
    if (towers.size() == 1 && current && current->ListInteractables().empty()) {
      hero->TriggerAnimWin();
      lm->Endgame(LevelResult::Win);
      return;
    }
  } else {
    if (lm->Boss() && !lm->CurrentTower()) return;  // the boss fight is under way
    // With a boss in the level, a cleared last tower does not stop here, so control can still come
    // back.
    if (towers.size() == 1 && towers.front() && towers.front()->ListInteractables().empty() &&
        !lm->Boss())
      return;  // the level is being won
    // The hero is now being moved by a tween. Handing control back as well would let the player
    // drag it in the middle of the move.
    if (CheckAutoTarget()) return;
    hero->SetIsDragging(false);
  }
  StartCoroutine(HandBackControl());
}

// The level and hero are looked up again after the wait, since either may have gone in the
// meantime.
engine::Routine AnimEvents_Player::HandBackControl() {
  co_await engine::WaitForSeconds{kHandBackDelay};
  BattleLevel* lm = lobbyManager.get();
  if (PlayerController* hero = HeroOf(lm, playerController.get())) hero->SetControllable(true);
}

// The checks run in order and stop at the first that succeeds, so at most one move is started.
bool AnimEvents_Player::CheckAutoTarget() {
  return CheckFloor() || CheckFloorTreasure() || CheckFloorPrincess();
}

// Sends the hero at the last enemy by itself when the outcome is certain: one tower floor, the
// hero's current target on it, and one weaker enemy left. With hero power 30 an enemy of 20 starts
// the move; one of 30 does not, because equal power is not enough.
bool AnimEvents_Player::CheckFloor() {
  BattleLevel* lm = lobbyManager.get();
  PlayerController* hero = HeroOf(lm, playerController.get());
  Tower* tower = lm ? lm->CurrentTower() : nullptr;
  IInteractable* current = hero ? hero->CurrentInteractable() : nullptr;
  if (!tower || !current || tower->listFloors.size() != 1) return false;
  Floor* floor = tower->listFloors.front().get();
  if (!floor || current->ParentFloor() != floor) return false;
  const std::vector<IInteractable*>& left = tower->ListInteractables();
  if (left.size() != 1 || !left.front()) return false;
  IInteractable* next = left.front();
  if (next->InteractableType() != InteractableType::ENEMY || next->Power() >= hero->CurrentPower())
    return false;
  engine::Transform* spot = floor->CalculatePlayerSpawnPos();
  if (!spot) return false;
  // The tween finishes later, so the callback holds a Ref and checks it instead of trusting a raw
  // pointer to a floor that may be gone.
  engine::Ref<Floor> target = floor;
  engine::Tweens::Move(hero->transform(), spot->position(), kLastEnemyMove)
      .SetEase(engine::Ease::Linear)
      .OnComplete([target] {
        if (Floor* f = target.get()) f->OnBlockEnter();
      });
  return true;
}

bool AnimEvents_Player::CheckFloorTreasure() {
  return RunTo(GameplayType::TREASURE, InteractableType::TREASURE);
}

bool AnimEvents_Player::CheckFloorPrincess() {
  return RunTo(GameplayType::PRINCESS, InteractableType::PRINCESS);
}

// Runs the hero to the level's goal once that is the last thing on the floor. It needs the
// matching level type, a single tower, and exactly one entry of the goal's type on the floor of
// the current interactable. Each failed test returns false before anything is changed, so the
// caller can try the next check.
bool AnimEvents_Player::RunTo(::GameplayType level, ::InteractableType goal) {
  BattleLevel* lm = lobbyManager.get();
  PlayerController* hero = HeroOf(lm, playerController.get());
  if (!lm || !hero || lm->GameplayType() != level || lm->ListTower().size() != 1) return false;
  IInteractable* current = hero->CurrentInteractable();
  Floor* floor = current ? current->ParentFloor() : nullptr;
  if (!floor || floor->Interactables().size() != 1) return false;
  IInteractable* there = floor->Interactables().front().interactable();
  if (!there || there->InteractableType() != goal) return false;
  engine::Transform* spot = floor->CalculatePlayerSpawnPos();
  if (!spot) return false;
  engine::Animator* animator = hero->Animator();
  // Set only after every test has passed, since the tween's completion is what clears it; an
  // earlier return would leave the hero running on the spot.
  if (animator) animator->SetBool("isRunning", true);
  engine::Ref<Floor> target = floor;
  engine::Ref<engine::Animator> running = animator;
  engine::Tweens::Move(hero->transform(), spot->position(), kRunMove)
      .SetEase(engine::Ease::Linear)
      .OnComplete([target, running] {
        // The run ends before the floor is entered, so whatever OnBlockEnter starts does not begin
        // with isRunning still set.
        if (engine::Animator* a = running.get()) a->SetBool("isRunning", false);
        if (Floor* f = target.get()) f->OnBlockEnter();
      });
  return true;
}
