/*
 * Shows a test which apps the cross-promotion panel offers and which notifications are known to
 * the service. The panel goes into the state, built slot by slot from the first panel in view; the
 * notifications are a command of their own. How much can be told about notifications depends on
 * the concrete service, but the entries have the same shape for each.
 */
#include "app/PromoDriver.h"

#include "app/Driver.h"
#include "app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeNotifications.h"
#include "platform/ui/Text.h"
#include "services/AppInfoItem.h"
#include "services/MoreGamePanel.h"

using Json = Driver::Json;

namespace {

// Two separate questions: shown needs the slot and its gAds object active with all their parents,
// while assigned needs only a config and the slot's own active flag. A slot can thus name its app
// while shown is false. The config is an optional and is read only when assigned, as reading an
// empty one is undefined.
Json SlotJson(const AppInfoItem* slot) {
  const bool shown =
      slot->gameObject()->activeInHierarchy() && slot->gAds && slot->gAds->activeInHierarchy();
  const bool assigned = slot->config.has_value() && slot->gameObject()->activeSelf();
  return Json{{"shown", shown},
              {"package", assigned ? Json(slot->config->PackageName) : Json()},
              {"name", assigned ? Json(slot->config->Name) : Json()},
              {"type", assigned ? Json(ToString(slot->config->Type)) : Json()},
              {"state", ToString(slot->nowState)}};
}

Json PromoJson(engine::Engine& engine) {
  // The first active panel ends the search. Empty entries are skipped, so a slot's index in the
  // answer can differ from its index in listGames; a panel with none gives an empty array, not
  // null.
  for (MoreGamePanel* panel : engine.FindObjectsOfType<MoreGamePanel>()) {
    if (!panel->gameObject()->activeInHierarchy()) continue;
    Json slots = Json::array();
    for (const auto& slot : panel->listGames)
      if (slot) slots.push_back(SlotJson(slot.get()));
    return Json{{"slots", slots}};
  }
  return nullptr;
}

// The cast cuts off fractions: 12.9 seconds after the epoch gives 12.
int64_t Seconds(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The status travels as the enum's number, so renumbering the enum changes what readers of the
// answer see.
Json NotificationJson(const engine::ScheduledNotification& s, engine::NotificationStatus status) {
  return Json{{"id", s.id},
              {"channel", s.channelId},
              {"title", s.notification.title},
              {"text", s.notification.text},
              {"fireTime", Seconds(s.notification.fireTime)},
              {"status", static_cast<int>(status)}};
}

Json ChannelJson(const engine::NotificationChannel& c) {
  return Json{
      {"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
}

// The desktop service hands over a status with each entry and the fake is asked for it by id. Any
// other service is read through the interface's Scheduled() alone, so each of its entries is
// reported as scheduled and the channels stay empty.
Json NotificationsJson(engine::INotificationService& service) {
  Json channels = Json::array();
  Json notifications = Json::array();
  if (auto* desktop = dynamic_cast<engine::DesktopNotifications*>(&service)) {
    for (const auto& c : desktop->channels()) channels.push_back(ChannelJson(c));
    for (const auto& e : desktop->All())
      notifications.push_back(NotificationJson(e.scheduled, e.status));
  } else if (auto* fake = dynamic_cast<engine::FakeNotifications*>(&service)) {
    for (const auto& c : fake->channels) channels.push_back(ChannelJson(c));
    for (const auto& s : fake->All())
      notifications.push_back(NotificationJson(s, fake->Status(s.id)));
  } else {
    for (const auto& s : service.Scheduled())
      notifications.push_back(NotificationJson(s, engine::NotificationStatus::Scheduled));
  }
  return Json{{"channels", channels}, {"notifications", notifications}};
}

}  // namespace

void AddPromoCommands(Driver& driver, GameHost& host) {
  // Both lambdas hold the host by reference, so it must outlive the driver's use of them.
  driver.AddStateContributor([&host](Json& state) { state["promo"] = PromoJson(host.engine()); },
                             {"promo"});
  driver.AddCommand("notifications", [&host](const Json&) {
    return NotificationsJson(host.engine().System<engine::Services>().notifications());
  });
}
