#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

namespace engine {
class IReminderTimer;
}

namespace engine {
class SettingsStore;
}

// Owns the engine and the player's store for one run, and boots the game into it.
class GameHost {
 public:
  explicit GameHost(const AppOptions& options);
  ~GameHost();

  engine::Engine& engine() { return *engine_; }
  const AppOptions& options() const { return options_; }
  // Empty when the game started; otherwise what kept it from starting.
  const std::string& startError() const { return startError_; }

  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Opens the store and loads the start scene.
  bool Boot();
  void Step() {
    engine_->Step(kFrameTime);
    // Settings kept from a write the file refused (another process locking it) are written
    // once it can be, even while the game sets nothing new.
    if (store_ && store_->pendingWrites() > 0 && engine_->clock().frameCount % 30 == 0)
      store_->RetryPending();
    if (afterStep) afterStep();
  }
  // Runs after every Step: a window draws the frame there.
  std::function<void()> afterStep;

  static constexpr double kFrameTime = 1.0 / 60.0;

 private:
  // The engine-level services that have real desktop forms.
  void InstallDesktopServices();
  std::unique_ptr<engine::IReminderTimer> ReminderTimer() const;

  AppOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::SettingsStore> store_;
  std::filesystem::path dataDir_;
  std::string startError_;
};
