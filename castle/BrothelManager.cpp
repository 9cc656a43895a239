/*
 * Runs the castle scene from its first frame to a switch of towers. Awake picks the first tower
 * and places the cameras; Start then builds the towers, either from the scene's data on a first
 * visit or from the store, and fills the waiting spots with girls and customers. Update drives the
 * current tower's rooms and two timers, one for the interstitial and one for unlocking the second
 * tower. The waiting lists filled in Start are the ones InitAfterSwitchTower later moves to
 * another tower's spots, matching character and spot by index.
 */
#include "castle/BrothelManager.h"

#include "castle/BrothelRoom.h"
#include "castle/BrothelTower.h"
#include "castle/Customer.h"
#include "castle/GirlBrothel.h"
#include "castle/IBrothelHints.h"
#include "castle/PlayerBrothel.h"
#include "castle/UiCastle.h"
#include "core/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "progress/PlayerDataManager.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"
#include "ui/framework/UiController.h"

namespace {
engine::Ref<BrothelManager> instance;

// The castle sits on the z = 0 plane; the camera looks along +z.
constexpr float kCastlePlaneZ = 0.0f;
constexpr float kInFrontOfCastle = 1.5f;
}  // namespace

BrothelManager* BrothelManager::Instance() { return instance.get(); }

// The tower index has to be settled before SetUpCamera, which looks up the current tower to find
// its anchor. Writing 0 to the store first means that the castle opens on the first tower
// whichever one was shown last.
void BrothelManager::Awake() {
  instance = this;
  currentHotGirlWaiting.clear();
  currentCustomerWaiting.clear();
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (store) {
    store->SetCurrentTower(0);
    currentTowerIndex = store->GetCurrentTower();
  }
  SetUpCamera();
}

void BrothelManager::OnDestroy() {
  // A newer manager may already have taken the slot in its own Awake, so only a manager that still
  // holds it clears it.
  if (instance.get() == this) instance.reset();
}

// Both cameras go to the hero's spawn point plus cameraOffset, or to cameraOffset alone when the
// tower or its spawn is absent. The main camera also takes rotation and projection from the
// scene's own camera, so that the two agree; without that camera it keeps its own and gets only
// position and size. The result is kept in mainCam for the tween and the screen-to-world
// conversions.
void BrothelManager::SetUpCamera() {
  engine::Camera* main = engine::Camera::main();
  BrothelTower* tower = CurrentTower();
  const glm::vec3 anchor =
      (tower && tower->OriginPlayerSpawn() ? tower->OriginPlayerSpawn()->position()
                                           : glm::vec3(0.0f)) +
      cameraOffset;
  if (engine::Camera* own = camera.get()) {
    own->transform()->SetPosition(anchor);
    own->SetOrthographicSize(cameraSize);
  }
  if (main) {
    main->transform()->SetPosition(anchor);
    if (engine::Camera* own = camera.get()) {
      main->transform()->SetRotation(own->transform()->rotation());
      main->SetOrthographic(own->orthographic());
    }
    main->SetOrthographicSize(cameraSize);
  }
  mainCam = main;
}

BrothelTower* BrothelManager::CurrentTower() const {
  return currentTowerIndex >= 0 && currentTowerIndex < static_cast<int>(listBrothelTower.size())
             ? listBrothelTower[currentTowerIndex].get()
             : nullptr;
}

PlayerBrothel* BrothelManager::PlayerController() const { return playerController.get(); }

UiCastle* BrothelManager::Screen() const {
  GameManager* gm = GameManager::Instance();
  ::UiController* ui = gm ? gm->UiController() : nullptr;
  return ui ? ui->UiCastle() : nullptr;
}

void BrothelManager::Start() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopSound(SoundManager::GameSound::BGM);
    sound->PlayFxSound(SoundManager::GameSound::BrothelLoop);
  }
  BrothelTower* tower = CurrentTower();
  if (PlayerBrothel* hero = PlayerController(); hero && tower) {
    hero->SetCurrentPos(tower->OriginPlayerSpawn());
    if (tower->OriginPlayerSpawn())
      hero->transform()->SetPosition(tower->OriginPlayerSpawn()->position());
  }
  PlayerDataManager* store = PlayerDataManager::Instance();
  // Read once and kept, since the whole of Start has to follow the same branch even if a call in
  // between changes the stored flag.
  const bool firstVisit = store && store->GetFirstTimeBrothel();
  if (firstVisit) store->SetUnLockTower(0, true);
  if (::UiCastle* screen = Screen()) screen->Show(true, true);

  const int shown = store ? store->GetCurrentTower() : 0;
  if (shown >= 0 && shown < static_cast<int>(listBrothelTower.size()) && listBrothelTower[shown])
    InitOriginGirlSpawn(listBrothelTower[shown]->OriginGirlSpawn());

  // A tower with no entry in brothelRoomData is read from the store even on a first visit. With
  // two towers and one entry, tower 0 gets FirstTimeInit and tower 1 gets Init.
  for (int i = 0; i < static_cast<int>(listBrothelTower.size()); ++i) {
    BrothelTower* t = listBrothelTower[i].get();
    if (!t) continue;
    if (firstVisit && i < static_cast<int>(brothelRoomData.size()))
      t->FirstTimeInit(brothelRoomData[i].ListBrothelRoomInfo, i);
    else
      t->Init(i);
  }
  if (firstVisit) {
    if (IBrothelHints* h = Hints()) {
      h->TurnOnTutBrothel();
      if (store->GetFirstTimeBrothelPlayerTut()) h->TurnOnTutBrothelPlayer();
    }
  }
  // The other towers are switched off only after the loop above has initialised them all;
  // MoveCamToTower switches a tower on again when the camera sets off for it.
  for (int i = 0; i < static_cast<int>(listBrothelTower.size()); ++i)
    if (BrothelTower* t = listBrothelTower[i].get(); t && i != currentTowerIndex)
      t->gameObject()->SetActive(false);
  if (tower) InitOriginCustomer(tower->OriginCustomerSpawn(), !firstVisit);
}

// Places at most kMaxWaitingGirls. With 8 girls owned and 6 spots, min(8, 5, 6) gives 5. An empty
// spot reference among those is skipped without trying a later one, so fewer may appear.
void BrothelManager::InitOriginGirlSpawn(
    const std::vector<engine::Ref<engine::Transform>>& listTransform) {
  PlayerDataManager* store = PlayerDataManager::Instance();
  const int quantity = store ? store->GetGirlQuantity() : 0;
  if (quantity <= 0 || listGirlPrefab.empty()) return;
  const int count = std::min({quantity, kMaxWaitingGirls, static_cast<int>(listTransform.size())});
  for (int i = 0; i < count; ++i) {
    engine::Transform* spot = listTransform[i].get();
    if (!spot) continue;
    engine::GameObject* go = engine::Prefabs::Instantiate(listGirlPrefab.front(), spot->position(),
                                                          glm::quat(1, 0, 0, 0), transform());
    if (!go) continue;
    if (GirlBrothel* girl = go->GetComponent<GirlBrothel>()) girl->SetCurrentPos(spot);
    currentHotGirlWaiting.emplace_back(go);
  }
}

// When isHundredsPercent is false, one customer is placed on the first spot without a roll, which
// is what a first visit gets. When it is true, each spot rolls for itself, so the castle may start
// with no customers or with every spot taken.
void BrothelManager::InitOriginCustomer(
    const std::vector<engine::Ref<engine::Transform>>& listTransform, bool isHundredsPercent) {
  if (listCustomerPrefab.empty() || listTransform.empty()) return;
  if (!isHundredsPercent) {
    SpawnCustomer(listTransform.front().get());
    return;
  }
  for (const engine::Ref<engine::Transform>& spot : listTransform) {
    // The four bands hold 11 values each, 44 together, so an even draw from 0 to 99 fills a spot
    // 44 times in 100.
    const int r = engine::Random::Range(0, 100);
    if (r <= 10 || (r >= 20 && r <= 30) || (r >= 50 && r <= 60) || (r >= 80 && r <= 90))
      SpawnCustomer(spot.get());
  }
}

void BrothelManager::SpawnCustomer(engine::Transform* spot) {
  if (!spot) return;
  engine::GameObject* go = engine::Prefabs::Instantiate(
      listCustomerPrefab.front(), spot->position(), glm::quat(1, 0, 0, 0), transform());
  if (!go) return;
  if (Customer* customer = go->GetComponent<Customer>()) {
    customer->SetCurrentPos(spot);
    customer->countTime = 0.0f;
  }
  currentCustomerWaiting.emplace_back(go);
}

// The rooms are updated before the store is checked, so their progress fills move during the first
// visit too. Both timers stand still until the first-visit flag is cleared.
void BrothelManager::Update() {
  if (BrothelTower* tower = CurrentTower())
    for (const engine::Ref<BrothelRoom>& room : tower->ListBrothelRoom())
      if (BrothelRoom* r = room.get()) r->UpdateInGame();
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (!store || store->GetFirstTimeBrothel()) return;
  const float dt = engine::Time::deltaTime();
  currentTime += dt;
  if (currentTime >= inputTimer) {
    LunaroAdManager::ShowInterstitial(kInterstitialPlacement);
    currentTime = 0.0f;
  }
  // Once the second tower is unlocked the full check has no more work, and this return skips it
  // from then on.
  if (store->GetUnlockTower(1)) return;
  // The rooms are scanned once per inputTimerCheckFull seconds instead of on every frame. The
  // unlock is written to the store before the screen is refreshed, so Init on the screen can
  // already read it.
  currentTimeCheckFull += dt;
  if (currentTimeCheckFull >= inputTimerCheckFull) {
    currentTimeCheckFull = 0.0f;
    if (!listBrothelTower.empty() && CheckCurrentBrothelFull(listBrothelTower[0].get())) {
      store->SetUnLockTower(1, true);
      if (::UiCastle* screen = Screen()) {
        screen->Init();
        screen->PlayFxConfetti();
      }
    }
  }
}

// A missing room reference counts as locked and keeps the tower from being full. A tower whose
// room list is empty counts as full.
bool BrothelManager::CheckCurrentBrothelFull(BrothelTower* brothelTower) const {
  if (!brothelTower) return false;
  for (const engine::Ref<BrothelRoom>& room : brothelTower->ListBrothelRoom())
    if (!room || !room->IsUnlocked()) return false;
  return true;
}

void BrothelManager::InitAfterSwitchTower(BrothelTower* tower) {
  if (!tower) return;
  // The position and the home spot change together. With the position alone, the next release
  // would send the character back to its spot in the tower just left.
  auto place = [](engine::GameObject* go, engine::Transform* spot) {
    if (!go || !spot) return;
    go->transform()->SetPosition(spot->position());
    if (auto* d = go->GetComponent<BrothelDraggable>()) d->SetCurrentPos(spot);
  };
  const auto& girls = tower->OriginGirlSpawn();
  // Characters beyond the tower's number of spots stay where they are and keep their old home
  // spot.
  for (int i = 0; i < static_cast<int>(currentHotGirlWaiting.size()); ++i)
    if (i < static_cast<int>(girls.size())) place(currentHotGirlWaiting[i].get(), girls[i].get());
  const auto& customers = tower->OriginCustomerSpawn();
  for (int i = 0; i < static_cast<int>(currentCustomerWaiting.size()); ++i)
    if (i < static_cast<int>(customers.size()))
      place(currentCustomerWaiting[i].get(), customers[i].get());
  if (PlayerBrothel* hero = PlayerController())
    place(hero->gameObject(), tower->OriginPlayerSpawn());
}

// The current and previous indices must be set before this call, as both are read here. The
// previous index is copied into the callback because the member may change during the move, and
// the tower and manager are held as Refs because either may be gone when a callback runs.
void BrothelManager::MoveCamToTower() {
  engine::Camera* main = mainCam.get();
  BrothelTower* tower = CurrentTower();
  if (!main || !tower || !tower->OriginPlayerSpawn()) return;
  cameraTween.Kill();
  const int previous = previousTowerIndex;
  engine::Ref<BrothelTower> current = tower;
  engine::Ref<BrothelManager> self = this;
  cameraTween =
      engine::Tweens::Move(main->transform(), tower->OriginPlayerSpawn()->position() + cameraOffset,
                           kCameraMoveSeconds)
          .SetEase(engine::Ease::InOutQuad)
          .OnStart([current] {
            if (BrothelTower* t = current.get()) t->gameObject()->SetActive(true);
          })
          .OnComplete([self, previous] {
            BrothelManager* m = self.get();
            // Hides the tower left behind unless it is the current one again. Going from 0 to 1
            // switches tower 0 off on arrival.
            if (!m || previous == m->CurrentTowerIndex()) return;
            if (previous >= 0 && previous < static_cast<int>(m->listBrothelTower.size()))
              if (BrothelTower* t = m->listBrothelTower[previous].get())
                t->gameObject()->SetActive(false);
          });
}

glm::vec3 BrothelManager::WorldPointUnder(const engine::Ref<engine::Transform>& widget) const {
  engine::Camera* cam = mainCam.get();
  engine::Transform* w = widget.get();
  if (!cam || !w) return transform()->position();
  const glm::vec3 screen = w->position();
  // The distance from the camera to a plane 1.5 in front of the castle: with the camera at z = -10
  // it is 0 - 1.5 + 10 = 8.5, which lands on z = -1.5. ScreenToWorldPoint needs this depth because
  // the widget's position is in screen space.
  const float depth = kCastlePlaneZ - kInFrontOfCastle - cam->transform()->position().z;
  return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
}

glm::vec3 BrothelManager::GoldTextWorldPoint() const { return WorldPointUnder(topGoldText); }
glm::vec3 BrothelManager::CoinIconWorldPoint() const { return WorldPointUnder(topCoinIcon); }
