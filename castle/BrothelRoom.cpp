/*
 * Keeps one castle room: whether it is open, how much of its price is left, and which girl and
 * customer slots are taken. FirstTimeInit or Init must run first, since they set the tower and
 * floor ids used as the key for every store access and build the slot lists. UpdateCoin then works
 * toward opening a locked room, by gold or by a rewarded video, and both routes end in OpenRoom.
 * UpdateInGame only animates the progress fill. Changes made by entering, leaving, paying and
 * opening are written to the store at once, so that Init can rebuild the room on a later visit.
 */
#include "castle/BrothelRoom.h"

#include <fmt/format.h>

#include "castle/BrothelManager.h"
#include "castle/CoinController.h"
#include "castle/Customer.h"
#include "castle/GirlBrothel.h"
#include "castle/PlayerBrothel.h"
#include "core/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "progress/PlayerDataManager.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"
#include "services/VibrationController.h"

namespace {
void PlaySound(SoundManager::GameSound sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(sound);
}
Profile* PlayerProfile() {
  GameManager* gm = GameManager::Instance();
  return gm ? &gm->Profile() : nullptr;
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.get()) g->SetActive(active);
}
}  // namespace

PlayerDataManager* BrothelRoom::Store() const { return PlayerDataManager::Instance(); }

// The camera is fetched here because BindCanvas, called at the end of either init, hands it to the
// room's canvas.
void BrothelRoom::Awake() {
  listHotGirl.clear();
  listCustomer.clear();
  mainCam = engine::Camera::main();
  if (GameManager* gm = GameManager::Instance()) vibrationController = gm->VibrationController();
}

// Takes the room's starting values from the scene data and writes them to the store, where Init
// will read them on later visits. The slots all start free, in memory and in the store alike.
void BrothelRoom::FirstTimeInit(const BrothelRoomInfo& info, int towerId, int floorId) {
  towerID = towerId;
  floorID = floorId;
  unlockType = static_cast<int>(info.UnlockType);
  isUnlocked = info.IsUnlocked;
  CoinToUnlock = info.CoinToUnlock;
  // The full price is kept apart from CoinToUnlock, which shrinks with each payment; the progress
  // fill needs both.
  originCoin = static_cast<int>(info.CoinToUnlock);
  if (PlayerDataManager* store = Store()) {
    store->SetUnlockType(towerID, floorID, info.UnlockType);
    store->SetUnlockRoom(towerID, floorID, isUnlocked);
    store->SetOriginalCoin(towerID, floorID, originCoin);
    store->SetCoinToUnlock(towerID, floorID, static_cast<int>(CoinToUnlock));
  }
  InitUnlockVisual();
  listHotGirl.clear();
  listCustomer.clear();
  PlayerDataManager* store = Store();
  // The entry for slot p must sit at index p, because the enter and exit methods use the index of
  // a slot's transform directly as an index into this list.
  for (int p = 0; p < static_cast<int>(listGirlSpawnTransform.size()); ++p) {
    listHotGirl.emplace_back("", p, false);
    if (store) store->SetPositionOccupied(towerID, floorID, p, false);
  }
  for (int p = 0; p < static_cast<int>(listCustomerTransform.size()); ++p) {
    listCustomer.emplace_back("", p, false);
    if (store) store->SetCustomerPosition(towerID, floorID, p, false);
  }
  BindCanvas();
}

// Rebuilds the room from the store, including the girls and customers that were in it. With no
// store it stops after setting the ids, leaving the slot lists as they were.
void BrothelRoom::Init(int towerId, int floorId) {
  towerID = towerId;
  floorID = floorId;
  PlayerDataManager* store = Store();
  if (!store) return;
  unlockType = store->GetUnlockType(towerID, floorID);
  isUnlocked = store->GetUnlockRoom(towerID, floorID);
  CoinToUnlock = static_cast<float>(store->GetCoinToUnlock(towerID, floorID));
  originCoin = store->GetOriginalCoin(towerID, floorID);
  InitUnlockVisual();

  listHotGirl.clear();
  for (int p = 0; p < static_cast<int>(listGirlSpawnTransform.size()); ++p) {
    engine::Transform* slot = listGirlSpawnTransform[p].get();
    // A slot saved as occupied but lacking its transform is listed as free, as there is nowhere to
    // stand the girl.
    if (!store->GetPositionOccupied(towerID, floorID, p) || !slot) {
      listHotGirl.emplace_back("", p, false);
      continue;
    }
    const int kind = static_cast<int>(store->GetGirlType(towerID, floorID, p));
    // The saved type is an index into the prefab list. One outside the list gives an empty name in
    // place of a read past the end.
    const std::string prefab =
        kind >= 0 && kind < static_cast<int>(listGirlPrefab.size()) ? listGirlPrefab[kind] : "";
    listHotGirl.emplace_back(prefab, p, true);
    engine::GameObject* go =
        engine::Prefabs::Instantiate(prefab, slot->position(), glm::quat(1, 0, 0, 0), transform());
    GirlBrothel* girl = go ? go->GetComponent<GirlBrothel>() : nullptr;
    if (!girl) continue;
    girl->TriggerAnimDance();
    girl->SetPreviousBlock(this);
    girl->SetCurrentPos(slot);
    // Girls in slots 1, 3 and so on are flipped, while the customers below are flipped in slots 0,
    // 2 and so on.
    if (p % 2 == 1) girl->Flip();
  }

  listCustomer.clear();
  for (int p = 0; p < static_cast<int>(listCustomerTransform.size()); ++p) {
    engine::Transform* slot = listCustomerTransform[p].get();
    if (!store->GetCustomerPosition(towerID, floorID, p) || !slot) {
      listCustomer.emplace_back("", p, false);
      continue;
    }
    const int kind = static_cast<int>(store->GetCustomerType(towerID, floorID, p));
    const std::string prefab = kind >= 0 && kind < static_cast<int>(listCustomerPrefab.size())
                                   ? listCustomerPrefab[kind]
                                   : "";
    listCustomer.emplace_back(prefab, p, true);
    engine::GameObject* go =
        engine::Prefabs::Instantiate(prefab, slot->position(), glm::quat(1, 0, 0, 0), transform());
    Customer* customer = go ? go->GetComponent<Customer>() : nullptr;
    if (!customer) continue;
    customer->TriggerAnimPartyDance();
    customer->SetPreviousBlock(this);
    customer->SetParentRoom(this);
    customer->SetCurrentPos(slot);
    // Carries on from the time saved by CustomerEnter, so a customer's count does not restart with
    // each visit.
    customer->countTime = store->GetCustomerTimer(towerID, floorID, p);
    if (p % 2 == 0) customer->Flip();
  }

  // OpenRoom creates the decoration only at the moment of unlocking, so a room that was already
  // open needs it created again here.
  if (isUnlocked && !fxDecoration.empty() && fxSpawnPos)
    engine::Prefabs::Instantiate(fxDecoration, fxSpawnPos->position(), glm::quat(1, 0, 0, 0),
                                 transform());
  BindCanvas();
}

void BrothelRoom::BindCanvas() {
  if (engine::Canvas* canvas = roomCanvas.get()) canvas->SetWorldCamera(mainCam.get());
}

// Picks the locked room's display by unlock type: the coin object or the watch object, never both.
// A locked room of any other type keeps its objects as the scene set them.
void BrothelRoom::InitUnlockVisual() {
  if (isUnlocked) {
    SetActive(overlayObject, false);
    return;
  }
  if (unlockType == static_cast<int>(BrothelRoomUnlockType::COIN)) {
    SetActive(overlayObject, true);
    SetActive(coinObject, true);
    SetActive(watchObject, false);
    if (engine::TextMesh* text = coinText.get()) text->SetText(fmt::format("{}", CoinToUnlock));
  } else if (unlockType == static_cast<int>(BrothelRoomUnlockType::VIDEO)) {
    SetActive(overlayObject, true);
    SetActive(watchObject, true);
    SetActive(coinObject, false);
  }
}

void BrothelRoom::TweenFill(engine::Image* image, engine::Tween& tween, float& last, float target) {
  // One reusable tween per fill, restarted only when the value it heads for changes.
  if (!image || target == last) return;
  last = target;
  // Turning auto-kill off keeps the finished tween alive for the next change, so a new one is made
  // only when none is active.
  if (!tween.IsActive())
    tween = engine::UiTweens::FillAmount(image, target, kFillSeconds)
                .SetEase(engine::Ease::Linear)
                .SetAutoKill(false);
  // Starting from the fill shown now, not from the old target, keeps the bar from jumping when a
  // payment arrives in mid-tween.
  tween.ChangeValues(image->fillAmount(), target, kFillSeconds).Restart();
}

void BrothelRoom::UpdateInGame() {
  if (isUnlocked) return;
  if (unlockType == static_cast<int>(BrothelRoomUnlockType::VIDEO)) {
    TweenFill(progressImageVideo.get(), fillVideoTween, fillVideoTarget,
              currentTimeVideo / inputTimerVideo);
  } else {
    // The share of the price already paid: with originCoin 200 and 150 still to pay, (200 - 150) /
    // 200 = 0.25. A price of zero gives 0 and avoids dividing by it.
    const float paid =
        originCoin > 0 ? (static_cast<float>(originCoin) - CoinToUnlock) / originCoin : 0.0f;
    TweenFill(progressImage.get(), fillTween, fillTarget, paid);
  }
}

// Advances the payment or the video wait by one frame's time, so it should run no more than once a
// frame. The two unlock types share nothing here but the early return for an open room.
void BrothelRoom::UpdateCoin() {
  if (isUnlocked) return;
  Profile* profile = PlayerProfile();
  PlayerDataManager* store = Store();
  if (unlockType == static_cast<int>(BrothelRoomUnlockType::COIN)) {
    if (!profile) return;
    const int gold = profile->GetGold();
    const int rest = static_cast<int>(CoinToUnlock);
    // Enough gold for the whole remainder pays it in one go, with no wait: with 100 gold and 30 to
    // pay, 70 is left and the room opens.
    if (gold >= rest) {
      profile->AddGold(-rest, "buy brothel room");
      SpawnPurchaseFx();
      StartCoroutine(DoubleVibrate());
      OpenRoom();
      return;
    }
    // With too little for the remainder, gold goes in steps of kCoinStep, one per inputTimerCoin
    // seconds. Gold and remainder fall by the same amount, so payment goes on until less than a
    // step is left in the purse, or until new gold covers the rest.
    if (gold < kCoinStep) return;
    currentTimeCoin += engine::Time::deltaTime();
    if (currentTimeCoin < inputTimerCoin) return;
    // The coin starts under the top bar's gold text and flies to the room's coin object, and the
    // manager is its parent. Without a manager it starts at the room itself.
    BrothelManager* manager = BrothelManager::Instance();
    coinSpawnPos = manager ? manager->GoldTextWorldPoint() : transform()->position();
    currentTimeCoin = 0.0f;
    profile->AddGold(-kCoinStep, "buy brothel room");
    if (!coinPrefab.empty() && coinObject) {
      engine::GameObject* coin =
          engine::ObjectPool::Instance().Spawn(coinPrefab, coinSpawnPos, glm::quat(1, 0, 0, 0),
                                               manager ? manager->transform() : nullptr);
      if (CoinController* flight = coin ? coin->GetComponent<CoinController>() : nullptr)
        flight->Init(coinObject->transform()->position());
    }
    PlaySound(SoundManager::GameSound::Coin);
    CoinToUnlock -= kCoinStep;
    if (engine::TextMesh* text = coinText.get()) text->SetText(fmt::format("{}", CoinToUnlock));
    // Saving after each step keeps a part payment: Init reads the remainder back on the next
    // visit.
    if (store) store->SetCoinToUnlock(towerID, floorID, static_cast<int>(CoinToUnlock));
    if (VibrationController* v = vibrationController.get()) v->Vibrate(kVibrateMs);
    if (CoinToUnlock <= 0.0f) {
      SpawnPurchaseFx();
      OpenRoom();
    }
    return;
  }
  if (unlockType == static_cast<int>(BrothelRoomUnlockType::VIDEO)) {
    currentTimeVideo += engine::Time::deltaTime();
    if (currentTimeVideo < inputTimerVideo) return;
    BrothelManager* manager = BrothelManager::Instance();
    // The hero is released before the video is requested, and the timer goes back to zero so that
    // another request needs the full wait again.
    if (PlayerBrothel* hero = manager ? manager->PlayerController() : nullptr) hero->Release();
    currentTimeVideo = 0.0f;
    OnClickBtnBuild();
  }
}

void BrothelRoom::OnClickBtnBuild() {
  // The answer may come after the room has been destroyed, so the callback holds a Ref and does
  // nothing if the room is gone.
  engine::Ref<BrothelRoom> self = this;
  LunaroAdManager::ShowAdsReward(
      [self](int x) {
        if (BrothelRoom* room = self.get()) room->OnRewardBuild(x);
      },
      kRewardPlacement, true);
}

void BrothelRoom::OnRewardBuild(int) {
  if (isUnlocked) return;  // a late second answer opens nothing twice
  SpawnPurchaseFx();
  OpenRoom();
}

// Opens the room without taking any payment; the caller must have settled that first. isUnlocked
// has to be set before InitUnlockVisual, which hides the overlay only for an open room.
void BrothelRoom::OpenRoom() {
  if (!fxDecoration.empty() && fxSpawnPos)
    engine::Prefabs::Instantiate(fxDecoration, fxSpawnPos->position(), glm::quat(1, 0, 0, 0),
                                 transform());
  PlaySound(SoundManager::GameSound::ShopPurchase);
  isUnlocked = true;
  if (PlayerDataManager* store = Store()) store->SetUnlockRoom(towerID, floorID, true);
  InitUnlockVisual();
}

void BrothelRoom::SpawnPurchaseFx() {
  if (fxPurchase.empty() || !playerSpawnTransform) return;
  SpawnFx(fxPurchase, playerSpawnTransform->position() + glm::vec3(0.0f, kPurchaseFxHeight, 0.0f));
}

void BrothelRoom::SpawnFx(const std::string& name, glm::vec3 position) {
  // One-shot effects go back to the pool when they are done.
  engine::ObjectPool::Instance().Spawn(name, position, glm::quat(1, 0, 0, 0), transform());
}

// The controller is looked up again after the pause, because it may have disappeared while the
// coroutine was waiting.
engine::Routine BrothelRoom::DoubleVibrate() {
  if (VibrationController* v = vibrationController.get()) v->Vibrate(kVibrateMs);
  co_await engine::WaitForSeconds{kDoubleVibrateGap};
  if (VibrationController* v = vibrationController.get()) v->Vibrate(kVibrateMs);
}

bool BrothelRoom::CheckGirl() const {
  for (const HotGirlSpawner& s : listHotGirl)
    if (s.IsOccupied) return true;
  return false;
}

// Returns the first free slot, or null when there is none. It reserves nothing: until GirlEnter
// marks the slot, a second call gives the same one.
engine::Transform* BrothelRoom::CalculateGirlSpawnPos() const {
  for (const HotGirlSpawner& s : listHotGirl)
    if (!s.IsOccupied && s.Position < static_cast<int>(listGirlSpawnTransform.size()))
      return listGirlSpawnTransform[s.Position].get();
  return nullptr;
}

engine::Transform* BrothelRoom::CalculateCustomerSpawnPos() const {
  for (const CustomerSpawner& s : listCustomer)
    if (!s.IsOccupied && s.Position < static_cast<int>(listCustomerTransform.size()))
      return listCustomerTransform[s.Position].get();
  return nullptr;
}

// The test on slot matters because an empty reference in the list would otherwise match a null
// argument and return a real index.
int BrothelRoom::GirlSlotIndex(const engine::Transform* slot) const {
  for (int i = 0; i < static_cast<int>(listGirlSpawnTransform.size()); ++i)
    if (slot && listGirlSpawnTransform[i].get() == slot) return i;
  return -1;
}

int BrothelRoom::CustomerSlotIndex(const engine::Transform* slot) const {
  for (int i = 0; i < static_cast<int>(listCustomerTransform.size()); ++i)
    if (slot && listCustomerTransform[i].get() == slot) return i;
  return -1;
}

// Takes the slot that transForm belongs to and saves it. A transform that is not one of this
// room's girl slots changes nothing, not even the animation.
void BrothelRoom::GirlEnter(GirlBrothel* girl, engine::Transform* transForm) {
  const int p = GirlSlotIndex(transForm);
  if (p < 0 || p >= static_cast<int>(listHotGirl.size())) return;
  if (girl) girl->TriggerAnimDance();
  listHotGirl[p].IsOccupied = true;
  listHotGirl[p].prefab = listGirlPrefab.empty() ? "" : listGirlPrefab.front();
  if (PlayerDataManager* store = Store()) {
    store->SetPositionOccupied(towerID, floorID, p, true);
    store->SetGirlType(towerID, floorID, p, BrothelGirlType::HotGirl);
  }
}

// Frees the slot by its transform alone; the girl herself is not consulted. Her saved type stays
// in the store, which does no harm, since Init reads it only for occupied slots.
void BrothelRoom::GirlExit(GirlBrothel*, engine::Transform* transForm) {
  const int p = GirlSlotIndex(transForm);
  if (p < 0 || p >= static_cast<int>(listHotGirl.size())) return;
  listHotGirl[p].IsOccupied = false;
  listHotGirl[p].prefab.clear();
  if (PlayerDataManager* store = Store()) store->SetPositionOccupied(towerID, floorID, p, false);
}

// Works as GirlEnter does, but also saves the customer's countTime, which Init restores. A null
// customer still takes the slot, with a time of 0.
void BrothelRoom::CustomerEnter(Customer* customer, engine::Transform* transForm) {
  const int p = CustomerSlotIndex(transForm);
  if (p < 0 || p >= static_cast<int>(listCustomer.size())) return;
  if (customer) customer->TriggerAnimPartyDance();
  listCustomer[p].IsOccupied = true;
  listCustomer[p].prefab = listCustomerPrefab.empty() ? "" : listCustomerPrefab.front();
  if (PlayerDataManager* store = Store()) {
    store->SetCustomerPosition(towerID, floorID, p, true);
    store->SetCustomerType(towerID, floorID, p, ::CustomerType::StickMan);
    store->SetCustomerTimer(towerID, floorID, p, customer ? customer->countTime : 0.0f);
  }
  // Reached only for a valid slot, so a customer refused above keeps the parent room it had.
  if (customer) customer->SetParentRoom(this);
}

void BrothelRoom::CustomerExit(Customer*, engine::Transform* transForm) {
  const int p = CustomerSlotIndex(transForm);
  if (p < 0 || p >= static_cast<int>(listCustomer.size())) return;
  listCustomer[p].IsOccupied = false;
  listCustomer[p].prefab.clear();
  if (PlayerDataManager* store = Store()) {
    // The saved time is cleared with the slot, so no old count is left behind for the next
    // customer to use it.
    store->SetCustomerTimer(towerID, floorID, p, 0.0f);
    store->SetCustomerPosition(towerID, floorID, p, false);
  }
}

// Needs both a manager and its hero, and does nothing if either is absent.
void BrothelRoom::OnRoomEnter() {
  BrothelManager* manager = BrothelManager::Instance();
  if (PlayerBrothel* hero = manager ? manager->PlayerController() : nullptr)
    hero->TriggerAnimPartyDance();
}
