/*
 * Picks which full-screen ad answers a request and passes it to the mediation wrapper on the same
 * object. Awake has to run first, since it claims the shared instance and looks up the wrapper
 * that Init then starts. Listeners are kept on the registered manager, and a new request replaces
 * the ones before it. A rewarded request tries the network, then an ad already on screen, then a
 * rewarded video, and last a single interstitial kind chosen by the wrapper's settings.
 */
#include "services/AdManager.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/services/IReachability.h"
#include "platform/services/Services.h"
#include "services/Analytics.h"
#include "services/MaxMediationController.h"

namespace {
// Set by the first Awake and cleared in that object's OnDestroy. While it is set, another manager
// that wakes up destroys itself.
engine::Ref<AdManager> instance;
engine::Ref<AdManager> registeredService;
}  // namespace

const char* ToString(RewardAdStatus status) {
  switch (status) {
    case RewardAdStatus::NoInternet:
      return "NoInternet";
    case RewardAdStatus::ShowVideoReward:
      return "ShowVideoReward";
    case RewardAdStatus::ShowInterstitialReward:
      return "ShowInterstitialReward";
    case RewardAdStatus::NoVideoNoInterstitialReward:
      return "NoVideoNoInterstitialReward";
  }
  // Reached only by a value cast from outside the four enumerators.
  return "?";
}

AdManager* AdManager::Instance() { return instance.get(); }
AdManager* AdManager::RegisteredAdService() { return registeredService.get(); }

void AdManager::RegisterTemplate() {
  engine::Prefabs::Register("AdManager", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("AdManager", parent);
    go->AddComponent<AdManager>();
    go->AddComponent<MaxMediationController>();
    return go;
  });
}

void AdManager::Awake() {
  // A duplicate returns before it registers, so isRegistered stays false and its own OnDestroy
  // leaves both shared references alone.
  if (AdManager* first = instance.get(); first && first != this) {
    engine::Destroy(gameObject());
    return;
  }
  registeredService = this;
  isRegistered = true;
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // A wrapper assigned beforehand is kept; the lookup only fills an empty reference.
  if (!maxMediation) maxMediation = GetComponent<MaxMediationController>();
}

void AdManager::OnDestroy() {
  // Both references are compared with this object first, so destroying a duplicate cannot clear
  // the surviving manager.
  if (isRegistered && registeredService == this) registeredService.reset();
  if (instance == this) instance.reset();
}

void AdManager::Init() {
  // The template adds the manager before the wrapper, so a lookup made in between finds nothing;
  // it is repeated here.
  if (!maxMediation) maxMediation = GetComponent<MaxMediationController>();
  if (!maxMediation) {
    engine::Debug::LogError("AdManager: no MaxMediationController beside it");
    return;
  }
  maxMediation->Init();
}

// Asking has side effects. A false answer for id 1 or 2 also requests a load, so a later call may
// succeed, and id 0 calls onClosed on every query. Ids outside 0 to 2 give false.
bool AdManager::IsInterstitialLoaded(int id) {
  MaxMediationController* mediation = maxMediation.get();
  switch (id) {
    case 2:
      if (mediation && mediation->IsRewardedAdReady()) return true;
      if (mediation) mediation->LoadRewardedAd();
      return false;
    case 1:
      if (mediation && mediation->IsInterstitialReady()) return true;
      if (mediation) mediation->LoadInterstitial();
      return false;
    case 0:
      if (onClosed) onClosed();
      return true;
    default:
      return false;
  }
}

bool AdManager::ShowInterstitial(const std::string& placement, int id) {
  if (!IsInterstitialLoaded(id)) return false;
  // A true answer for id 1 or 2 implies a wrapper, hence no null check here. For id 0 nothing is
  // shown, yet the result is true because onClosed has already run.
  if (id == 2)
    maxMediation->ShowRewardedAd(placement);
  else if (id == 1)
    maxMediation->ShowInterstitial(placement);
  return true;
}

bool AdManager::ShowInterstitial(const std::string& placement, int id,
                                 std::function<void()> onOpened,
                                 std::function<void()> onClosedListener,
                                 std::function<void()> onLeavingApplicationListener,
                                 std::function<void(int)> onGetRewardListener) {
  AdManager* service = RegisteredAdService();
  if (!service) service = this;
  // All four listeners are stored before the readiness check, since id 0 calls onClosed inside it.
  // They are replaced even when no ad turns out to be ready, and an empty function removes the
  // previous listener.
  service->onOpening = std::move(onOpened);
  service->onClosed = std::move(onClosedListener);
  service->onLeavingApplication = std::move(onLeavingApplicationListener);
  service->onGetReward = std::move(onGetRewardListener);
  return ShowInterstitial(placement, id);
}

RewardAdStatus AdManager::ShowAdsReward(std::function<void(int)> OnRewarded,
                                        const std::string& placement, bool isAutoLog) {
  auto& reachability = engine::Engine::Current().System<engine::Services>().reachability();
  if (reachability.internetReachability() == engine::NetworkReachability::NotReachable) {
    if (isAutoLog) {
      Analytics::LogEventByName("Monetize_reward_no_internet");
      Analytics::LogEventByName("Monetize_interstitial_no_internet");
    }
    return RewardAdStatus::NoInternet;
  }
  MaxMediationController* mediation = maxMediation.get();
  if (!mediation) {
    engine::Debug::LogError("AdManager: no MaxMediationController beside it");
    return RewardAdStatus::NoVideoNoInterstitialReward;
  }
  AdManager* service = RegisteredAdService();
  if (!service) service = this;
  // A second tap while an ad is up must leave that ad's reward alone.
  if (mediation->IsShowingAd())
    return mediation->showingKind() == engine::AdKind::Rewarded
               ? RewardAdStatus::ShowVideoReward
               : RewardAdStatus::ShowInterstitialReward;

  if (mediation->IsRewardedAdReady()) {
    // The listener is in place before the ad is shown. Both watch events are logged inside it, so
    // a video that never pays its reward logs neither. Placement and callback are captured by copy
    // because they must outlive this call.
    service->onGetReward = [placement, OnRewarded](int value) {
      Analytics::LogEventWatchVideo(placement);
      Analytics::LogEventByName(placement);
      if (OnRewarded) OnRewarded(value);
    };
    mediation->ShowRewardedAd(placement);
    return RewardAdStatus::ShowVideoReward;
  }
  // One bit of the wrapper's mask selects the fallback. The two interstitial kinds exclude each
  // other: when the chosen one is not ready, the other is not tried.
  const bool interReward = (mediation->TypeAdsUse & Inter_Reward) != 0;
  if (interReward)
    mediation->LoadRewardedInterstitialAd();
  else
    mediation->LoadInterstitial();

  // Logged whenever no rewarded video was ready, even if an interstitial follows. With a fallback
  // ready this is the only event here; with none, the two events at the end are added.
  if (isAutoLog) Analytics::LogEventByName("Monetize_no_reward");

  if (interReward && mediation->IsRewardedInterstitialAdReady()) {
    service->onGetReward = OnRewarded;
    mediation->ShowRewardedInterstitialAd(placement);
    return RewardAdStatus::ShowInterstitialReward;
  }
  if (!interReward && mediation->IsInterstitialReady()) {
    // An interstitial pays no reward: the listener goes with it unheard.
    service->onGetReward = OnRewarded;
    mediation->ShowInterstitial(placement);
    return RewardAdStatus::ShowInterstitialReward;
  }
  if (isAutoLog) {
    Analytics::LogEventByName("Monetize_no_interstitial");
    Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
  }
  return RewardAdStatus::NoVideoNoInterstitialReward;
}

bool AdManager::ShowBanner(int) {
  try {
    // A missing wrapper and a standard exception from it both come back as false, so the caller
    // needs no handler. The banner id is ignored.
    return maxMediation && maxMediation->ShowBanner();
  } catch (const std::exception&) {
    return false;
  }
}

bool AdManager::HideBanner(int) {
  if (maxMediation) maxMediation->HideBanner();
  return true;
}

float AdManager::GetBannerHeight() { throw std::logic_error("AdManager::GetBannerHeight"); }
float AdManager::GetBannerWidth() { throw std::logic_error("AdManager::GetBannerWidth"); }
void AdManager::LoadInterstitial() { throw std::logic_error("AdManager::LoadInterstitial"); }
void AdManager::OnBack() { throw std::logic_error("AdManager::OnBack"); }
