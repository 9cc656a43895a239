/*
 * Forwards the screens' ad requests to the AdManager singleton and tolerates its absence: Manager
 * logs which operation was lost and returns null, and the call then does nothing. ShowAdsReward
 * alone reports a result, and turns two of its failures into a popup.
 */
#include "services/LunaroAdManager.h"

#include "platform/core/Log.h"
#include "ui/framework/PopupDialogCanvas.h"

namespace {

AdManager* Manager(const char* operation) {
  AdManager* manager = AdManager::Instance();
  if (!manager)
    engine::Debug::LogWarning(std::string("LunaroAdManager.") + operation + ": no AdManager");
  return manager;
}

// The popup is optional: without a canvas the message goes to the log, so a failed request still
// leaves a trace.
void ShowMessage(const std::string& message) {
  if (PopupDialogCanvas* popup = PopupDialogCanvas::Instance())
    popup->Show(message);
  else
    engine::Debug::LogWarning("no PopupDialogCanvas to show \"" + message + "\"");
}

}  // namespace

void LunaroAdManager::Init() {
  if (AdManager* manager = Manager("Init")) manager->Init();
}

RewardAdStatus LunaroAdManager::ShowAdsReward(std::function<void(int)> onRewarded,
                                              const std::string& placement, bool isAutoLog) {
  AdManager* manager = Manager("ShowAdsReward");
  // A missing manager is treated as having no video, so the player is told "No Video!" and
  // onRewarded is never called.
  RewardAdStatus status = manager
                              ? manager->ShowAdsReward(std::move(onRewarded), placement, isAutoLog)
                              : RewardAdStatus::NoVideoNoInterstitialReward;
  if (status == RewardAdStatus::NoVideoNoInterstitialReward)
    ShowMessage("No Video!");
  else if (status == RewardAdStatus::NoInternet)
    ShowMessage("No Internet!");
  return status;
}

void LunaroAdManager::ShowInterstitial(const std::string& placement) {
  if (AdManager* manager = Manager("ShowInterstitial")) manager->ShowInterstitial(placement, 1);
}

void LunaroAdManager::LoadBannerAds() {
  if (AdManager* manager = Manager("LoadBannerAds")) manager->ShowBanner(1);
}
