/*
 * Fills the engine-wide ad settings from a services file: Load opens the file and passes its "ads"
 * object to Read, which takes over the values.
 */
#include "services/AdManagerSettings.h"

#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

AdManagerSettings& AdManagerSettings::Current() {
  return engine::Engine::Current().System<AdManagerSettings>();
}

void AdManagerSettings::Read(const engine::DataReader& ads) {
  // Fields are read into a copy and assigned together at the end, so a DataError halfway leaves
  // the current settings whole.
  AdManagerSettings read(*this);
  read.sdkKey = ads.String("sdkKey");
  read.interstitialAdUnitId = ads.String("interstitialAdUnitId");
  read.rewardedAdUnitId = ads.String("rewardedAdUnitId");
  read.rewardedInterstitialAdUnitId = ads.String("rewardedInterstitialAdUnitId");
  read.bannerAdUnitId = ads.String("bannerAdUnitId");
  read.mRecAdUnitId = ads.String("mRecAdUnitId");
  read.appOpenAdUnitId = ads.String("appOpenAdUnitId");
  *this = read;
}

bool AdManagerSettings::Load(const std::filesystem::path& file) {
  try {
    engine::DataAsset asset = engine::DataAsset::Load(file);
    Read(asset.root().Object("ads"));
    // Reached only after Read has replaced every field.
    return true;
  } catch (const engine::DataError& e) {
    engine::Debug::LogError(std::string(e.what()) + " (the ads stay unconfigured)");
    return false;
  }
}
