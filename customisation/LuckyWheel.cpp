/*
 * Runs the lucky wheel screen, from the spin buttons to the payout. Both the free button and a
 * rewarded video end in StartRotateWheel, which draws the slot first and then turns the wheel to
 * it; when the turn completes, PaySlot pays and Init refreshes the buttons and clock. `isRotating`
 * keeps a second spin from starting meanwhile. The free-spin wait is kept in the store as the time
 * the last turn ended, and Update only counts down a copy of it for display. Opening the screen
 * also blanks the cameras until it is disabled.
 */
#include "customisation/LuckyWheel.h"

#include <cmath>

#include "core/GameManager.h"
#include "customisation/DataLuckyWheel.h"
#include "customisation/PopupRewardEndGame.h"
#include "customisation/RewardEndGame.h"
#include "customisation/RewardFlow.h"
#include "customisation/RewardLuckyWheel.h"
#include "customisation/TypeDialogReward.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/LocalClock.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/SoundManager.h"
#include "ui/framework/PopupDialogCanvas.h"
#include "ui/framework/UiController.h"
#include "ui/framework/WaitingCanvas.h"
#include "util/Helper.h"

namespace {

void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}
void PlaySoundReward() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundReward();
}
void ShowDialog(const std::string& message) {
  if (PopupDialogCanvas* popup = PopupDialogCanvas::Instance()) popup->Show(message);
}
void HideWaiting() {
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Hide();
}
void SetInteractable(engine::Button* button, bool value) {
  if (button) button->SetInteractable(value);
}

// Seconds left of the free-spin wait from the stored time of the last free spin. A text that
// does not read back (a store written by another build) frees the spin; a stored time in the
// future (the clock was set back) waits no longer than a whole wait.
double RemainingFreeSpinSeconds(PlayerDataManager& store) {
  const std::string text = store.GetTimeLoginSpinFreeWheel();
  std::optional<Helper::Clock::time_point> last = Helper::ParseDateTime(text);
  if (!last) {
    engine::Debug::LogWarning("LuckyWheel: the stored free-spin time \"" + text +
                              "\" cannot be read; the free spin is available");
    return 0.0;
  }
  // A turn that ended 600 seconds ago leaves 1800 - 600 = 1200. Once the wait is over the result
  // is zero or negative, which the caller takes as free.
  const auto now = engine::Engine::Current().System<engine::LocalClock>().Now();
  const double elapsed = std::chrono::duration<double>(now - *last).count();
  // The stored time is that of the turn's end; earlier than that, the clock was set back: the
  // wait starts again from now and is never longer than a whole one.
  if (elapsed < -LuckyWheel::TIME_ROTATE - 1.0) {
    store.SetTimeLoginSpinFreeWheel(Helper::FormatDateTime(now));
    return LuckyWheel::kFreeSpinSeconds;
  }
  // The cap covers the time while the wheel still turns: an elapsed time of -2 would give 1802 and
  // is held to 1800.
  return std::min(LuckyWheel::kFreeSpinSeconds - elapsed,
                  static_cast<double>(LuckyWheel::kFreeSpinSeconds));
}

}  // namespace

const DataLuckyWheel& LuckyWheel::Data() const {
  if (dataLuckyWheel) return *dataLuckyWheel;
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (store && store->DataLuckyWheel()) return *store->DataLuckyWheel();
  return DataLuckyWheel::Standard();
}

void LuckyWheel::Awake() {
  if (btnFreeSpin) btnFreeSpin->onClick.AddListener([this] { OnClickFreeSpin(); });
  if (btnVideoSpin) btnVideoSpin->onClick.AddListener([this] { OnClickVideoSpin(); });
  if (btnBack) btnBack->onClick.AddListener([this] { OnBackPressed(); });
}

// Each camera's mask is saved before it is set to 0, which draws no layers. OnDisable needs those
// saved values, as the cameras may have had different masks.
void LuckyWheel::OnEnable() {
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    hiddenCameras.emplace_back(camera, camera->cullingMask());
    camera->SetCullingMask(0);
  }
}

void LuckyWheel::OnDisable() {
  // Cameras are held by handle, so one destroyed while the wheel was open is skipped. Clearing the
  // list keeps old masks from being applied after the next opening.
  for (auto& [camera, mask] : hiddenCameras)
    if (engine::Camera* c = camera.get()) c->SetCullingMask(mask);
  hiddenCameras.clear();
}

void LuckyWheel::Show(bool _isShown, bool isHideMain) {
  UICanvas::Show(_isShown, isHideMain);
  if (isShow) Init();
}

// Rebuilds the slots, buttons and clock from the stored state. It runs on each showing and again
// after each turn, so it has to give the right result from any earlier state.
void LuckyWheel::Init() {
  isCoutdown = false;
  const DataLuckyWheel& data = Data();
  // Stops at the shorter list, so extra displays or extra prizes are left alone.
  for (size_t i = 0; i < listItemRewards.size() && i < data.ListDataRewrds.size(); ++i)
    if (RewardLuckyWheel* slot = listItemRewards[i].get()) slot->Init(data.ListDataRewrds[i]);

  PlayerDataManager* store = PlayerDataManager::Instance();
  // No store counts as a free spin, which is also why `store` can be dereferenced in the branch
  // below.
  const bool free = !store || store->GetFreeSpin();
  SetInteractable(btnFreeSpin.get(), free && !isRotating);
  if (engine::GameObject* clock = objClockFreeSpin.get()) clock->SetActive(!free);
  if (!free) {
    const double remaining = RemainingFreeSpinSeconds(*store);
    // The wait ran out while nobody counted it down, for example with the game closed. The stored
    // flag stays false here; the next Init reaches the same answer from the stored time.
    if (remaining <= 0.0) {
      totalTimeReset = 0.0f;
      if (engine::GameObject* clock = objClockFreeSpin.get()) clock->SetActive(false);
      SetInteractable(btnFreeSpin.get(), !isRotating);
    } else {
      // Whole seconds, so the clock and the stored time tick together.
      totalTimeReset = static_cast<float>(std::ceil(remaining));
      isCoutdown = true;
      // The part of a second already gone is carried into `_time`. With 1199.4 seconds left the
      // clock starts at 1200 and `_time` at 0.6, so the first tick comes 0.4 seconds later.
      _time = static_cast<float>(std::ceil(remaining) - remaining);
      SetClockText();
      if (engine::GameObject* clock = objClockFreeSpin.get()) clock->SetActive(true);
    }
  }
  SetInteractable(btnVideoSpin.get(), !isRotating);
}

void LuckyWheel::SetClockText() {
  // Held at zero because the countdown can run below it during a turn. A total of 1799 is passed
  // on as 29 minutes and 59 seconds.
  const int total = std::max(0, static_cast<int>(totalTimeReset));
  if (engine::Text* text = txtClockFreeSpin.get())
    text->SetText(Helper::FormatTime(total / 60, total % 60, true));
}

void LuckyWheel::Update() {
  if (!isCoutdown) return;
  // Unscaled time keeps the clock in step with real seconds even when game time is slowed or
  // paused.
  _time += engine::Time::unscaledDeltaTime();
  if (_time < 1.0f) return;
  totalTimeReset -= 1.0f;
  // If the wait ends during a turn, the button stays locked and the countdown goes on until the
  // wheel has stopped.
  if (totalTimeReset <= 0.0f && !isRotating) {
    isCoutdown = false;
    totalTimeReset = 0.0f;
    SetInteractable(btnFreeSpin.get(), true);
    if (engine::GameObject* clock = objClockFreeSpin.get()) clock->SetActive(false);
  }
  SetClockText();
  _time = 0.0f;
}

void LuckyWheel::OnClickFreeSpin() {
  PlaySoundButton();
  if (PlayerDataManager* store = PlayerDataManager::Instance()) {
    // The spin is recorded as used before the wheel turns, so leaving the screen halfway does not
    // give it back.
    store->SetFreeSpin(false);
    // The wait is counted from the end of the turn, so the clock shows a whole 30M 00S when
    // the wheel stops.
    const auto turnEnd = engine::Engine::Current().System<engine::LocalClock>().Now() +
                         std::chrono::seconds(static_cast<int>(TIME_ROTATE));
    store->SetTimeLoginSpinFreeWheel(Helper::FormatDateTime(turnEnd));
  }
  StartRotateWheel(false);
  isCoutdown = true;
  // The turn's 3 seconds are added, 1803 in all, so about 1800 are left when the wheel stops. That
  // agrees with the stored time, which Init reads again then.
  totalTimeReset = static_cast<float>(kFreeSpinSeconds) + TIME_ROTATE;
}

void LuckyWheel::OnClickVideoSpin() {
  PlaySoundButton();
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, 15.0f);
  StartCoroutine(VideoSpin());
}

// Asks for a rewarded video at about 0, 0.5, 1 and 1.5 seconds and gives up at 2, so an ad that is
// just loading still gets its chance. The waiting canvas is hidden on every way out.
engine::Routine LuckyWheel::VideoSpin() {
  double elapsed = 0.0;
  double nextAttempt = 0.0;
  // The ad's callback may arrive after this routine or the wheel itself has gone, so it holds a
  // handle instead of `this`.
  engine::Ref<LuckyWheel> self = this;
  while (true) {
    if (elapsed >= nextAttempt) {
      nextAttempt += kVideoRetrySeconds;
      AdManager* ads = AdManager::Instance();
      const RewardAdStatus status = ads ? ads->ShowAdsReward(
                                              [self](int value) {
                                                if (LuckyWheel* wheel = self.get())
                                                  wheel->OnVideoReward(value);
                                              },
                                              "video_reward_lucky_wheel", false)
                                        : RewardAdStatus::NoVideoNoInterstitialReward;
      // Only this status, also used when there is no AdManager, leads to another try. Any other
      // ends the routine, and the spin itself is then up to the reward callback.
      if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
        HideWaiting();
        if (status == RewardAdStatus::NoInternet) {
          ShowDialog("No Internet!");
          Analytics::LogEventByName("Monetize_reward_no_internet");
          Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        co_return;
      }
    }
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    if (elapsed >= kVideoGiveUpSeconds) {
      HideWaiting();
      ShowDialog("No Video!");
      Analytics::LogEventByName("Monetize_no_reward");
      Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
      co_return;
    }
  }
}

void LuckyWheel::OnVideoReward(int value) {
  if (value > 0 || isShow) StartRotateWheel(false);
}

// Brings the unwrapped angle into one turn: -1665 leaves -225 after fmod, and adding 360 gives
// 135.
float LuckyWheel::WheelAngle() const {
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // 359.99999 rounds to 360 in float; the wheel is then at 0.
  return a >= 360.0f ? 0.0f : a;
}

bool LuckyWheel::IsClockShown() const {
  const engine::GameObject* clock = objClockFreeSpin.get();
  return clock && clock->activeInHierarchy();
}

void LuckyWheel::SetWheelAngle(float degrees) {
  angle = degrees;
  if (engine::GameObject* w = wheel.get()) w->transform()->SetLocalEulerAngles({0, 0, degrees});
}

void LuckyWheel::StartRotateWheel(bool isFree) {
  if (isRotating) return;  // a second reward while turning would draw over the first spin
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundSpin();
  isRotating = true;
  SetInteractable(btnFreeSpin.get(), false);
  SetInteractable(btnVideoSpin.get(), false);

  // The prize is settled before the wheel moves; the turn only acts it out.
  slotWheel = Data().GetIdLuckyWheel();
  angleTarget = {0.0f, 0.0f, 45.0f * slotWheel - 360.0f * (NUMBER_ROTATE_AROUND + 1)};
  const float current = WheelAngle();
  // Works out to 45 * slot - 1800. From 90 degrees to slot 3 the wheel travels 1800 + 90 - 135 =
  // 1755 degrees and ends at -1665, which is 135 within one turn.
  const float end = current - (NUMBER_ROTATE_AROUND * 360.0f + current - 45.0f * slotWheel);
  // Drops whole turns left in `angle`, since the tween reads its start value from there and would
  // otherwise travel a different distance.
  SetWheelAngle(current);
  engine::Ref<LuckyWheel> self = this;
  turn.Kill();
  turn = engine::Tweens::To(
             this, [self] { return self ? self->angle : 0.0f; },
             [self](float v) {
               if (LuckyWheel* w = self.get()) w->SetWheelAngle(v);
             },
             end, TIME_ROTATE)
             .SetEase(engine::Ease::InOutCubic)
             .OnComplete([self] {
               LuckyWheel* w = self.get();
               if (!w) return;
               // Lands exactly on the slot and swaps the unwrapped end value, such as -1665, for
               // its plain equal, 135.
               w->SetWheelAngle(45.0f * w->slotWheel);
               w->PaySlot(w->slotWheel);
               // Has to be cleared before Init, which enables the spin buttons only when no turn
               // is running.
               w->isRotating = false;
               w->Init();
             });
}

void LuckyWheel::PaySlot(int slot) {
  const DataLuckyWheel& data = Data();
  // A slot without an entry in the prize list pays nothing.
  if (slot < 0 || slot >= static_cast<int>(data.ListDataRewrds.size())) return;
  const DataRewardLuckyWheel& prize = data.ListDataRewrds[slot];
  GameManager* gm = GameManager::Instance();
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (!gm || !store) return;
  if (prize.Type == TypeGift::GOLD) {
    gm->Profile().AddGold(prize.Amount, "lucky_wheel");
    PlaySoundReward();
    return;
  }
  std::optional<TypeEquipment> kind = prize.Equipment();
  if (!kind) return;
  // Ownership is asked before the unlock below; the other way round a newly won item would look
  // owned and pay coins.
  if (store->GetUnlockSkin(*kind, prize.IdType)) {
    gm->Profile().AddGold(prize.NumberCoinReplace, "lucky_wheel");
    PlaySoundReward();
    return;
  }
  RewardEndGame reward{*kind, prize.IdType, 1, prize.NumberCoinReplace};
  if (UiController* ui = gm->UiController())
    ui->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
  // The unlock follows the popup's opening, so code run inside that call still finds the item not
  // owned.
  store->SetUnlockSkin(*kind, prize.IdType);
}

void LuckyWheel::OnBackPressed() {
  UICanvas::OnBackPressed();
  PlaySoundButton();
  RewardFlow::ActiveMainLobby();
}
