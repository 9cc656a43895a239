/*
 * Checks which reminders NotificationManager leaves on a notification service, and with what
 * texts, channels and times. Launch stands for one start of the app: it puts a forwarder to a kept
 * fake into a fresh engine, gives the manager its texts and a fixed clock, and steps one frame, in
 * which the open-app reminder is scheduled. Tests then inspect the fake, launch again on it, or
 * call the send methods directly to see a held reminder updated or cancelled.
 */
#include <chrono>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeNotifications.h"
#include "services/DataNotification.h"
#include "services/NotificationManager.h"

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

namespace {

std::shared_ptr<const DataNotification> Texts(const char* json) {
  auto data = DataNotification::Parse(json, "test.json");
  EXPECT_TRUE(data);
  return std::make_shared<const DataNotification>(*data);
}

// The Spin lists differ in length and share no text with Open_App, so a test can tell which entry
// and which list a reminder was drawn from.
constexpr const char* kSpinTexts = R"({"DictDataNoti": {
  "Spin": {"ListTitles": ["T1", "T2"], "ListContents": ["C1", "C2", "C3"]},
  "Open_App": {"ListTitles": ["Open title"], "ListContents": ["Open text"]}}})";

// One launch: a fresh engine (identifiers back at 0) on a notification service that outlives
// it, as the desktop's does.
struct Launch {
  engine::Engine engine;
  NotificationManager* manager;
  // The first launch creates the fake in keep and later ones reuse it. The caller must declare
  // keep before the Launch, so that it is destroyed after the engine that forwards to it.
  Launch(engine::FakeNotifications*& service, std::unique_ptr<engine::FakeNotifications>& keep,
         std::shared_ptr<const DataNotification> data, Clock::time_point now) {
    if (!keep) keep = std::make_unique<engine::FakeNotifications>();
    service = keep.get();
    engine.System<engine::Services>().SetNotifications(
        std::unique_ptr<engine::INotificationService>(new Forward(*keep)));
    manager =
        engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    // Texts and clock have to be set before the Step below, since that frame runs the scheduling
    // that reads both.
    manager->data = std::move(data);
    manager->now = [now] { return now; };
    engine.Step(1.0 / 60.0);
  }
  // Hands every call to the kept service.
  struct Forward : engine::INotificationService {
    // A reference, not an owner: the engine takes and destroys the forwarder, while the fake and
    // its schedule carry over to the next launch.
    engine::FakeNotifications& to;
    explicit Forward(engine::FakeNotifications& t) : to(t) {}
    void RegisterChannel(const engine::NotificationChannel& c) override { to.RegisterChannel(c); }
    int Schedule(const engine::Notification& n, const std::string& ch) override {
      return to.Schedule(n, ch);
    }
    engine::NotificationStatus Status(int id) const override { return to.Status(id); }
    void Update(int id, const engine::Notification& n, const std::string& ch) override {
      to.Update(id, n, ch);
    }
    void Cancel(int id) override { to.Cancel(id); }
    void CancelAll() override { to.CancelAll(); }
    std::vector<engine::ScheduledNotification> Scheduled() const override { return to.Scheduled(); }
  };
};

}  // namespace

TEST(NotificationManager, TheFirstLaunchRegistersBothChannelsAndSchedulesOneReminderADayAhead) {
  std::unique_ptr<engine::FakeNotifications> keep;
  engine::FakeNotifications* service = nullptr;
  const Clock::time_point now = Clock::now();
  Launch launch(service, keep, Texts(kSpinTexts), now);

  ASSERT_EQ(service->channels.size(), 2u);
  const engine::NotificationChannel& lucky = service->channels[0];
  const engine::NotificationChannel& open = service->channels[1];
  EXPECT_EQ(lucky.id, "channel_lucky");
  EXPECT_EQ(lucky.name, "Spin Channel");
  EXPECT_EQ(lucky.description, "Spin notifications");
  EXPECT_EQ(open.id, "channel_open_app");
  EXPECT_EQ(open.name, "Open App Channel");
  EXPECT_EQ(open.description, "Open App notifications");
  for (const auto& c : service->channels) {
    EXPECT_EQ(c.importance, 3);
    EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
  }

  auto all = service->All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].channelId, "channel_open_app");
  EXPECT_EQ(all[0].notification.fireTime, now + 24h);
  // The open-app reminder reads the Spin texts.
  EXPECT_TRUE(std::set<std::string>({"T1", "T2"}).count(all[0].notification.title));
  EXPECT_TRUE(std::set<std::string>({"C1", "C2", "C3"}).count(all[0].notification.text));
  EXPECT_EQ(all[0].notification.smallIcon, "icon_small");
  EXPECT_EQ(all[0].notification.largeIcon, "icon_large");
  EXPECT_EQ(launch.manager->identifierOpenApp, all[0].id);
  // Launching sends only the open-app reminder, so the spin identifier keeps its initial 0.
  EXPECT_EQ(launch.manager->identifierSpin, 0);
}

// The second launch starts with identifier 0 and so does not recognise the first reminder; it adds
// its own instead of moving that one. Started one hour later, it fires at first + 1h + 24h, hence
// 25h.
TEST(NotificationManager, TwoLaunchesAnHourApartLeaveTwoReminders) {
  std::unique_ptr<engine::FakeNotifications> keep;
  engine::FakeNotifications* service = nullptr;
  const Clock::time_point first = Clock::now();
  { Launch launch(service, keep, Texts(kSpinTexts), first); }
  { Launch launch(service, keep, Texts(kSpinTexts), first + 1h); }
  auto scheduled = service->Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].notification.fireTime, first + 24h);
  EXPECT_EQ(scheduled[1].notification.fireTime, first + 25h);
}

TEST(NotificationManager, OneTitleIsAlwaysTheTitleAndContentsAreDrawnFromTheList) {
  auto data = Texts(R"({"DictDataNoti": {"Spin": {"ListTitles": ["Only"],
                        "ListContents": ["A", "B", "C"]}}})");
  std::unique_ptr<engine::FakeNotifications> keep;
  engine::FakeNotifications* service = nullptr;
  // Each pass ends its Launch before the next begins, leaving one more reminder in the fake. With
  // even draws, twenty of them miss a given one of the three contents with a chance of (2/3)^20,
  // about 0.0003, so seeing all three is all but certain.
  for (int i = 0; i < 20; ++i) Launch launch(service, keep, data, Clock::now());
  std::set<std::string> texts;
  for (const auto& n : service->All()) {
    EXPECT_EQ(n.notification.title, "Only");
    texts.insert(n.notification.text);
  }
  EXPECT_EQ(texts, (std::set<std::string>{"A", "B", "C"}));
}

// What a send does depends on the status of the identifier it holds. Still scheduled: the same
// entry gets a new time, here now + 2h + 24h. Already delivered: the entry is cancelled and that
// call schedules nothing new.
TEST(NotificationManager, AScheduledReminderIsUpdatedAndADeliveredOneCancelled) {
  std::unique_ptr<engine::FakeNotifications> keep;
  engine::FakeNotifications* service = nullptr;
  const Clock::time_point now = Clock::now();
  Launch launch(service, keep, Texts(kSpinTexts), now);
  NotificationManager& m = *launch.manager;
  const int id = m.identifierOpenApp;

  m.now = [now] { return now + 2h; };
  m.SendNotiOpenApp();
  EXPECT_EQ(m.identifierOpenApp, id);
  ASSERT_EQ(service->All().size(), 1u);
  EXPECT_EQ(service->All()[0].notification.fireTime, now + 26h);

  service->Deliver(id);
  m.SendNotiOpenApp();
  EXPECT_TRUE(service->All().empty());
  EXPECT_EQ(service->Status(id), engine::NotificationStatus::Unknown);

  // The lucky-wheel reminder follows the same rules on its own channel and identifier.
  m.SendNotiLuckyWheel();
  ASSERT_EQ(service->All().size(), 1u);
  EXPECT_EQ(service->All()[0].channelId, "channel_lucky");
  EXPECT_EQ(m.identifierSpin, service->All()[0].id);
}

// The three inputs have no Spin entry, no titles and no contents. Each of these stops the
// reminder, the first even beside a complete Open_App entry, but the channels are still
// registered.
TEST(NotificationManager, WithoutSpinTextsNothingIsScheduled) {
  for (const char* json :
       {R"({"DictDataNoti": {"Open_App": {"ListTitles": ["x"], "ListContents": ["y"]}}})",
        R"({"DictDataNoti": {"Spin": {"ListTitles": [], "ListContents": ["y"]}}})",
        R"({"DictDataNoti": {"Spin": {"ListTitles": ["x"], "ListContents": []}}})"}) {
    SCOPED_TRACE(json);
    std::unique_ptr<engine::FakeNotifications> keep;
    engine::FakeNotifications* service = nullptr;
    Launch launch(service, keep, Texts(json), Clock::now());
    EXPECT_EQ(service->channels.size(), 2u);
    EXPECT_TRUE(service->All().empty());
    EXPECT_EQ(launch.manager->identifierOpenApp, 0);
  }
}

TEST(DataNotification, TheShippedTextsHaveSpinTitlesAndContents) {
  std::string error;
  auto data = DataNotification::Load(QUORRA_DATA_DIR "/notifications.json", &error);
  ASSERT_TRUE(data) << error;
  const DataNoti& spin = data->DictDataNoti.at(TypeNoti::Spin);
  EXPECT_FALSE(spin.ListTitles.empty());
  EXPECT_FALSE(spin.ListContents.empty());
  // An unknown name inside DictDataNoti rejects the whole text, and the error names the member
  // that holds it.
  EXPECT_FALSE(DataNotification::Parse(R"({"DictDataNoti": {"Wheel": {}}})", "x", &error));
  EXPECT_NE(error.find("DictDataNoti"), std::string::npos) << error;
}
