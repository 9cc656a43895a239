/*
 * Drags the hero over the rooms and settles him where he is let go. While he is held, the room
 * under the pointer gets UpdateCoin on every drag call, and a room the pointer has left gets
 * ResetVideo. Release then places him in an unlocked room or sends him back, and previousBlock
 * remembers the last room he entered. A room may end the hold itself in the middle of a drag, so
 * the held state is tested again after calling it.
 */
#include "castle/PlayerBrothel.h"

#include <glm/gtc/quaternion.hpp>

#include "castle/BrothelManager.h"
#include "castle/BrothelRoom.h"
#include "castle/IBrothelHints.h"
#include "customisation/SkinChangerStick.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "progress/PlayerDataManager.h"
#include "services/SoundManager.h"

namespace {
void PlaySound(SoundManager::GameSound sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(sound);
}
IBrothelHints* Hints() {
  BrothelManager* m = BrothelManager::Instance();
  return m ? m->Hints() : nullptr;
}
// Without a player store the tutorial counts as finished, so no hint is touched.
bool FirstTimePlayerTut() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  return store && store->GetFirstTimeBrothelPlayerTut();
}
}  // namespace

void PlayerBrothel::Awake() {
  BrothelDraggable::Awake();
  controllable = true;
}

void PlayerBrothel::Start() {
  TriggerAnimPartyDance();
  if (SkinChangerStick* skin = skinChanger.get()) {
    skin->Init();
    skin->ChangeArmor(0);  // the castle hero always wears armour set 0
  }
}

BrothelRoom* PlayerBrothel::PreviousBlock() const { return previousBlock.get(); }

void PlayerBrothel::OnMouseDown() {
  if (!controllable) return;
  PlaySound(SoundManager::GameSound::Grab);
  if (IsHeld()) return;
  if (FirstTimePlayerTut())
    if (IBrothelHints* hints = Hints()) hints->TurnOffTutBrothelPlayer();
  // Forgets the room left during the previous drag, so this one does not reset its video.
  cancelBlock.reset();
  Hold();
}

void PlayerBrothel::OnMouseDrag() {
  if (!IsHeld()) return;
  std::vector<engine::RaycastHit> hits = CastRayAll();
  if (hits.empty()) {
    selectedBlock.reset();
    if (BrothelRoom* room = RoomOf(cancelBlock.get())) room->ResetVideo();
  } else {
    for (const engine::RaycastHit& hit : hits) {
      // cancelBlock trails selectedBlock by one step. With one hit per frame, moving from room A
      // to room B makes A the cancelled block and resets it; on the next frame both are B and
      // nothing is reset.
      cancelBlock = selectedBlock;
      selectedBlock = hit.collider ? hit.collider->gameObject() : nullptr;
      if (cancelBlock && cancelBlock.get() != selectedBlock.get())
        if (BrothelRoom* room = RoomOf(cancelBlock.get())) room->ResetVideo();
    }
  }
  // Runs after the resets, so the room now under the pointer counts on from its own state.
  if (BrothelRoom* room = RoomOf(selectedBlock.get())) room->UpdateCoin();
  // A video room may have let go of the hero this frame.
  if (IsHeld()) FollowPointer();
}

void PlayerBrothel::Release() {
  // If a room has already let him go, the mouse-up that follows ends here and places nothing
  // twice.
  if (!IsHeld()) return;
  if (BrothelRoom* room = RoomOf(cancelBlock.get())) room->ResetVideo();
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (BrothelRoom* room = RoomOf(selectedBlock.get())) {
    // Presses are ignored while the drop is being handled. Each way out of this function must set
    // it back to true, or the hero can no longer be picked up.
    controllable = false;
    if (!room->IsUnlocked()) {
      // A locked room refuses him: his recorded position and previousBlock stay as they were.
      SetPositionAfterRelease();
      PlaySound(SoundManager::GameSound::GrabRelease);
      controllable = true;
      return;
    }
    SetCurrentPos(room->PlayerSpawnTransform());
    SetPositionAfterRelease();
    PlaySound(SoundManager::GameSound::GrabRelease);
    // The new room is entered before the old one is told of the exit, and previousBlock changes
    // only at the end, so PreviousBlock() gives the old room during both calls.
    room->OnRoomEnter();
    BrothelRoom* previous = previousBlock.get();
    if (previous) previous->OnRoomExit();
    // The first room he enters does not finish the tutorial, since there is no previous room yet;
    // the next successful drop does.
    if (FirstTimePlayerTut() && previous) {
      if (IBrothelHints* hints = Hints()) hints->TurnOffTutBrothelPlayer();
      if (store) store->SetFirstTimeBrothelPlayerTut();
    }
    controllable = true;
    previousBlock = room;
    return;
  }
  if (FirstTimePlayerTut() && !previousBlock)
    if (IBrothelHints* hints = Hints()) hints->TurnOnTutBrothelPlayer();
  SetPositionAfterRelease();
  PlaySound(SoundManager::GameSound::GrabRelease);
  controllable = true;
  TriggerAnimPartyDance();
}

// Avoids the same dance twice running by stepping to the next index: rolling 3 after 3 gives 4,
// and 7 after 7 wraps to 0. The initial -1 matches no roll, so the first dance is taken as rolled.
void PlayerBrothel::TriggerAnimPartyDance() {
  int i = engine::Random::Range(0, kDanceCount);
  if (i == lastDanceIndex) i = (i + 1) % kDanceCount;
  lastDanceIndex = i;
  SetFloat("danceIndex", static_cast<float>(i));
  Trigger("isDance");
}

void PlayerBrothel::OnAnimationEvent(const std::string& function, int) {
  if (function == "PlayFxLanding") SpawnFxLanding();
}

// Needs both an effect name and a spot, otherwise nothing is spawned. The -90 degree turn about X
// points the effect's +Z axis along +Y.
void PlayerBrothel::SpawnFxLanding() {
  engine::Transform* at = fxLandingTransform.get();
  if (fxLanding.empty() || !at) return;
  engine::ObjectPool::Instance().Spawn(fxLanding, at->position(),
                                       glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)),
                                       transform());
}
