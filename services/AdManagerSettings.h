#pragma once

#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {
class DataReader;
class Engine;
}  // namespace engine

// The advertising SDK key and ad unit ids of this build: settings, read from the "ads" object
// of the services file (data/services.json), never written in code. One per engine.
class AdManagerSettings : public engine::EngineSystem {
 public:
  explicit AdManagerSettings(engine::Engine&) {}
  static AdManagerSettings& Current();

  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string rewardedInterstitialAdUnitId;
  std::string bannerAdUnitId;
  std::string mRecAdUnitId;
  std::string appOpenAdUnitId;

  // False, with a logged error naming the file and field, when the file cannot be read or a
  // value is missing; nothing changes then.
  bool Load(const std::filesystem::path& file);
  // From the "ads" object; throws engine::DataError.
  void Read(const engine::DataReader& ads);
};
