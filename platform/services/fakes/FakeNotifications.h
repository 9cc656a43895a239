#pragma once

#include <map>
#include <vector>

#include "platform/services/INotificationService.h"

namespace engine {

// Keeps notifications in memory. They stay scheduled until the test delivers them.
class FakeNotifications : public INotificationService {
 public:
  std::vector<NotificationChannel> channels;
  int cancelAllCalls = 0;

  // Scheduled → Delivered, for one id or for every notification due by `now`.
  void Deliver(int id);
  void DeliverDue(std::chrono::system_clock::time_point now);
  // Every notification still known (scheduled or delivered), by id.
  std::vector<ScheduledNotification> All() const;

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const Notification& notification, const std::string& channelId) override;
  NotificationStatus Status(int id) const override;
  void Update(int id, const Notification& notification, const std::string& channelId) override;
  void Cancel(int id) override { entries_.erase(id); }
  void CancelAll() override;
  std::vector<ScheduledNotification> Scheduled() const override;

 private:
  struct Entry {
    ScheduledNotification scheduled;
    NotificationStatus status = NotificationStatus::Scheduled;
  };
  std::map<int, Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine
