/*
 * Keeps notifications in a map ordered by id. Schedule adds an entry as Scheduled, delivery marks
 * it Delivered but keeps it, and cancelling erases it, after which its status is Unknown.
 */
#include "platform/services/fakes/FakeNotifications.h"

#include <algorithm>

namespace engine {

void FakeNotifications::Deliver(int id) {
  if (auto it = entries_.find(id); it != entries_.end())
    it->second.status = NotificationStatus::Delivered;
}

void FakeNotifications::DeliverDue(std::chrono::system_clock::time_point now) {
  for (auto& [id, e] : entries_)
    if (e.status == NotificationStatus::Scheduled && e.scheduled.notification.fireTime <= now)
      e.status = NotificationStatus::Delivered;
}

std::vector<ScheduledNotification> FakeNotifications::All() const {
  std::vector<ScheduledNotification> out;
  for (const auto& [id, e] : entries_) out.push_back(e.scheduled);
  return out;
}

void FakeNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  // Registering a known id again replaces that channel in place, so ids stay unique here.
  if (auto it = std::find_if(channels.begin(), channels.end(), same); it != channels.end())
    *it = channel;
  else
    channels.push_back(channel);
}

int FakeNotifications::Schedule(const Notification& notification, const std::string& channelId) {
  // Ids start at 1 and are not reused, even after CancelAll, so an old id cannot reach a later
  // notification.
  int id = nextId_++;
  entries_[id] = {{id, channelId, notification}, NotificationStatus::Scheduled};
  return id;
}

NotificationStatus FakeNotifications::Status(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? NotificationStatus::Unknown : it->second.status;
}

void FakeNotifications::Update(int id, const Notification& notification,
                               const std::string& channelId) {
  auto it = entries_.find(id);
  // Only a notification still waiting can change; a delivered or unknown id is ignored.
  if (it == entries_.end() || it->second.status != NotificationStatus::Scheduled) return;
  it->second.scheduled.notification = notification;
  it->second.scheduled.channelId = channelId;
}

void FakeNotifications::CancelAll() {
  ++cancelAllCalls;
  entries_.clear();
}

std::vector<ScheduledNotification> FakeNotifications::Scheduled() const {
  std::vector<ScheduledNotification> out;
  for (const auto& [id, e] : entries_)
    if (e.status == NotificationStatus::Scheduled) out.push_back(e.scheduled);
  // Entries arrive in id order and the stable sort keeps it for equal times: ids 1, 2, 3 due at
  // 9:00, 8:00, 9:00 come out as 2, 1, 3.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  return out;
}

}  // namespace engine
