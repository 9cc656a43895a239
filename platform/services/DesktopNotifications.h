#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/INotificationService.h"

namespace engine {

class INotificationPresenter;
class IReminderTimer;

// Local notifications on the desktop. The schedule (channels, notifications, the next id)
// lives in a JSON file of the data folder, rewritten whole on every change (temporary file,
// fsync, rename), so it survives restarts and crashes. While the game runs, Poll shows what
// has fallen due through the presenter (libnotify) and marks it delivered; each scheduled
// notification is also handed to the reminder timer, when there is one, so that it shows
// while the game is closed. A reminder whose timer fired while the game was closed reads as
// delivered at the next start, without being shown twice. Delivered entries are kept a week
// for Status.
class DesktopNotifications : public INotificationService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // An empty `file` keeps the schedule in memory. `timer` may be null.
  DesktopNotifications(std::filesystem::path file,
                       std::unique_ptr<INotificationPresenter> presenter,
                       std::unique_ptr<IReminderTimer> timer, Clock clock = nullptr);
  ~DesktopNotifications() override;

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const Notification& notification, const std::string& channelId) override;
  NotificationStatus Status(int id) const override;
  void Update(int id, const Notification& notification, const std::string& channelId) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Scheduled() const override;

  // Shows what is due; returns how many were shown or marked delivered.
  int Poll();

  struct Entry {
    ScheduledNotification scheduled;
    NotificationStatus status = NotificationStatus::Scheduled;
    bool timerArmed = false;
  };
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // Every notification kept, scheduled and delivered, by id.
  std::vector<Entry> All() const { return entries_; }

 private:
  void LoadFile();
  void Save() const;
  Entry* Find(int id);
  const Entry* Find(int id) const;
  void Arm(Entry& e);

  std::filesystem::path file_;
  std::unique_ptr<INotificationPresenter> presenter_;
  std::unique_ptr<IReminderTimer> timer_;
  Clock clock_;
  std::vector<NotificationChannel> channels_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine
