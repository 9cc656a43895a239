/*
 * Fills a floor with its interactables, stages the hero's arrival and departure, and runs the
 * highlights and the lock. Init records each interactable both here and in the tower's list, and
 * RemoveFromList takes it out of both. CalculatePlayerSpawnPos also tells the hero whether this
 * will be the finishing move; OnBlockEnter reads that flag back, so the position has to be asked
 * for before the landing. OnBlockExit changes the tower only once the interactables are gone.
 */
#include "battle/Floor.h"

#include <algorithm>

#include "battle/BattleRules.h"
#include "battle/FallOutOfView.h"
#include "battle/IInteractable.h"
#include "battle/LevelData.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kPulseTime = 0.5f;
constexpr float kGateTurn = 120.0f;
constexpr float kGateTime = 0.5f;
constexpr float kLockImpulseSide = 5.0f;
constexpr float kLockImpulseUp = 10.0f;

// Each leg lasts kPulseTime, so the colour goes to the target and back in one second. A missing
// sprite gives an empty tween, which Show passes over.
engine::Tween PulseForever(engine::Renderer* sprite, glm::vec4 target) {
  if (!sprite) return {};
  return engine::Tweens::To(
             sprite, [sprite] { return sprite->color(); },
             [sprite](glm::vec4 c) { sprite->SetColor(c); }, target, kPulseTime)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void SetShown(const engine::Ref<engine::Renderer>& sprite, bool shown) {
  if (engine::Renderer* r = sprite.get()) r->gameObject()->SetActive(shown);
}

// Gives a lock part a body of its own and throws it.
void ThrowOff(engine::GameObject* part, engine::Transform* newParent, glm::vec3 impulse) {
  if (!part) return;
  // Leaving the old parent first keeps the flying part visible when that parent is hidden or
  // moved.
  part->transform()->SetParent(newParent);
  // Components already on the part are reused, so throwing it again adds no second body or
  // watcher.
  auto* body = part->GetComponent<engine::Rigidbody>();
  if (!body) body = part->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(false);
  body->AddForce(impulse, engine::ForceMode::Impulse);
  auto* fall = part->GetComponent<FallOutOfView>();
  if (!fall) fall = part->AddComponent<FallOutOfView>();
  fall->body = body;
}
}  // namespace

void Floor::Start() {
  // Both pulses count from this moment; Show works out their phase from it, so it is set before
  // the calls below.
  pulseStart = engine::Time::time();
  selectPulse = PulseForever(selectSprite.get(), targetColor);
  outlinePulse = PulseForever(selectSpriteOutline.get(), targetColorOutline);
  // Passing the sprite's present state leaves its visibility alone but pauses the pulse of a
  // hidden one.
  Show(selectSprite, selectPulse, selectSprite && selectSprite->gameObject()->activeSelf());
  Show(selectSpriteOutline, outlinePulse,
       selectSpriteOutline && selectSpriteOutline->gameObject()->activeSelf());
}

// With pulseStart 10, a time of 13.02 and a frame of 0.02, the pulse is put at 3.00, and this
// frame's tween step then brings it to 3.02.
void Floor::Show(const engine::Ref<engine::Renderer>& sprite, engine::Tween& pulse, bool shown) {
  SetShown(sprite, shown);
  if (!pulse.IsActive()) return;
  // A hidden sprite's pulse waits; shown again it takes up the colour it would have reached
  // by now (its frames so far: this one's step comes after), so the look is the same.
  if (shown)
    pulse.Goto(static_cast<float>(engine::Time::time() - engine::Time::deltaTime() - pulseStart),
               true);
  else
    pulse.Pause();
}

void Floor::Init(const std::vector<InteractableSpawner>& list, bool topActive) {
  if (list.empty()) return;
  if (kTopPiece < static_cast<int>(listMesh.size()))
    if (engine::GameObject* top = listMesh[kTopPiece].get()) top->SetActive(topActive);

  for (const InteractableSpawner& spawner : list) {
    // A bad slot costs only this spawner; the rest of the list is still placed.
    if (spawner.Position < 0 || spawner.Position >= static_cast<int>(listSpawnPos.size()) ||
        !listSpawnPos[spawner.Position].transform()) {
      engine::Debug::LogError("Floor " + gameObject()->name() + ": no spawn slot " +
                              std::to_string(spawner.Position) + " for \"" +
                              spawner.InteractablePrefabs + "\"");
      continue;
    }
    Position& slot = listSpawnPos[spawner.Position];
    engine::GameObject* go =
        engine::Prefabs::Instantiate(spawner.InteractablePrefabs, slot.transform()->position(),
                                     glm::quat(1, 0, 0, 0), transform());
    if (!go) continue;  // the template registry logged it
    auto* interactable = go->GetComponentInChildren<IInteractable>(true);
    if (!interactable) {
      engine::Debug::LogError("Template \"" + spawner.InteractablePrefabs +
                              "\" has no interactable behaviour");
      // The slot has not been marked yet, so dropping the useless object leaves it free.
      engine::Engine::Current().Destroy(go);
      continue;
    }
    slot.isOccupied = true;
    // The setters must run before the record is made below, because Interactable copies power,
    // type and operator in its constructor.
    interactable->SetParentFloor(this);
    interactable->SetPower(spawner.Power);
    interactable->SetInteractableType(spawner.Type);
    interactable->SetArithmeticOperator(spawner.ArithmeticOperator);
    interactables.emplace_back(interactable, spawner.Position);
    // The tower learns of the interactable only if SetParentTower ran before Init.
    if (Tower* tower = parentTower.get()) tower->listInteractables.push_back(interactable);
  }
}

engine::Transform* Floor::CalculatePlayerSpawnPos() {
  LobbyManager* lm = LobbyManager::instance();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  // Cleared first, so a finishing move announced for an earlier floor does not carry over to this
  // one.
  if (hero) hero->SetIsFinishMove(false);
  const bool finishing =
      interactables.size() == 1 && interactables.front().type == InteractableType::ENEMY;
  if (finishing && hero) hero->SetIsFinishMove(true);
  // An empty list has no front to ask, so ENEMY fills in for the type.
  const int gap = BattleRules::LandingGap(
      static_cast<int>(interactables.size()),
      interactables.empty() ? InteractableType::ENEMY : interactables.front().type);

  // The first occupied slot from the left decides the spot. With a gap of 2 and slot 3 occupied
  // the hero stands in slot 1; with slot 1 occupied the result would be -1, which is logged and
  // becomes slot 0.
  for (int k = 0; k < static_cast<int>(listSpawnPos.size()); ++k) {
    if (!listSpawnPos[k].isOccupied) continue;
    int landing = k - gap;
    if (landing < 0) {
      // Level data must leave the first slots free; stand as far left as the floor allows.
      engine::Debug::LogError("Floor " + gameObject()->name() + ": no free slot " +
                              std::to_string(gap) + " left of slot " + std::to_string(k));
      landing = 0;
    }
    return listSpawnPos[landing].transform();
  }
  return nullptr;
}

void Floor::OnBlockEnter() {
  LobbyManager* lm = LobbyManager::instance();
  ::PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  if (!hero) return;
  if (hero->IsFinishMove())
    hero->InitFinishAnim();
  else
    hero->InitNormalAnim();
  // Null either when the list is empty or when the first record's object is already gone.
  IInteractable* first = interactables.empty() ? nullptr : interactables.front().interactable();
  if (!first) {
    engine::Debug::LogWarning("Floor " + gameObject()->name() + ": nothing to meet here");
    return;
  }
  // The hero is given its counterpart before TriggerAnim, which decides the encounter at once.
  hero->SetCurrentInteractable(first);
  first->TriggerAnim();
}

void Floor::OnBlockExit() {
  Tower* tower = parentTower.get();
  // A tower keeps its last floor even when that floor is empty.
  if (!interactables.empty() || !tower || tower->listFloors.size() <= 1) return;
  tower->RemoveFromList(this);
  LobbyManager* lm = LobbyManager::instance();
  if (!lm) return;
  const GameplayType type = lm->GameplayType();
  // In these modes the emptied floor still leaves its tower, but the player's tower gains none in
  // exchange.
  if (lm->TowerType() == TowerType::VERTICAL || type == GameplayType::SLAPGIRL ||
      type == GameplayType::BONUS)
    return;
  if (Tower_Player* playerTower = lm->CurrentTowerPlayer()) playerTower->SpawnFloor();
}

void Floor::SetParentTower(Tower* tower) { parentTower = tower; }

void Floor::TurnOnSelectSprite() { Show(selectSprite, selectPulse, true); }
void Floor::TurnOffSelectSprite() { Show(selectSprite, selectPulse, false); }
void Floor::TurnOnOutline() { Show(selectSpriteOutline, outlinePulse, true); }
void Floor::TurnOffOutline() { Show(selectSpriteOutline, outlinePulse, false); }

// Call this while the interactable still exists: a tracked record whose object is gone yields null
// and no longer matches. An interactable that is not found, such as one removed before, changes
// nothing.
void Floor::RemoveFromList(IInteractable* interactable) {
  auto it = std::find_if(interactables.begin(), interactables.end(),
                         [&](const Interactable& r) { return r.interactable() == interactable; });
  if (it == interactables.end()) return;
  if (it->position >= 0 && it->position < static_cast<int>(listSpawnPos.size()))
    listSpawnPos[it->position].isOccupied = false;
  interactables.erase(it);
  if (Tower* tower = parentTower.get()) {
    auto& all = tower->listInteractables;
    all.erase(std::remove(all.begin(), all.end(), interactable), all.end());
  }
  if (!interactables.empty()) return;
  // Reached only when the last interactable has gone. The floor's object moves to the Default
  // layer, and in a vertical level the lobby is asked to turn the floor into a player floor.
  gameObject()->SetLayer(engine::LayerMask::NameToLayer("Default"));
  LobbyManager* lm = LobbyManager::instance();
  if (lm && lm->TowerType() == TowerType::VERTICAL) lm->ChangeToPlayerFloor(this);
}

void Floor::Lock() {
  isLock = true;
  if (engine::GameObject* lock = theLock.get()) lock->SetActive(true);
}

// The upper half is thrown up and up to 5 units of impulse to either side, the lower half only
// sideways. isLock stays set until the right gate has finished turning, or is cleared at once when
// there is no right gate.
void Floor::Unlock() {
  LobbyManager* lm = LobbyManager::instance();
  engine::Transform* holder = lm ? lm->transform() : nullptr;
  ThrowOff(lockUp.get(), holder,
           {engine::Random::Range(-1.0f, 1.0f) * kLockImpulseSide, kLockImpulseUp, 0.0f});
  ThrowOff(lockDown.get(), holder,
           {engine::Random::Range(-1.0f, 1.0f) * kLockImpulseSide, 0.0f, 0.0f});

  // The callback may run after the floor has been destroyed, so it holds a Ref and checks it
  // instead of capturing `this`.
  engine::Ref<Floor> self(this);
  auto opened = [self] {
    Floor* floor = self.get();
    if (!floor) return;
    floor->isLock = false;
    if (engine::GameObject* lock = floor->theLock.get()) lock->SetActive(false);
  };
  engine::GameObject* left = lockGateLeft.get();
  engine::GameObject* right = lockGateRight.get();
  if (!right) {
    opened();
    return;
  }
  auto turn = [](engine::Transform* gate) {
    // The target is the present angle plus 120 degrees about y, so a gate standing at 30 ends at
    // 150.
    return engine::Tweens::LocalRotate(gate, gate->localEulerAngles() + glm::vec3(0, kGateTurn, 0),
                                       kGateTime)
        .SetEase(engine::Ease::OutBack);
  };
  engine::Sequence gates = engine::Tweens::NewSequence().SetTarget(this);
  // Appended first so that the right gate can join it and both turn together; a right gate alone
  // is appended itself.
  if (left) gates.Append(turn(left->transform()));
  engine::Tween rightTurn = turn(right->transform()).OnComplete(opened);
  if (left)
    gates.Join(rightTurn);
  else
    gates.Append(rightTurn);
}

void Floor::Destroy() { engine::Engine::Current().Destroy(this); }
