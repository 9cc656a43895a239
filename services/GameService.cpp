/*
 * Brings up the analytics platform in two stages. Start requests the dependency check, whose
 * callback only records the outcome in firebaseReady; the WaitForPlatform coroutine polls that
 * field each frame and runs InitializeFirebase once it reads Done. The setup therefore runs from
 * the coroutine and not inside the platform's callback. After Error the coroutine ends without
 * initialising anything.
 */
#include "services/GameService.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/services/IAnalyticsService.h"
#include "platform/services/Services.h"
#include "progress/LunaroDataLevel.h"
#include "progress/PlayerDataManager.h"
#include "services/Analytics.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/VexonRemoteConfig.h"

namespace {

// tm_yday counts from 0, so 1 January gives 1 and 1 February gives 32, by the device's local time.
int DayOfYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}

// Without a store or a record, the text of a default LunaroDataLevel is used, so the user property
// always has a value to send.
std::string CurrentLevelText() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (const LunaroDataLevel* record = store ? store->DataLevel() : nullptr)
    return record->ToString();
  return LunaroDataLevel().ToString();
}

}  // namespace

void GameService::RegisterTemplate() {
  engine::Prefabs::Register("GameService", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("GameService", parent);
    go->AddComponent<GameService>();
    return go;
  });
}

void GameService::Start() {
  try {
    engine::Engine::Current().System<engine::Services>().analytics().CheckAndFixDependencies(
        [self = engine::Ref<GameService>(this)](engine::DependencyStatus status) {
          if (!self) return;
          if (status == engine::DependencyStatus::Available) {
            self->firebaseReady = VerifyFirebase::Done;
          } else {
            self->firebaseReady = VerifyFirebase::Error;
            engine::Debug::LogError("firebase Ready  Error");
          }
        });
  } catch (const std::exception& e) {
    firebaseReady = VerifyFirebase::Error;
    engine::Debug::LogError(std::string("firebase Ready Error: ") + e.what());
  }
  StartCoroutine(WaitForPlatform());
}

engine::Routine GameService::WaitForPlatform() {
  while (firebaseReady == VerifyFirebase::Verifying) co_await engine::NextFrame{};
  if (firebaseReady == VerifyFirebase::Done) InitializeFirebase();
}

void GameService::InitializeFirebase() {
  try {
    // Set before the work and taken back in the catch below. A throw at any step skips the
    // remaining ones, so a failure in FetchData also leaves out the user properties and the
    // session timeout.
    firebaseInitialized = true;
    VexonRemoteConfig::RemoteConfigFirebaseInit();
    VexonRemoteConfig::FetchData();
    engine::IAnalyticsService& analytics =
        engine::Engine::Current().System<engine::Services>().analytics();
    analytics.SetAnalyticsCollectionEnabled(true);
    Analytics::SetUserProperty("last_login", std::to_string(DayOfYear()));
    Analytics::SetUserProperty("app_version", kAppVersion);
    Analytics::SetUserProperty("current_level", CurrentLevelText());
    analytics.SetSessionTimeout(std::chrono::minutes(30));
    AnalyticsRevenueAds::Init();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Init Firebase Error: ") + e.what());
    firebaseInitialized = false;
    isLoadRemoteConfigSucces = true;
  }
}
