/*
 * Checks that the vibration controller initialises the device on starting and passes requests on
 * only while vibration is switched on. SetUp hands a fake device to the engine's services, and
 * Controller() creates the scene objects and steps one frame to start them. A stored setting must
 * therefore be written before Controller() is called; later changes go through SetIsAbleToVibrate.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeVibration.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/PlayerDataManager.h"
#include "services/VibrationController.h"

namespace {

class SoundVibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetLogEnabled(false);
    // The captured log is global, and Logged counts over all of it.
    engine::Debug::ClearCaptured();
    engine::PlayerPrefs::Use(nullptr);
    auto fake = std::make_unique<engine::FakeVibration>();
    // Kept before the move; the services own the fake afterwards.
    device = fake.get();
    engine.System<engine::Services>().SetVibration(std::move(fake));
  }
  void TearDown() override { engine::PlayerPrefs::Use(nullptr); }

  // As the master scene has it: the data store beside the controller, started on a frame.
  VibrationController& Controller() {
    engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    auto* c =
        engine::GameObject::Create("VibrationController")->AddComponent<VibrationController>();
    engine.Step(1.0 / 60.0);
    return *c;
  }
  int Logged(const char* text) {
    int n = 0;
    for (const engine::LogEntry& e : engine::Debug::Captured()) n += e.text == text;
    return n;
  }

  engine::Engine engine;
  engine::FakeVibration* device = nullptr;
};

}  // namespace

TEST_F(SoundVibrationTest, StartInitialisesTheDeviceAndFollowsTheStoredSetting) {
  struct Case {
    std::optional<int> stored;
    bool able;
  };
  // Nothing stored counts as on; the trace shows that case as -1.
  for (Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.stored ? *c.stored : -1);
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetInt("VibrateSetting", *c.stored);
    // The same fake serves all three passes, so the flag is reset to prove that each start sets
    // it.
    device->initialized = false;
    VibrationController& v = Controller();
    EXPECT_TRUE(device->initialized);
    EXPECT_EQ(v.IsAbleToVibrate(), c.able);
  }
}

TEST_F(SoundVibrationTest, SwitchedOffNothingVibratesUntilSwitchedOnAgain) {
  engine::PlayerPrefs::SetInt("VibrateSetting", 0);
  VibrationController& v = Controller();
  for (int64_t ms : {10, 50, 100}) v.Vibrate(ms);
  EXPECT_TRUE(device->vibrations.empty());
  EXPECT_EQ(Logged("Vibrated"), 0);

  v.SetIsAbleToVibrate(true);  // the settings screen's toggle
  v.Vibrate(50);
  v.Vibrate(100);
  EXPECT_EQ(device->vibrations, (std::vector<int64_t>{50, 100}));
  // One log line for each vibration passed on, and none for the three refused above.
  EXPECT_EQ(Logged("Vibrated"), 2);

  v.SetIsAbleToVibrate(false);
  v.Vibrate(10);
  EXPECT_EQ(device->vibrations.size(), 2u);
}
