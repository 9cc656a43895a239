/*
 * Reports the lucky wheel, the reward popups and the chest popup to the automation driver, and
 * puts the game's local clock under the driver's control. AddWheelCommands wraps a SteppedClock in
 * a MovableClock and installs it in LocalClock, then registers a state contributor and the "clock"
 * command. The command works on that same installed clock, so a shift it makes is seen by whatever
 * reads the time through LocalClock. The state builders only read, and look their screens up
 * afresh on each call.
 */
#include "app/WheelDriver.h"

#include <memory>

#include "app/Driver.h"
#include "app/GameHost.h"
#include "customisation/DataLuckyWheel.h"
#include "customisation/ItemChest.h"
#include "customisation/LuckyWheel.h"
#include "customisation/PopupChestKey.h"
#include "customisation/PopupRewardEndGame.h"
#include "customisation/RewardLuckyWheel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/LocalClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "util/Helper.h"

using Json = Driver::Json;

namespace {

// The desktop's time at the start, moved on by the game's unscaled time.
class SteppedClock : public engine::IClock {
 public:
  // Starts on a whole second, so a countdown reads the same in every run.
  SteppedClock()
      : start_(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())),
        startGame_(Unscaled()) {}
  // Adds the unscaled game time elapsed since construction to the fixed start. If the clock was
  // built at unscaled time 12.5 and that time is now 15.0, the answer is the start plus 2.5
  // seconds, however long the run really took.
  TimePoint Now() const override {
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(Unscaled() - startGame_));
  }

 private:
  static double Unscaled() { return engine::Time::unscaledTimeAsDouble(); }
  TimePoint start_;
  double startGame_;
};

// Returns the first screen of the type that reports itself shown, or null when none does.
template <class T>
T* OpenScreen(engine::Engine& engine) {
  for (T* screen : engine.FindObjectsOfType<T>(true))
    if (screen->IsShow()) return screen;
  return nullptr;
}

Json WheelState(engine::Engine& engine) {
  LuckyWheel* wheel = OpenScreen<LuckyWheel>(engine);
  if (!wheel) return Json();
  Json slots = Json::array();
  const DataLuckyWheel& data = wheel->Data();
  for (size_t i = 0; i < data.ListDataRewrds.size(); ++i) {
    const DataRewardLuckyWheel& slot = data.ListDataRewrds[i];
    // The data list sets the number of slots. A slot without a matching display is still listed,
    // with shownAmount null and coinIcon false.
    const RewardLuckyWheel* display =
        i < wheel->listItemRewards.size() ? wheel->listItemRewards[i].get() : nullptr;
    slots.push_back({{"type", ToString(slot.Type)},
                     {"id", slot.IdType},
                     {"shownAmount",
                      display && display->HasShownAmount() ? Json(display->ShownAmount()) : Json()},
                     {"coinIcon", display && display->ShowsCoin()}});
  }
  const engine::Text* clock = wheel->txtClockFreeSpin.get();
  // A negative slotWheel means no slot and is reported as null, so that slot 0 stays distinct from
  // it. The clock text is null while the clock is hidden, even if the label still holds text.
  return {{"rotating", wheel->isRotating},
          {"slot", wheel->slotWheel >= 0 ? Json(wheel->slotWheel) : Json()},
          {"angle", wheel->WheelAngle()},
          {"freeSpin", wheel->btnFreeSpin && wheel->btnFreeSpin->IsInteractable()},
          {"clock", wheel->IsClockShown() && clock ? Json(clock->text()) : Json()},
          {"slots", slots}};
}

Json RewardsState(engine::Engine& engine) {
  PlayerDataManager* store = PlayerDataManager::Instance();
  // These two are filled in whether or not a popup is open; without a data store both are null.
  Json rewards = {{"index", store ? Json(store->GetCurrentIndexRewardEndGame()) : Json()},
                  {"count", store ? Json(store->GetProcessReceiveRewardEndGame()) : Json()}};
  PopupRewardEndGame* popup = OpenScreen<PopupRewardEndGame>(engine);
  // Any popup type other than END_GAME is reported as LUCKY_WHEEL, so a new type needs its own
  // case here.
  rewards["popup"] = !popup                                        ? Json()
                     : popup->Type() == TypeDialogReward::END_GAME ? Json("END_GAME")
                                                                   : Json("LUCKY_WHEEL");
  PopupChestKey* chest = OpenScreen<PopupChestKey>(engine);
  if (!chest) {
    rewards["chest"] = Json();
    return rewards;
  }
  Json chests = Json::array();
  for (const auto& ref : chest->listChest) {
    const ItemChest* c = ref.get();
    if (!c) continue;
    // Coins() is tested before it is dereferenced; a chest without a coin amount reports null,
    // which differs from an amount of 0.
    chests.push_back({{"opened", c->IsOpened()},
                      {"coins", c->Coins() ? Json(*c->Coins()) : Json()},
                      {"prize", c->HoldsPrize()}});
  }
  rewards["chest"] = {{"keys", store ? store->GetKey() : 0},
                      {"videos", chest->NumberWatchVideo},
                      {"prizeOpened", chest->IsOpenPrize},
                      {"chests", chests}};
  return rewards;
}

}  // namespace

void AddWheelCommands(Driver& driver, GameHost& host) {
  auto movable = std::make_unique<engine::MovableClock>(std::make_unique<SteppedClock>());
  // The raw pointer has to be taken before the move below empties the unique_ptr. The "clock"
  // command uses it later, so the installed clock must not be replaced while that command can
  // still run.
  engine::MovableClock* clock = movable.get();
  host.engine().System<engine::LocalClock>().Set(std::move(movable));

  driver.AddStateContributor(
      [&host](Json& state) {
        state["wheel"] = WheelState(host.engine());
        state["rewards"] = RewardsState(host.engine());
      },
      {"wheel", "rewards"});

  driver.AddCommand("clock", [clock](const Json& r) {
    if (r.contains("advance")) {
      const double seconds = Driver::NumberField(r, "advance");
      // Thrown before the clock is touched, so a refused request leaves the time as it was. An
      // advance of 0 is accepted.
      if (seconds < 0.0) throw DriverError("\"advance\" must not be negative");
      clock->Advance(seconds);
    }
    // Read after any advance, so the answer already includes the shift.
    return Json{{"now", Helper::FormatDateTime(clock->Now())}};
  });
}
