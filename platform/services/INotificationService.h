#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 3 is the default importance
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::chrono::system_clock::time_point fireTime{};
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

const char* ToString(NotificationStatus status);

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  Notification notification;
};

// Local reminders: channels, then notifications on a channel that fire at a given time.
class INotificationService {
 public:
  virtual ~INotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the new notification's id (never 0).
  virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
  virtual NotificationStatus Status(int id) const = 0;
  // Replaces a scheduled notification's content and time.
  virtual void Update(int id, const Notification& notification, const std::string& channelId) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  // The notifications still to fire, soonest first.
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace engine
