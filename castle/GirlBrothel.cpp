/*
 * Lets a girl be dragged from her waiting spot into an unlocked room, or from one room to another.
 * A press takes hold of her, each drag records what lies under the pointer, and the release
 * decides between a move and a return. An empty previousBlock means she is still waiting, and only
 * then do the stored girl count, the waiting list and the tutorial change on a successful drop.
 */
#include "castle/GirlBrothel.h"

#include <algorithm>

#include "castle/BrothelManager.h"
#include "castle/BrothelRoom.h"
#include "castle/IBrothelHints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/StickFigure.h"
#include "progress/PlayerDataManager.h"
#include "services/SoundManager.h"

namespace {
void PlayGirlWin() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(SoundManager::GameSound::GirlWin);
}
// Null when there is no manager or it has no hints, so callers test the result before using it.
IBrothelHints* Hints() {
  BrothelManager* m = BrothelManager::Instance();
  return m ? m->Hints() : nullptr;
}
}  // namespace

void GirlBrothel::Awake() {
  BrothelDraggable::Awake();
  scaleFactor = kScaleFactor;
  isLookingRight = true;
}

// Only a girl already placed in a room resumes dancing when enabled; one still waiting is left as
// she is.
void GirlBrothel::OnEnable() {
  if (previousBlock) TriggerAnimDance();
}

BrothelRoom* GirlBrothel::PreviousBlock() const { return previousBlock.get(); }
void GirlBrothel::SetPreviousBlock(BrothelRoom* room) { previousBlock = room; }

void GirlBrothel::OnMouseDown() {
  if (IsHeld()) return;
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (store && store->GetFirstTimeBrothel())
    if (IBrothelHints* hints = Hints()) hints->TurnOffTutBrothel();
  PlayGirlWin();
  Hold();
}

void GirlBrothel::OnMouseDrag() {
  if (!IsHeld()) return;
  std::vector<engine::RaycastHit> hits = CastRayAll();
  // The last hit of the ray wins. With no hits the selection is cleared, so a release over empty
  // space cannot use a room passed earlier in the drag.
  if (hits.empty())
    selectedBlock.reset();
  else
    selectedBlock = hits.back().collider ? hits.back().collider->gameObject() : nullptr;
  FollowPointer();
}

void GirlBrothel::OnMouseUp() {
  if (!IsHeld()) return;
  // Plays for whatever object was selected, room or not, because the room lookup comes afterwards.
  if (selectedBlock) PlayGirlWin();
  PlayerDataManager* store = PlayerDataManager::Instance();
  BrothelManager* manager = BrothelManager::Instance();
  BrothelRoom* room = RoomOf(selectedBlock.get());
  BrothelRoom* old = previousBlock.get();
  if (!room) {
    // The press took the hint down; it returns only if she was never in a room and this drop
    // missed every room.
    if (store && store->GetFirstTimeBrothel() && !old)
      if (IBrothelHints* hints = Hints()) hints->TurnOnTutBrothel();
    SetPositionAfterRelease();
    if (old) {
      TriggerAnimDance();
      FaceBySlot(old->GirlSlotIndex(CurrentPos()));
    }
    return;
  }
  // A full room (other than her own, where her slot frees as she leaves) cancels the move
  // before anything stored changes.
  if (!room->IsUnlocked() || (room != old && !room->CalculateGirlSpawnPos())) {
    SetPositionAfterRelease();
    if (old) TriggerAnimDance();
    return;
  }
  const bool fromWaiting = !old;
  if (old) {
    // She leaves before a slot is looked up below. When she is dropped back into her own full
    // room, the slot she frees is the one the lookup can find.
    old->GirlExit(this, CurrentPos());
  } else {
    // Leaving the waiting spots lowers the stored count and removes her from the list together, so
    // with 3 waiting the store goes to 2. A later move between rooms touches neither.
    if (store) store->SetGirlQuantity(store->GetGirlQuantity() - 1);
    if (manager) {
      auto& waiting = manager->CurrentHotGirlWaiting();
      waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                   [this](const engine::Ref<engine::GameObject>& g) {
                                     return g.get() == gameObject();
                                   }),
                    waiting.end());
    }
  }
  engine::Transform* slot = room->CalculateGirlSpawnPos();
  // The new slot is recorded before the release call; the refused drops above make the same call
  // with the old spot still recorded.
  SetCurrentPos(slot);
  SetPositionAfterRelease();
  room->GirlEnter(this, slot);
  FaceBySlot(room->GirlSlotIndex(slot));
  transform()->SetParent(room->transform());
  if (store && store->GetFirstTimeBrothel() && fromWaiting) {
    if (IBrothelHints* hints = Hints()) hints->TurnOffTutBrothel();
    store->SetFirstTimeBrothel();
  }
  // Set last, so PreviousBlock() still returns the old room, or null, while GirlEnter runs.
  previousBlock = room;
}

void GirlBrothel::TriggerAnimDance() {
  SetFloat("danceIndex", static_cast<float>(engine::Random::Range(3, 7)));
  Trigger("isDance");
}

void GirlBrothel::Flip() {
  isLookingRight = !isLookingRight;
  if (engine::StickFigure* f = figure.get()) f->SetFacing(isLookingRight ? 1.0f : -1.0f);
}

// Flips only when the slot's side and the current facing disagree: slot 3 while looking right
// flips her left, slot 2 while looking right changes nothing. A negative slot keeps the facing.
void GirlBrothel::FaceBySlot(int slot) {
  if (slot < 0) return;
  if ((slot % 2 == 0) != isLookingRight) Flip();
}
