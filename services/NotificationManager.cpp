/*
 * Start reads the reminder texts if the scene gave none, registers both channels and sends the
 * open-app reminder. Both public send methods go through Send, which builds a notification from
 * random texts and lets the status of the stored identifier decide what to do with it.
 */
#include "services/NotificationManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"

namespace {

engine::INotificationService& Service() {
  return engine::Engine::Current().System<engine::Services>().notifications();
}

engine::NotificationChannel Channel(const char* id, const char* name, const char* description) {
  engine::NotificationChannel c;
  c.id = id;
  c.name = name;
  c.description = description;
  c.importance = 3;
  return c;
}

}  // namespace

void NotificationManager::Start() {
  // A failed load leaves data null; the channels are still registered, and Send then returns with
  // a warning.
  if (!data) {
    std::string error;
    if (auto loaded = DataNotification::Load(DataNotification::DefaultFile(), &error))
      data = std::make_shared<const DataNotification>(std::move(*loaded));
    else
      engine::Debug::LogWarning(error + " (no reminder is scheduled)");
  }
  InitNotiChanel();
  SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
  luckyChanel = Channel(CHANNEL_LUCKY, "Spin Channel", "Spin notifications");
  openAppChanel = Channel(CHANNEL_OPEN_APP, "Open App Channel", "Open App notifications");
  Service().RegisterChannel(luckyChanel);
  Service().RegisterChannel(openAppChanel);
}

void NotificationManager::SendNotiOpenApp() { Send(identifierOpenApp, CHANNEL_OPEN_APP); }

void NotificationManager::SendNotiLuckyWheel() { Send(identifierSpin, CHANNEL_LUCKY); }

// The identifier is taken by reference because Schedule's result is written back, so a later call
// in the same run finds the reminder it made.
void NotificationManager::Send(int& id, const std::string& channel) {
  // Both reminders draw their texts from the Spin entry.
  const DataNoti* texts = nullptr;
  if (data)
    if (auto it = data->DictDataNoti.find(TypeNoti::Spin); it != data->DictDataNoti.end())
      texts = &it->second;
  // Both lists must hold a text, since the draws below index into them.
  if (!texts || texts->ListTitles.empty() || texts->ListContents.empty()) {
    engine::Debug::LogWarning("NotificationManager: no Spin texts to send a reminder with");
    return;
  }
  engine::Notification n;
  n.title = texts->ListTitles[engine::Random::Range(0, static_cast<int>(texts->ListTitles.size()))];
  n.text =
      texts->ListContents[engine::Random::Range(0, static_cast<int>(texts->ListContents.size()))];
  n.smallIcon = "icon_small";
  n.largeIcon = "icon_large";
  // Counted from this call, so updating a reminder still scheduled moves it to 24 hours from now.
  n.fireTime = now() + std::chrono::hours(24);

  engine::INotificationService& service = Service();
  switch (service.Status(id)) {
    case engine::NotificationStatus::Scheduled:
      service.Update(id, n, channel);
      break;
    case engine::NotificationStatus::Delivered:
      service.Cancel(id);
      break;
    case engine::NotificationStatus::Unknown:
      id = service.Schedule(n, channel);
      break;
    default:
      break;
  }
}
