#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/INotificationService.h"
#include "services/DataNotification.h"
#include "util/Singleton.h"

// Schedules a reminder a day after each launch. Single instance of the persistent scene; the
// texts come from the notification data, the delivery from the platform's local-notification
// service. The identifiers are not stored: every launch starts from 0, so each launch
// schedules a fresh reminder and leaves the earlier ones as they are.
class NotificationManager : public Singleton<NotificationManager> {
 public:
  static constexpr const char* CHANNEL_LUCKY = "channel_lucky";
  static constexpr const char* CHANNEL_OPEN_APP = "channel_open_app";

  int identifierSpin = 0;
  int identifierOpenApp = 0;
  engine::NotificationChannel luckyChanel;
  engine::NotificationChannel openAppChanel;
  // Set in the scene; when unset at start, the shipped data/notifications.json is read.
  std::shared_ptr<const DataNotification> data;
  // Local now; tests set it.
  std::function<std::chrono::system_clock::time_point()> now = [] {
    return std::chrono::system_clock::now();
  };

  void Start() override;
  void InitNotiChanel();
  void SendNotiOpenApp();
  void SendNotiLuckyWheel();

 private:
  void Send(int& id, const std::string& channel);
};
