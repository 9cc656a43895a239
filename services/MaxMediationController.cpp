/*
 * Runs the ads through the mediation service: loading, showing, retrying, paying rewards and
 * reporting revenue. Init copies the ad unit ids, installs one event handler and starts the SDK;
 * OnSdkInitialized then sets up the formats chosen in TypeAdsUse. From there events drive
 * everything: OnAdEvent passes each to its format's handler, which loads the next ad or schedules
 * a retry. Full-screen formats share one showing slot, taken by BeginShow and freed by EndShow,
 * and one reward slot, filled by TakeRewardListener and emptied by GrantReward.
 */
#include "services/MaxMediationController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/IAdMediationService.h"
#include "platform/services/IAttributionService.h"
#include "platform/services/Services.h"
#include "progress/PlayerDataManager.h"
#include "services/AdManager.h"
#include "services/AdManagerSettings.h"
#include "services/AppOpenAdManager.h"

using engine::AdEvent;
using engine::AdEventType;
using engine::AdKind;

namespace {

engine::Services& Services() { return engine::Engine::Current().System<engine::Services>(); }

void TrackAttribution(const std::string& name, const std::string& entry) {
  Services().attribution().TrackEvent(name, {{entry, entry}});
}

void ClearAppOpenFlag() { AppOpenAdManager::Instance()->SetIsShowAds(false); }

}  // namespace

// Doubles with each failure in a row: attempt 1 waits 2 s, attempt 3 waits 8 s, and from attempt 6
// on the clamp holds the wait at 64 s.
double MaxMediationController::RetryDelay(int attempt) {
  return std::pow(2.0, std::clamp(attempt, 0, 6));
}

engine::IAdMediationService& MaxMediationController::Mediation() const {
  return Services().adMediation();
}

void MaxMediationController::Awake() {
  // A manager already assigned is kept; otherwise the one on the same object is used.
  if (!adsManager) adsManager = GetComponent<AdManager>();
}

void MaxMediationController::OnDestroy() {
  // The handler is cleared only if Init installed it, and only while an engine exists, because
  // Mediation() reaches the service through the current engine.
  if (initCalled_ && engine::Engine::HasCurrent()) Mediation().SetEventHandler(nullptr);
}

void MaxMediationController::InitializeSdk(
    std::function<void(const engine::AdSdkConfiguration&)> onInitialized) {
  engine::IAdMediationService& mediation = Services().adMediation();
  // The user id and the SDK key are handed over before Initialize, so the SDK starts with both in
  // place.
  mediation.SetUserId(Services().attribution().GetDeviceId());
  mediation.SetSdkKey(AdManagerSettings::Current().sdkKey);
  mediation.Initialize(std::move(onInitialized));
}

void MaxMediationController::Init() {
  if (initCalled_) return;
  initCalled_ = true;
  const AdManagerSettings& settings = AdManagerSettings::Current();
  // The ids are copied before the SDK starts, because its callback goes straight on to load ads
  // with them.
  MaxSdkKey = settings.sdkKey;
  InterstitialAdUnitId = settings.interstitialAdUnitId;
  RewardedAdUnitId = settings.rewardedAdUnitId;
  RewardedInterstitialAdUnitId = settings.rewardedInterstitialAdUnitId;
  BannerAdUnitId = settings.bannerAdUnitId;
  MRecAdUnitId = settings.mRecAdUnitId;

  // The service may hold these callbacks longer than this component lives; the captured Ref turns
  // false once it is destroyed, and late calls are dropped.
  engine::Ref<MaxMediationController> self = this;
  // Installed before InitializeSdk, so the answers to the first loads already find a handler.
  Mediation().SetEventHandler([self](const AdEvent& e) {
    if (self) self->OnAdEvent(e);
  });
  InitializeSdk([self](const engine::AdSdkConfiguration& configuration) {
    if (self) self->OnSdkInitialized(configuration);
  });
}

void MaxMediationController::OnSdkInitialized(const engine::AdSdkConfiguration& configuration) {
  // Taken before the early return, so a repeated report still refreshes the country that
  // ReportRevenue sends.
  countryCode_ = configuration.countryCode;
  // The service may report again (a second initialise elsewhere); the ads are set up once.
  if (sdkInitialized_) return;
  sdkInitialized_ = true;
  engine::Debug::Log("MAX SDK Initialized");
  // TypeAdsUse is a bit mask: Inter | Banner sets up those two formats and leaves the rest alone.
  // Each format set up also enters its bit in subscribed_, without which OnAdEvent discards its
  // events.
  if (TypeAdsUse & Inter) InitializeInterstitialAds();
  if (TypeAdsUse & Reward) InitializeRewardedAds();
  if (TypeAdsUse & Inter_Reward) {
    // The bit is set before the load, so that the load's own answer gets past the check in
    // OnAdEvent.
    subscribed_ |= Inter_Reward;
    LoadRewardedInterstitialAd();
  }
  if (TypeAdsUse & Banner) InitializeBannerAds();
  if (TypeAdsUse & MRec) InitializeMRec();
}

void MaxMediationController::OnAdEvent(const AdEvent& event) {
  // The showing slot is freed before the format's handler runs and regardless of subscribed_. If
  // this were missed, BeginShow would refuse every later full-screen ad.
  if (event.type == AdEventType::Hidden || event.type == AdEventType::DisplayFailed)
    EndShow(event.kind);
  switch (event.kind) {
    case AdKind::Interstitial:
      if (subscribed_ & Inter) OnInterstitialEvent(event);
      break;
    case AdKind::Rewarded:
      if (subscribed_ & Reward) OnRewardedEvent(event);
      break;
    case AdKind::RewardedInterstitial:
      if (subscribed_ & Inter_Reward) OnRewardedInterstitialEvent(event);
      break;
    case AdKind::Banner:
      if (subscribed_ & Banner) OnBannerEvent(event);
      break;
    default:
      break;
  }
}

// Waits, then loads the given format again. The final branch takes any other kind as a rewarded
// interstitial, so a new format with retries needs its own branch. If the load fails again, the
// LoadFailed event raises the counter and starts the next, longer wait.
engine::Routine MaxMediationController::LoadAfter(double seconds, AdKind kind) {
  co_await engine::WaitForSeconds{seconds};
  if (kind == AdKind::Interstitial)
    LoadInterstitial();
  else if (kind == AdKind::Rewarded)
    LoadRewardedAd();
  else
    LoadRewardedInterstitialAd();
}

void MaxMediationController::ReportRevenue(const AdEvent& event, const char* format,
                                           AdFormat type) {
  ImpressionData data;
  // The country comes from the SDK configuration; the other details come from the event itself.
  data.CountryCode = countryCode_;
  data.NetworkName = event.info.networkName;
  data.AdUnitIdentifier = event.info.adUnitIdentifier;
  data.Placement = event.info.placement;
  data.Revenue = event.info.revenue;
  data.AdFormat = format;
  AnalyticsRevenueAds::SendEvent(data, type);
}

// Claims the manager's reward callback for the ad about to be shown. The manager's copy is cleared
// in either case, so one callback serves one show. For a plain interstitial the callback is
// dropped, which keeps one left from an earlier request from being paid by a later ad.
void MaxMediationController::TakeRewardListener(AdKind kind) {
  rewardKind_ = kind;
  rewardPending_ = kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
  rewardListener_ = nullptr;
  if (AdManager* manager = adsManager.get()) {
    if (rewardPending_) rewardListener_ = manager->onGetReward;
    manager->onGetReward = nullptr;
  }
}

// Takes the single slot for full-screen ads. A caller that gets true must go on to show the ad,
// since only a Hidden or DisplayFailed event of the same kind frees the slot again.
bool MaxMediationController::BeginShow(AdKind kind) {
  if (showing_) {
    engine::Debug::Log(std::string("An ad is showing already; the request for another (") +
                       engine::ToString(kind) + ") is ignored");
    return false;
  }
  showing_ = true;
  showingKind_ = kind;
  return true;
}

void MaxMediationController::EndShow(AdKind kind) {
  // The kind must match: a late Hidden from an interstitial does not free the slot while a
  // rewarded video holds it.
  if (showing_ && showingKind_ == kind) showing_ = false;
}

// Pays at most once per show: the first reward event clears rewardPending_, so a repeated one
// returns here, as does one of a different kind than the ad shown.
void MaxMediationController::GrantReward(AdKind kind) {
  if (!rewardPending_ || rewardKind_ != kind) return;
  rewardPending_ = false;
  // The listener is moved to a local and the member emptied before the call, so reward state that
  // the listener itself sets up is not wiped afterwards. The explicit nullptr is needed because a
  // moved-from std::function is left in an unspecified state.
  std::function<void(int)> listener = std::move(rewardListener_);
  rewardListener_ = nullptr;
  if (listener) listener(1);
  // Runs even when no listener was set, but for rewarded videos only, not for rewarded
  // interstitials.
  if (kind == AdKind::Rewarded)
    if (PlayerDataManager* store = PlayerDataManager::Instance()) store->SetNumberPlay(-1);
}

// Interstitials.

void MaxMediationController::InitializeInterstitialAds() {
  subscribed_ |= Inter;
  LoadInterstitial();
}

bool MaxMediationController::IsInterstitialReady() const {
  return Mediation().IsAdReady(AdKind::Interstitial, InterstitialAdUnitId);
}

void MaxMediationController::LoadInterstitial() {
  Mediation().LoadAd(AdKind::Interstitial, InterstitialAdUnitId);
}

void MaxMediationController::ShowInterstitial(const std::string& placement) {
  // Both checks come before any state changes: a request refused here leaves the app-open flag and
  // the manager's reward callback as they were.
  if (!IsInterstitialReady()) return;
  if (!BeginShow(AdKind::Interstitial)) return;
  ClearAppOpenFlag();
  // Must precede ShowAd, so that the reward state already belongs to this ad when its events
  // arrive.
  TakeRewardListener(AdKind::Interstitial);
  Mediation().ShowAd(AdKind::Interstitial, InterstitialAdUnitId, placement);
}

// Keeps an interstitial on hand: after Hidden or DisplayFailed the next one is loaded at once,
// while a failed load waits for RetryDelay first.
void MaxMediationController::OnInterstitialEvent(const AdEvent& event) {
  switch (event.type) {
    case AdEventType::Loaded:
      interstitialRetryAttempt = 0;
      break;
    case AdEventType::LoadFailed:
      // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s. A
      // successful load sets the count back to 0.
      ++interstitialRetryAttempt;
      StartCoroutine(LoadAfter(RetryDelay(interstitialRetryAttempt), AdKind::Interstitial));
      break;
    case AdEventType::DisplayFailed:
      LoadInterstitial();
      break;
    case AdEventType::Hidden:
      engine::Debug::Log("Interstitial dismissed");
      LoadInterstitial();
      break;
    case AdEventType::Clicked:
      interstitialRetryAttempt = 0;
      TrackAttribution("event_interstitial_ad_clicked", "interstitial_ad_clicked");
      break;
    case AdEventType::Displayed:
      TrackAttribution("event_interstitial_ad_impression", "event_interstitial_ad_impression");
      break;
    case AdEventType::RevenuePaid:
      ReportRevenue(event, "interstitial", AdFormat::interstitial);
      break;
    case AdEventType::ReceivedReward:
      break;
  }
}

// Rewarded videos.

void MaxMediationController::InitializeRewardedAds() {
  subscribed_ |= Reward;
  LoadRewardedAd();
}

bool MaxMediationController::IsRewardedAdReady() const {
  return Mediation().IsAdReady(AdKind::Rewarded, RewardedAdUnitId);
}

void MaxMediationController::LoadRewardedAd() {
  Mediation().LoadAd(AdKind::Rewarded, RewardedAdUnitId);
}

void MaxMediationController::ShowRewardedAd(const std::string& placeId) {
  if (!IsRewardedAdReady()) return;
  if (!BeginShow(AdKind::Rewarded)) return;
  ClearAppOpenFlag();
  // Stores the manager's callback here until ReceivedReward arrives; the manager no longer holds
  // it after this line.
  TakeRewardListener(AdKind::Rewarded);
  Mediation().ShowAd(AdKind::Rewarded, RewardedAdUnitId, placeId);
}

void MaxMediationController::OnRewardedEvent(const AdEvent& event) {
  switch (event.type) {
    case AdEventType::Loaded:
      engine::Debug::Log("Rewarded ad loaded");
      rewardedRetryAttempt = 0;
      break;
    case AdEventType::LoadFailed:
      ++rewardedRetryAttempt;
      StartCoroutine(LoadAfter(RetryDelay(rewardedRetryAttempt), AdKind::Rewarded));
      break;
    case AdEventType::DisplayFailed:
      // The ad never appeared, so the claim is dropped; a stray reward event then finds nothing to
      // pay.
      rewardPending_ = false;
      rewardListener_ = nullptr;
      LoadRewardedAd();
      break;
    case AdEventType::Displayed:
      engine::Debug::Log("Rewarded ad displayed");
      break;
    case AdEventType::Clicked:
      engine::Debug::Log("Rewarded ad clicked");
      rewardedRetryAttempt = 0;
      TrackAttribution("event_video_reward_clicked", "clicked_video");
      break;
    case AdEventType::Hidden:
      engine::Debug::Log("Rewarded ad dismissed");
      // The pending reward is left standing on purpose of order: ReceivedReward may still follow
      // Hidden and is then paid. An unpaid claim is overwritten by the next show.
      LoadRewardedAd();
      break;
    case AdEventType::ReceivedReward:
      engine::Debug::Log("Rewarded ad received reward");
      GrantReward(AdKind::Rewarded);
      break;
    case AdEventType::RevenuePaid:
      ReportRevenue(event, "video_reward", AdFormat::video_rewarded);
      break;
  }
}

// Rewarded interstitials.

bool MaxMediationController::IsRewardedInterstitialAdReady() const {
  return Mediation().IsAdReady(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MaxMediationController::LoadRewardedInterstitialAd() {
  // A retry may fire when an ad has become ready in the meantime; it is kept and no second load is
  // requested.
  if (IsRewardedInterstitialAdReady()) return;
  Mediation().LoadAd(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MaxMediationController::ShowRewardedInterstitialAd(const std::string& placement) {
  if (!IsRewardedInterstitialAdReady()) return;
  if (!BeginShow(AdKind::RewardedInterstitial)) return;
  ClearAppOpenFlag();
  TakeRewardListener(AdKind::RewardedInterstitial);
  Mediation().ShowAd(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId, placement);
}

void MaxMediationController::OnRewardedInterstitialEvent(const AdEvent& event) {
  switch (event.type) {
    case AdEventType::Loaded:
      rewardedInterstitialRetryAttempt = 0;
      break;
    case AdEventType::LoadFailed:
      engine::Debug::Log("Rewarded interstitial ad failed to load with error code: " +
                         std::string(engine::ToString(event.error.code)));
      ++rewardedInterstitialRetryAttempt;
      StartCoroutine(
          LoadAfter(RetryDelay(rewardedInterstitialRetryAttempt), AdKind::RewardedInterstitial));
      break;
    case AdEventType::DisplayFailed:
      engine::Debug::Log("Rewarded interstitial ad failed to display with error code: " +
                         std::string(engine::ToString(event.error.code)));
      // Same rule as for rewarded videos: an ad that could not be displayed gives up its callback
      // before the next load.
      rewardPending_ = false;
      rewardListener_ = nullptr;
      LoadRewardedInterstitialAd();
      break;
    case AdEventType::Hidden:
      LoadRewardedInterstitialAd();
      break;
    case AdEventType::ReceivedReward:
      GrantReward(AdKind::RewardedInterstitial);
      break;
    default:
      break;
  }
}

// Banner and medium rectangle.

void MaxMediationController::InitializeBannerAds() {
  subscribed_ |= Banner;
  engine::IAdMediationService& mediation = Mediation();
  // The view must exist before it can be coloured and shown. The banner appears as soon as the SDK
  // is ready, with no separate request.
  mediation.CreateAdView(AdKind::Banner, BannerAdUnitId, engine::AdViewPosition::BottomCenter);
  mediation.SetAdViewBackgroundColor(BannerAdUnitId, 0x00000000);  // fully transparent
  mediation.ShowAdView(BannerAdUnitId);
  isBannerShowing = true;
}

void MaxMediationController::HideBanner() {
  Mediation().HideAdView(BannerAdUnitId);
  isBannerShowing = false;
}

// A failed banner load is only logged; unlike the full-screen formats, no retry is scheduled here.
void MaxMediationController::OnBannerEvent(const AdEvent& event) {
  if (event.type == AdEventType::LoadFailed)
    engine::Debug::Log("Banner ad failed to load with error code: " +
                       std::string(engine::ToString(event.error.code)));
  else if (event.type == AdEventType::RevenuePaid)
    ReportRevenue(event, "banner", AdFormat::banner);
}

void MaxMediationController::InitializeMRec() {
  subscribed_ |= MRec;
  // Created but not shown; that is left to ToggleMRecVisibility. Its events end in the default
  // branch of OnAdEvent, so they have no effect here.
  Mediation().CreateAdView(AdKind::MRec, MRecAdUnitId, engine::AdViewPosition::BottomCenter);
}

// Decides by isMRecShowing alone and does not ask the service, so code that shows or hides this
// view elsewhere must update the flag too, or the next toggle repeats the current state.
void MaxMediationController::ToggleMRecVisibility() {
  if (isMRecShowing)
    Mediation().HideAdView(MRecAdUnitId);
  else
    Mediation().ShowAdView(MRecAdUnitId);
  isMRecShowing = !isMRecShowing;
}
