/*
 * Keeps channels and dated notifications in memory, mirrors them to a JSON file after changes, and
 * moves each notification from Scheduled to Delivered. Two routes can show one: a timer outside
 * the game, set through Arm, and Poll, which uses the presenter while the game runs. The
 * timerArmed flag, saved with each entry, tells them apart. At start, an overdue armed entry
 * counts as shown by its timer, while an overdue unarmed one waits for the first Poll. Poll has to
 * be called repeatedly, as nothing here wakes by itself. An empty path turns storage off.
 */
#include "platform/services/DesktopNotifications.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/INotificationPresenter.h"
#include "platform/services/IReminderTimer.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using std::chrono::system_clock;

// How long a delivered entry still answers Status. Old ones are removed only at construction, so a
// long session may hold them longer.
constexpr auto kKeepDelivered = std::chrono::hours(24 * 7);

// Fractions of a second are dropped, so a time reloaded from the file can be up to a second
// earlier than the one scheduled.
int64_t ToSeconds(system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
system_clock::time_point FromSeconds(int64_t s) {
  return system_clock::time_point(std::chrono::seconds(s));
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path file,
                                           std::unique_ptr<INotificationPresenter> presenter,
                                           std::unique_ptr<IReminderTimer> timer, Clock clock)
    : file_(std::move(file)),
      presenter_(std::move(presenter)),
      timer_(std::move(timer)),
      clock_(clock ? std::move(clock) : Clock([] { return system_clock::now(); })) {
  // Loading comes first because the steps below work on the restored entries. An empty `clock` has
  // been replaced by the system clock by now.
  LoadFile();
  // Reminders whose timer fired while the game was closed have been shown already.
  bool changed = false;
  const auto now = clock_();
  for (Entry& e : entries_)
    if (e.status == NotificationStatus::Scheduled && e.timerArmed &&
        e.scheduled.notification.fireTime <= now) {
      // An overdue entry without an armed timer is left Scheduled on purpose: nobody has shown it,
      // and Poll will.
      e.status = NotificationStatus::Delivered;
      changed = true;
    }
  const size_t before = entries_.size();
  // Age counts from the fire time, not from when it was shown: one due eight days ago is dropped,
  // one due six days ago stays. Undelivered entries are kept however old they are.
  std::erase_if(entries_, [&](const Entry& e) {
    return e.status == NotificationStatus::Delivered &&
           e.scheduled.notification.fireTime + kKeepDelivered < now;
  });
  // A start that changes nothing leaves the file untouched.
  if (changed || before != entries_.size()) Save();
}

// Defined here, where the presenter and timer types are complete, as their unique_ptr members need
// for deletion.
DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::LoadFile() {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // first run
  std::stringstream text;
  text << in.rdbuf();
  try {
    Json doc = Json::parse(text.str());
    // `at` throws when a required field is absent, which sends the whole file to the handler
    // below; `value` fills in a default for optional ones.
    nextId_ = std::max(1, doc.at("nextId").get<int>());
    for (const Json& c : doc.value("channels", Json::array())) {
      NotificationChannel ch;
      ch.id = c.at("id").get<std::string>();
      ch.name = c.value("name", "");
      ch.description = c.value("description", "");
      ch.importance = c.value("importance", 3);
      channels_.push_back(ch);
    }
    for (const Json& n : doc.value("notifications", Json::array())) {
      Entry e;
      e.scheduled.id = n.at("id").get<int>();
      e.scheduled.channelId = n.at("channel").get<std::string>();
      e.scheduled.notification.title = n.at("title").get<std::string>();
      e.scheduled.notification.text = n.at("text").get<std::string>();
      e.scheduled.notification.smallIcon = n.value("smallIcon", "");
      e.scheduled.notification.largeIcon = n.value("largeIcon", "");
      e.scheduled.notification.fireTime = FromSeconds(n.at("fireTime").get<int64_t>());
      const int status = n.at("status").get<int>();
      // 2 is read as Delivered and any other number as Scheduled. Save writes the enum's own
      // number, so renumbering the enum would change the meaning of existing files.
      e.status = status == 2 ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
      e.timerArmed = n.value("timer", false);
      // Keeps new ids clear of loaded ones even if the stored counter lags: with nextId 5 and an
      // entry 7, the next id is 8.
      nextId_ = std::max(nextId_, e.scheduled.id + 1);
      entries_.push_back(std::move(e));
    }
  } catch (const Json::exception& e) {
    // Kept aside for the player or a developer; the schedule starts over.
    std::filesystem::path aside = file_;
    aside += ".broken";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    Debug::LogError(file_.string() + ": unreadable notification schedule (" + e.what() +
                    "); kept as " + aside.string() + ", starting a new one");
    // The exception may come after some records were already appended, so the partial lists are
    // thrown away.
    channels_.clear();
    entries_.clear();
    nextId_ = 1;
  }
}

void DesktopNotifications::Save() const {
  if (file_.empty()) return;
  Json doc = {{"nextId", nextId_}, {"channels", Json::array()}, {"notifications", Json::array()}};
  for (const NotificationChannel& c : channels_)
    doc["channels"].push_back({{"id", c.id},
                               {"name", c.name},
                               {"description", c.description},
                               {"importance", c.importance}});
  for (const Entry& e : entries_) {
    const Notification& n = e.scheduled.notification;
    doc["notifications"].push_back({{"id", e.scheduled.id},
                                    {"channel", e.scheduled.channelId},
                                    {"title", n.title},
                                    {"text", n.text},
                                    {"smallIcon", n.smallIcon},
                                    {"largeIcon", n.largeIcon},
                                    {"fireTime", ToSeconds(n.fireTime)},
                                    {"status", static_cast<int>(e.status)},
                                    {"timer", e.timerArmed}});
  }
  const std::string text = doc.dump(2) + "\n";
  std::filesystem::path temp = file_;
  // Written beside the target, so the rename stays within one directory and replaces the old
  // schedule in a single step.
  temp += ".part";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A short write counts as failure. The fsync comes before the rename so that the real name is
  // not moved onto data that has yet to reach the disk.
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, file_, ec);
  // On failure the previous schedule stays in place and only the temporary file is removed. The
  // lists in memory keep the change, and the next Save writes them in full.
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    Debug::LogError(file_.string() + ": the notification schedule could not be written");
  }
}

// Linear search; null when the id is not listed. Do not hold the pointer across an insertion into
// or removal from entries_.
DesktopNotifications::Entry* DesktopNotifications::Find(int id) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [id](const Entry& e) { return e.scheduled.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}

const DesktopNotifications::Entry* DesktopNotifications::Find(int id) const {
  // The cast avoids a second copy of the search, which modifies nothing itself.
  return const_cast<DesktopNotifications*>(this)->Find(id);
}

// Records whether the timer took the reminder. With no timer, or when it declines, the flag is
// false and showing the notification is left to Poll.
void DesktopNotifications::Arm(Entry& e) {
  e.timerArmed =
      timer_ && timer_->Arm(e.scheduled.id, e.scheduled.notification.fireTime,
                            e.scheduled.notification.title, e.scheduled.notification.text);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  // Registering a known id replaces its name, description and importance in place, so repeating
  // the call at each start adds no duplicates.
  if (it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
  Save();
}

int DesktopNotifications::Schedule(const Notification& notification, const std::string& channelId) {
  Entry e;
  e.scheduled = {nextId_++, channelId, notification};
  // Armed before the Save below, so the file carries the flag that the next start relies on.
  Arm(e);
  entries_.push_back(std::move(e));
  Save();
  return entries_.back().scheduled.id;
}

NotificationStatus DesktopNotifications::Status(int id) const {
  const Entry* e = Find(id);
  // Unknown covers ids never issued as well as those cancelled or dropped after their week.
  return e ? e->status : NotificationStatus::Unknown;
}

void DesktopNotifications::Update(int id, const Notification& notification,
                                  const std::string& channelId) {
  Entry* e = Find(id);
  // A delivered notification cannot be revived through its old id; the call does nothing.
  if (!e || e->status != NotificationStatus::Scheduled) return;
  // The old timer goes before the entry is overwritten, since Arm sets a new one under the same
  // id.
  if (e->timerArmed) timer_->Disarm(id);
  e->scheduled.notification = notification;
  e->scheduled.channelId = channelId;
  Arm(*e);
  Save();
}

void DesktopNotifications::Cancel(int id) {
  Entry* e = Find(id);
  if (!e) return;
  // Delivered entries can be cancelled too, but they have no pending timer to take back.
  if (e->timerArmed && e->status == NotificationStatus::Scheduled) timer_->Disarm(id);
  std::erase_if(entries_, [id](const Entry& x) { return x.scheduled.id == id; });
  Save();
}

void DesktopNotifications::CancelAll() {
  for (const Entry& e : entries_)
    if (e.timerArmed && e.status == NotificationStatus::Scheduled) timer_->Disarm(e.scheduled.id);
  // Channels and nextId_ survive, so ids handed out earlier are not issued again.
  entries_.clear();
  Save();
}

std::vector<ScheduledNotification> DesktopNotifications::Scheduled() const {
  std::vector<ScheduledNotification> out;
  for (const Entry& e : entries_)
    if (e.status == NotificationStatus::Scheduled) out.push_back(e.scheduled);
  // Stable, so notifications due at the same moment keep the order they have in entries_.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  return out;
}

int DesktopNotifications::Poll() {
  // Read once, so every entry is judged against the same moment. One due exactly now is shown.
  const auto now = clock_();
  int delivered = 0;
  for (Entry& e : entries_) {
    if (e.status != NotificationStatus::Scheduled || e.scheduled.notification.fireTime > now)
      continue;
    // The game shows it itself; the desktop's timer must not show it a second time.
    if (e.timerArmed) timer_->Disarm(e.scheduled.id);
    // Cleared so that the saved entry no longer claims a pending timer.
    e.timerArmed = false;
    std::string error;
    const Notification& n = e.scheduled.notification;
    // A failed showing is only logged: the entry still becomes Delivered and is not tried again.
    // Without a presenter it is marked delivered silently.
    if (presenter_ && !presenter_->Show(n.title, n.text, n.largeIcon, error))
      Debug::LogWarning("notification " + std::to_string(e.scheduled.id) +
                        " could not be shown: " + error);
    e.status = NotificationStatus::Delivered;
    ++delivered;
  }
  // One write covers the whole batch, and a poll that finds nothing due costs no disk access.
  if (delivered > 0) Save();
  return delivered;
}

}  // namespace engine
