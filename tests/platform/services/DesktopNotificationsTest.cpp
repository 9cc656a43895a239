/*
 * Runs DesktopNotifications against a temporary file, a clock the test sets by hand, and a
 * presenter and timer that only log their calls. The logs are shared pointers held by Desktop, so
 * they survive when Start destroys the service and builds a new one on the same file, which is how
 * a restart is played. The last two tests leave the service out: one compares the command lines
 * SystemdReminderTimer builds without running them, the other calls the real LibnotifyPresenter.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/DesktopNotifications.h"
#include "platform/services/INotificationPresenter.h"
#include "platform/services/IReminderTimer.h"
#include "platform/services/LibnotifyPresenter.h"
#include "platform/services/SystemdReminderTimer.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using engine::NotificationStatus;
using Clock = std::chrono::system_clock;

namespace {

struct Shown {
  std::vector<std::string> titles;
};

struct TestPresenter : engine::INotificationPresenter {
  std::shared_ptr<Shown> shown;
  explicit TestPresenter(std::shared_ptr<Shown> s) : shown(std::move(s)) {}
  bool Show(const std::string& title, const std::string&, const std::string&,
            std::string&) override {
    shown->titles.push_back(title);
    return true;
  }
};

struct TimerLog {
  std::vector<std::string> calls;
};

// Logs the id and title but neither the time nor the text, so tests can compare the order of
// calls, not when a reminder is due.
struct TestTimer : engine::IReminderTimer {
  std::shared_ptr<TimerLog> log;
  explicit TestTimer(std::shared_ptr<TimerLog> l) : log(std::move(l)) {}
  bool Arm(int id, Clock::time_point, const std::string& title, const std::string&) override {
    log->calls.push_back("arm " + std::to_string(id) + " " + title);
    return true;
  }
  void Disarm(int id) override { log->calls.push_back("disarm " + std::to_string(id)); }
};

struct Folder {
  fs::path path;
  Folder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string; each test gets a
    // folder of its own.
    std::string t = (fs::temp_directory_path() / "quorra-notify-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~Folder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    fs::remove_all(path, ec);
  }
};

engine::Notification Note(const std::string& title, Clock::time_point at) {
  engine::Notification n;
  n.title = title;
  n.text = "text of " + title;
  n.fireTime = at;
  return n;
}

// The service's clock reads now through the captured this, so a Desktop must not be moved while
// its service lives. A test advances time by changing now.
struct Desktop {
  std::shared_ptr<Shown> shown = std::make_shared<Shown>();
  std::shared_ptr<TimerLog> timer = std::make_shared<TimerLog>();
  Clock::time_point now = Clock::time_point(std::chrono::seconds(1'800'000'000));
  std::unique_ptr<engine::DesktopNotifications> service;
  fs::path file;

  explicit Desktop(fs::path f, bool withTimer = false) : file(std::move(f)) { Start(withTimer); }
  void Start(bool withTimer) {
    // Destroys the old service before the new one is built and reads the file; assignment alone
    // would have both alive at once.
    service.reset();
    service = std::make_unique<engine::DesktopNotifications>(
        file, std::make_unique<TestPresenter>(shown),
        withTimer ? std::make_unique<TestTimer>(timer) : nullptr, [this] { return now; });
  }
};

}  // namespace

TEST(DesktopNotifications, TheScheduleSurvivesARestartAndDueRemindersShowOnce) {
  Folder dir;
  Desktop d(dir.path / "notifications.json");
  d.service->RegisterChannel({"channel_open_app", "Open App Channel", "Open App notifications"});
  const int a = d.service->Schedule(Note("a", d.now + 24h), "channel_open_app");
  const int b = d.service->Schedule(Note("b", d.now + 25h), "channel_open_app");
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(d.service->Status(0), NotificationStatus::Unknown);

  d.Start(false);  // a new launch reads the file
  EXPECT_EQ(d.service->Status(a), NotificationStatus::Scheduled);
  ASSERT_EQ(d.service->channels().size(), 1u);
  EXPECT_EQ(d.service->channels()[0].name, "Open App Channel");
  // Ids go on from the last one, so a new launch never reuses one.
  const int c = d.service->Schedule(Note("c", d.now + 48h), "channel_open_app");
  EXPECT_GT(c, b);

  // The clock lands exactly on a's fire time, which already counts as due; b, an hour later, stays
  // scheduled.
  d.now += 24h;
  EXPECT_EQ(d.service->Poll(), 1);
  EXPECT_EQ(d.shown->titles, std::vector<std::string>{"a"});
  EXPECT_EQ(d.service->Status(a), NotificationStatus::Delivered);
  EXPECT_EQ(d.service->Poll(), 0);
  d.Start(false);
  EXPECT_EQ(d.service->Status(a), NotificationStatus::Delivered);
  EXPECT_EQ(d.service->Poll(), 0);

  // Update changes only what is still scheduled; cancel forgets.
  d.service->Update(b, Note("b2", d.now + 10h), "channel_open_app");
  EXPECT_EQ(d.service->Scheduled()[0].notification.title, "b2");
  d.service->Update(a, Note("a2", d.now + 10h), "channel_open_app");
  EXPECT_EQ(d.service->Status(a), NotificationStatus::Delivered);
  d.service->Cancel(a);
  EXPECT_EQ(d.service->Status(a), NotificationStatus::Unknown);
}

TEST(DesktopNotifications, RemindersAreHandedToTheTimerWhichUpdateAndCancelReplaceAndStop) {
  Folder dir;
  Desktop d(dir.path / "notifications.json", /*withTimer=*/true);
  const int a = d.service->Schedule(Note("a", d.now + 24h), "channel_open_app");
  d.service->Update(a, Note("a2", d.now + 25h), "channel_open_app");
  const int b = d.service->Schedule(Note("b", d.now + 1h), "channel_open_app");
  d.service->Cancel(a);
  const std::string sa = std::to_string(a), sb = std::to_string(b);
  // An update stops the old timer before arming the new one under the same id; a cancel only stops
  // it.
  EXPECT_EQ(d.timer->calls,
            (std::vector<std::string>{"arm " + sa + " a", "disarm " + sa, "arm " + sa + " a2",
                                      "arm " + sb + " b", "disarm " + sa}));

  // The timer showed b while the game was closed: the next launch does not show it again.
  d.now += 2h;
  // b was due at start + 1h and the clock is at start + 2h. With a timer present, a reminder
  // already past at launch counts as delivered.
  d.Start(true);
  EXPECT_EQ(d.service->Status(b), NotificationStatus::Delivered);
  EXPECT_EQ(d.service->Poll(), 0);
  EXPECT_TRUE(d.shown->titles.empty());
}

TEST(DesktopNotifications, AnUnreadableScheduleIsKeptAsideAndANewOneStarts) {
  Folder dir;
  const fs::path file = dir.path / "notifications.json";
  // One text is not JSON, one has a nextId of the wrong type, and one has a notification with
  // nothing but an id.
  for (const char* broken :
       {"{not json", R"({"nextId": "x"})", R"({"nextId": 3, "notifications": [{"id": 1}]})"}) {
    SCOPED_TRACE(broken);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service reads it. Each pass replaces the file left by the last.
    std::ofstream(file) << broken;
    Desktop d(file);
    EXPECT_TRUE(d.service->Scheduled().empty());
    std::ifstream aside(file.string() + ".broken");
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, broken);
    // Channel "c" was never registered, yet scheduling still returns an id.
    EXPECT_GT(d.service->Schedule(Note("a", d.now + 1h), "c"), 0);
    // A second service reads the file while d is still alive, so Schedule must have saved at once
    // and not on destruction.
    EXPECT_EQ(Desktop(file).service->Scheduled().size(), 1u);
  }
}

TEST(SystemdReminderTimer, PassesTheTextsAsTheirOwnArgumentsWithNoShell) {
  engine::SystemdReminderTimer timer({"/opt/quorra", "--show-notification"}, "quorra-reminder-1");
  const Clock::time_point at = Clock::time_point(std::chrono::seconds(1'800'000'000));
  const std::string hostile = "$(rm -rf ~); `x` 'q' \"d\"";
  // The unit name is the prefix plus the id, and 1,800,000,000 seconds after the epoch is 08:00
  // UTC on 15 January 2027. The "--" ends systemd-run's own options; after it come the command,
  // the title and the text, each unchanged as one argument.
  EXPECT_EQ(
      timer.ArmArgv(7, at, "Spin!", hostile),
      (std::vector<std::string>{"systemd-run", "--user", "--unit=quorra-reminder-1-7",
                                "--on-calendar=2027-01-15 08:00:00 UTC",
                                "--timer-property=AccuracySec=1s", "--collect", "--quiet", "--",
                                "/opt/quorra", "--show-notification", "Spin!", hostile}));
  EXPECT_EQ(timer.DisarmArgv(7),
            (std::vector<std::string>{"systemctl", "--user", "stop", "quorra-reminder-1-7.timer"}));
}

TEST(LibnotifyPresenter, ShowsOrSaysWhyWithoutADaemon) {
  if (!getenv("DBUS_SESSION_BUS_ADDRESS"))
    GTEST_SKIP() << "no session bus: the desktop notification path cannot be reached here";
  std::string error;
  engine::LibnotifyPresenter presenter("quorra-test");
  const bool shown = presenter.Show("quorra test", "a test notification", "", error);
  // A session bus may exist with no notification daemon on it, so a failure passes as long as it
  // gives a reason.
  EXPECT_TRUE(shown || !error.empty());
}
