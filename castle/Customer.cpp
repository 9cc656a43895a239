/*
 * Runs a castle customer through dragging, paid service and departure. The mouse handlers follow
 * one drag, and OnMouseUp either sends the customer back or moves it to a free slot, keeping the
 * rooms, the waiting list and the stored waiting count in step. From then on Update adds up time
 * while the room's CheckGirl holds, pays gold at intervals and finally starts GoHome, which gives
 * up the slot and hides the customer. isAddingGold stays true until the service time is over and
 * stops Update after that.
 */
#include "castle/Customer.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "castle/BrothelManager.h"
#include "castle/BrothelRoom.h"
#include "castle/BrothelTower.h"
#include "castle/CoinToCoin.h"
#include "castle/CustomerCoin.h"
#include "castle/IBrothelHints.h"
#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/StickFigure.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "progress/PlayerDataManager.h"
#include "services/SoundManager.h"

namespace {
void PlaySound(SoundManager::GameSound sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(sound);
}
}  // namespace

void Customer::Awake() {
  // The base runs first, so the values set below are the ones that stand.
  BrothelDraggable::Awake();
  scaleFactor = kScaleFactor;
  SetFloat("idleIndex", static_cast<float>(engine::Random::Range(1, 8)));
  isLookingRight = false;
  isAddingGold = true;
}

void Customer::OnEnable() {
  // A customer already placed in a room picks up a dance when its object is enabled again; one
  // whose time is over does not.
  if (previousBlock && isAddingGold) TriggerAnimPartyDance();
}

void Customer::Start() { controllable = true; }

BrothelRoom* Customer::PreviousBlock() const { return previousBlock.get(); }
void Customer::SetPreviousBlock(BrothelRoom* room) { previousBlock = room; }
BrothelRoom* Customer::ParentRoom() const { return parentRoom.get(); }
void Customer::SetParentRoom(BrothelRoom* room) { parentRoom = room; }

void Customer::OnMouseDown() {
  if (!controllable || IsHeld()) return;
  isDragging = true;
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (store && store->GetFirstTimeBrothelPlayerTut())
    if (BrothelManager* m = BrothelManager::Instance())
      if (IBrothelHints* hints = m->Hints()) hints->TurnOffTutBrothelPlayer();
  cancelBlock.reset();
  Hold();
}

void Customer::OnMouseDrag() {
  if (!IsHeld()) return;
  std::vector<engine::RaycastHit> hits = CastRayAll();
  if (hits.empty()) {
    // Clearing the choice makes a release over nothing send the customer back.
    selectedBlock.reset();
  } else {
    // Later hits overwrite earlier ones: with hits A then B, selectedBlock ends as B and
    // cancelBlock as A, so the order CastRayAll gives decides the target.
    for (const engine::RaycastHit& hit : hits) {
      cancelBlock = selectedBlock;
      selectedBlock = hit.collider ? hit.collider->gameObject() : nullptr;
    }
  }
  FollowPointer();
}

void Customer::OnMouseUp() {
  if (!IsHeld()) return;
  BrothelRoom* room = RoomOf(selectedBlock.get());
  BrothelRoom* old = previousBlock.get();
  // Ends the drag for both outcomes. A refused drop leaves CurrentPos as it was, while a
  // successful one sets the new slot before calling this.
  auto back = [this] {
    SetPositionAfterRelease();
    PlaySound(SoundManager::GameSound::GrabRelease);
    isDragging = false;
  };
  // A full room (other than its own) cancels the move before anything stored changes.
  if (!room || !room->IsUnlocked() || (room != old && !room->CalculateCustomerSpawnPos())) {
    back();
    return;
  }
  if (old) {
    old->CustomerExit(this, CurrentPos());
  } else {
    // No previous room means the customer comes from the waiting line, so the stored count and the
    // manager's list both lose it. Moves between rooms leave them alone.
    PlayerDataManager* store = PlayerDataManager::Instance();
    if (store) store->SetCustomerQuantity(store->GetCustomerQuantity() - 1);
    if (BrothelManager* manager = BrothelManager::Instance()) {
      auto& waiting = manager->CurrentCustomerWaiting();
      waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                   [this](const engine::Ref<engine::GameObject>& c) {
                                     return c.get() == gameObject();
                                   }),
                    waiting.end());
    }
  }
  // Has to follow CustomerExit. The check above lets the customer's own room pass even when full,
  // so a drop back into it relies on the slot just given up.
  engine::Transform* slot = room->CalculateCustomerSpawnPos();
  SetCurrentPos(slot);
  back();
  room->CustomerEnter(this, slot);
  transform()->SetParent(room->transform());
  FaceBySlot(room->CustomerSlotIndex(slot));
  previousBlock = room;
}

void Customer::Update() {
  BrothelRoom* room = parentRoom.get();
  // Both counters keep their values while this returns early, so service resumes where it stopped
  // after a drag or when CheckGirl turns true again.
  if (IsHeld() || !isAddingGold || !room || !room->CheckGirl()) return;
  const float dt = engine::Time::deltaTime();
  currentTime += dt;
  countTime += dt;
  // Frame times add up with rounding: a mark reached within half a frame counts as reached,
  // so the coin of the 100th second is paid before the customer leaves.
  const float slack = dt * 0.5f;
  // With a 0.02 second frame the slack is 0.01, so a mark counts as reached from 0.01 seconds
  // before it.
  if (currentTime >= inputTimer - slack) {
    // The served time is stored at each payout, not each frame, so the stored value can trail
    // countTime by up to one interval.
    if (PlayerDataManager* store = PlayerDataManager::Instance())
      store->SetCustomerTimer(room->TowerID(), room->FloorID(),
                              room->CustomerSlotIndex(CurrentPos()), countTime);
    SpawnCoin();
    // The gold does not depend on the coin effects: SpawnCoin may return early for lack of a
    // prefab, tower or spot, and the payment is still made.
    if (GameManager* gm = GameManager::Instance()) gm->Profile().AddGold(1, "customer_gold_castle");
    if (!customerCoinPrefab.empty() && coinSpawn && targetCoin) {
      engine::GameObject* coin = engine::ObjectPool::Instance().Spawn(
          customerCoinPrefab, coinSpawn->position(), glm::quat(1, 0, 0, 0),
          BrothelManager::Instance() ? BrothelManager::Instance()->transform() : nullptr);
      if (CustomerCoin* pop = coin ? coin->GetComponent<CustomerCoin>() : nullptr)
        pop->PlayTween(targetCoin->position());
    }
    // Restarts the interval from zero, dropping any overshoot; countTime runs on because it
    // measures the whole service.
    currentTime = 0.0f;
  }
  // Tested after the payout so that a coin due in the same frame is still paid. Clearing
  // isAddingGold keeps later frames from starting GoHome again, and clearing controllable blocks a
  // new drag during the leave delay.
  if (countTime >= totalTime - slack) {
    isAddingGold = false;
    controllable = false;
    StartCoroutine(GoHome());
  }
}

void Customer::SpawnCoin() {
  BrothelManager* manager = BrothelManager::Instance();
  BrothelRoom* room = parentRoom.get();
  if (!manager || !room || coinToCoinPrefab.empty()) return;
  coinSpawnPos = manager->CoinIconWorldPoint();
  BrothelTower* tower = manager->CurrentTower();
  if (!tower) return;
  // Stays -1 if the room is not in the current tower; the coin then starts from spot 1.
  int index = -1;
  const auto& rooms = tower->ListBrothelRoom();
  for (int i = 0; i < static_cast<int>(rooms.size()); ++i)
    if (rooms[i].get() == room) index = i;
  int spot = 1;
  // The indices from 1 up repeat in threes: 4 gives spot 0, 5 gives spot 1 and 6 gives spot 2.
  // Index 0 falls outside the pattern and keeps spot 1.
  if (index == 1 || index == 4 || index == 7)
    spot = 0;
  else if (index == 3 || index == 6 || index == 9)
    spot = 2;
  const auto& spots = tower->CustomerCoinTransform();
  if (spot >= static_cast<int>(spots.size()) || !spots[spot]) return;
  engine::GameObject* coin = engine::ObjectPool::Instance().Spawn(
      coinToCoinPrefab, spots[spot]->position(), glm::quat(1, 0, 0, 0), manager->transform());
  if (CoinToCoin* flight = coin ? coin->GetComponent<CoinToCoin>() : nullptr)
    flight->PlayTween(coinSpawnPos);
}

engine::Routine Customer::GoHome() {
  co_await engine::WaitForSeconds{kLeaveDelay};
  // Manager, tower and room are looked up after the wait, so they reflect the state at departure
  // and may be null by then.
  BrothelManager* manager = BrothelManager::Instance();
  BrothelTower* tower = manager ? manager->CurrentTower() : nullptr;
  BrothelRoom* room = parentRoom.get();
  transform()->SetParent(nullptr);
  // Without the points for the path there is nothing to animate, so the slot is given up and the
  // customer hidden at once. The size test comes before the access to entry 3.
  if (!tower || tower->OriginCustomerSpawn().size() < 4 || !tower->OriginCustomerSpawn()[3] ||
      !tower->TopTransform() || !tower->DisappearTransform()) {
    if (room) room->CustomerExit(this, CurrentPos());
    gameObject()->SetActive(false);
    co_return;
  }
  const glm::vec3 s3 = tower->OriginCustomerSpawn()[3]->position();
  const glm::vec3 top = tower->TopTransform()->position();
  const glm::vec3 here = transform()->position();
  // Keeps the customer's own x, so the drop goes to the ground line without moving sideways.
  const glm::vec3 landing(here.x, s3.y, s3.z);
  // The ground point borrows top.x so that a sideways offset between the two markers does not add
  // to the height.
  const float towerHeight = glm::distance(glm::vec3(top.x, s3.y, s3.z), top);
  // Makes the fall time proportional to the drop: 5 units in a tower 20 high take 0.25 seconds. A
  // height of 0 gives 0 instead of a division by zero.
  const float fallTime = towerHeight > 0.0f ? glm::distance(here, landing) / towerHeight : 0.0f;
  // The tween callbacks run after this coroutine has ended, so they capture Refs to the room and
  // slot and check the room before using it.
  engine::Ref<BrothelRoom> fromRoom = room;
  engine::Ref<engine::Transform> slot = CurrentPos();
  const glm::vec3 exit = tower->DisappearTransform()->position();
  engine::Tween fall = engine::Tweens::Move(transform(), landing, fallTime)
                           .SetEase(engine::Ease::OutQuad)
                           .OnStart([this, fromRoom, slot] {
                             Trigger("isFall");
                             if (BrothelRoom* r = fromRoom.get()) r->CustomerExit(this, slot.get());
                           })
                           .OnComplete([this] { Trigger("isFallLand"); });
  engine::Tween walk = engine::Tweens::Move(transform(), exit, kWalkSeconds)
                           .SetEase(engine::Ease::OutQuad)
                           .OnStart([this] {
                             if (!isLookingRight) Flip();
                             Trigger("isWalking");
                           })
                           .OnComplete([this] { gameObject()->SetActive(false); });
  engine::Tweens::NewSequence()
      .Append(fall)
      .AppendInterval(kLandPause)
      .Append(walk)
      .SetTarget(gameObject());
}

void Customer::TriggerAnimPartyDance() {
  int i = engine::Random::Range(0, kDanceCount);
  // Avoids the same dance twice in a row by taking the next one: drawing 2 after 2 gives 3, or 0
  // if there are three dances.
  if (i == lastDanceIndex) i = (i + 1) % kDanceCount;
  lastDanceIndex = i;
  SetFloat("danceIndex", static_cast<float>(i));
  Trigger("isDance");
}

void Customer::Flip() {
  isLookingRight = !isLookingRight;
  if (engine::StickFigure* f = figure.get()) f->SetFacing(isLookingRight ? 1.0f : -1.0f);
}

void Customer::FaceBySlot(int slot) {
  if (slot < 0) return;
  // Even slots face right and odd ones left. A customer facing left is flipped in slot 2 and left
  // as it is in slot 3.
  if ((slot % 2 == 0) != isLookingRight) Flip();
}
