/*
 * Applies a trap's operator to the hero's power when the two meet, then settles what the hero does
 * once the trap has closed. Start stores the level, and the later steps reach the hero and the
 * current tower through it. TriggerAnim runs the damage reaction, the vibration and the arithmetic
 * in one call, and a hero left without power goes limp after a short wait. FinishClosing is the
 * second entry point: it sends the hero on to a last target or gives control back.
 */
#include "battle/Trap.h"

#include <string>

#include "battle/BattleLevel.h"
#include "battle/Floor.h"
#include "battle/OperatorLabel.h"
#include "battle/PlayerController.h"
#include "battle/PowerLabelTween.h"
#include "battle/Tower.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "services/VibrationController.h"

namespace {
constexpr float kAutoMoveSeconds = 0.25f;
constexpr float kRunSeconds = 1.0f;

void NotSupported(const engine::Component& trap, const char* operation) {
  engine::Debug::LogError(trap.name() + ": a trap does not support " + operation);
}

void Vibrate(int ms) {
  if (GameManager* gm = GameManager::Instance())
    if (VibrationController* v = gm->VibrationController()) v->Vibrate(ms);
}
}  // namespace

std::string Trap::LabelText(::MathOperator op, int value, const std::string& current) {
  return OperatorLabel(op, value, current, "÷");
}

engine::Animator* Trap::Anim() const {
  NotSupported(*this, "Anim");
  return nullptr;
}

void Trap::SetAnim(engine::Animator*) { NotSupported(*this, "Anim"); }

void Trap::Start() {
  if (engine::TextMesh* label = PowerText.get())
    label->SetText(LabelText(arithmeticOperator, power, label->text()));
  lobbyManager = BattleLevel::instance();
}

void Trap::TriggerAnim() {
  TriggerPlayerAnim();
  TriggerEnemyAnim();
  DoMath();
}

void Trap::TriggerPlayerAnim() {
  if (BattleLevel* lm = lobbyManager.get())
    if (::PlayerController* hero = lm->PlayerController()) hero->TriggerAnimDamage();
}

void Trap::TriggerEnemyAnim() { Vibrate(kVibrateMs); }

void Trap::DoMath() {
  BattleLevel* lm = lobbyManager.get();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  if (!hero) return;
  // The power has to change before the label tween is made, because CurrentPower() is read right
  // after as the number to show and again for the death test.
  hero->DoMath(arithmeticOperator, power);
  tweenCoin = TweenPowerLabel(hero->PowerText(), hero->CurrentPower(), &tmpCoin, this);
  if (hero->CurrentPower() <= 0) StartCoroutine(KillHeroAfterDelay());
}

engine::Routine Trap::KillHeroAfterDelay() {
  // Level and hero are looked up afresh after the wait, as either may be gone by then.
  co_await engine::WaitForSeconds{kDeathDelay};
  if (BattleLevel* lm = lobbyManager.get())
    if (::PlayerController* hero = lm->PlayerController()) hero->TriggerRagdoll(false);
}

void Trap::TriggerAnimDamage() { NotSupported(*this, "TriggerAnimDamage"); }
void Trap::TriggerRagdoll() { NotSupported(*this, "TriggerRagdoll"); }

void Trap::FinishClosing() {
  // The trap leaves its floor first, because the checks that follow count what still stands there.
  if (Floor* f = floor.get()) f->RemoveFromList(this);
  if (CheckAutoTarget()) return;
  if (BattleLevel* lm = lobbyManager.get())
    if (::PlayerController* hero = lm->PlayerController()) hero->SetControllable(true);
}

bool Trap::CheckFloor() {
  BattleLevel* lm = lobbyManager.get();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  Tower* tower = lm ? lm->CurrentTower() : nullptr;
  Floor* own = floor.get();
  if (!hero || !tower || !own) return false;
  if (tower->listFloors.size() != 1 || tower->listFloors.front().get() != own) return false;
  if (tower->listInteractables.size() != 1) return false;
  IInteractable* last = tower->listInteractables.front();
  // The enemy must be strictly weaker: a hero at 7 goes on to a 6 by itself, but not to a 7, since
  // a tie is lost.
  if (!last || last->InteractableType() != ::InteractableType::ENEMY ||
      last->Power() >= hero->CurrentPower())
    return false;
  MoveHeroTo(own, kAutoMoveSeconds, false);
  return true;
}

bool Trap::CheckAutoTarget() {
  // The last enemy is tried first and in any kind of level; the chest or princess below counts
  // only where it is the level's goal.
  if (CheckFloor()) return true;
  BattleLevel* lm = lobbyManager.get();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  Floor* own = floor.get();
  if (!hero || !own) return false;
  ::InteractableType goal;
  switch (lm->GameplayType()) {
    case ::GameplayType::TREASURE:
      goal = ::InteractableType::TREASURE;
      break;
    case ::GameplayType::PRINCESS:
      goal = ::InteractableType::PRINCESS;
      break;
    default:
      return false;
  }
  // A hero at 0 stays put, since DoMath has already started its death.
  if (lm->ListTower().size() != 1 || own->Interactables().size() != 1 ||
      own->Interactables().front().type != goal || hero->CurrentPower() < 1)
    return false;
  MoveHeroTo(own, kRunSeconds, true);
  return true;
}

void Trap::MoveHeroTo(Floor* target, float seconds, bool running) {
  BattleLevel* lm = lobbyManager.get();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  engine::Transform* spot = target->CalculatePlayerSpawnPos();
  if (!hero || !spot) return;
  // Both are held as Refs and tested again on arrival, up to a second later.
  engine::Ref<Floor> floorRef = target;
  engine::Ref<::PlayerController> heroRef = hero;
  if (running && hero->Animator()) hero->Animator()->SetBool("isRunning", true);
  engine::Tweens::Move(hero->transform(), spot->position(), seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([floorRef, heroRef, running] {
        // The run flag is cleared before OnBlockEnter starts the next meeting.
        if (running && heroRef && heroRef->Animator())
          heroRef->Animator()->SetBool("isRunning", false);
        if (Floor* f = floorRef.get()) f->OnBlockEnter();
      });
}
