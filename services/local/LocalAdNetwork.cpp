/*
 * Simulates an ad network on a clock that only Tick moves. Requests queue actions in due_ under
 * the time they fall due, and Tick runs them, then starts banner refreshes, then advances the ad
 * on screen. A full-screen unit passes from loading_ to ready_ and, once shown, to showing_;
 * banners keep a lasting entry in views_ instead. LoadOutcome decides both sorts of load, and Emit
 * is the one way out for ad events. Handlers may call back into the network, so state is updated
 * before they run.
 */
#include "services/local/LocalAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "services/local/EventJournal.h"

using engine::AdError;
using engine::AdErrorCode;
using engine::AdEvent;
using engine::AdEventType;
using engine::AdKind;

namespace {

// "ReceivedReward" → "ad_received_reward".
std::string JournalName(AdEventType type) {
  // Each capital gets an underscore before it, so the first one also separates the "ad" prefix.
  std::string name = "ad";
  for (const char* c = engine::ToString(type); *c; ++c) {
    if (std::isupper(static_cast<unsigned char>(*c))) name += '_';
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return name;
}

// NaN, infinity and negative numbers give the fallback; zero is accepted.
double NonNegative(double value, double fallback) {
  return std::isfinite(value) && value >= 0.0 ? value : fallback;
}

}  // namespace

const char* ToString(AdFill fill) {
  switch (fill) {
    case AdFill::Always:
      return "always";
    case AdFill::Never:
      return "never";
    case AdFill::Flaky:
      return "flaky";
  }
  return "?";
}

// Compares with ToString, so the spellings live in one place. The match is exact: "Always" gives
// no value.
std::optional<AdFill> ParseAdFill(std::string_view text) {
  for (AdFill fill : {AdFill::Always, AdFill::Never, AdFill::Flaky})
    if (text == ToString(fill)) return fill;
  return std::nullopt;
}

bool FullScreenAd::Rewards() const {
  return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

// The 1e-9 absorbs rounding noise: with 3.0000000001 seconds left it shows 3, not 4. With 3.8 left
// it shows 4, and past the end it stays at 0.
int FullScreenAd::Countdown() const {
  return std::max(0, static_cast<int>(std::ceil(length - elapsed - 1e-9)));
}

// random_ takes its seed from settings_, which must therefore stay declared before it. Bad numbers
// are replaced here, so a failure rate of 1.5 becomes 1.0 and a banner refresh of 0 becomes 1
// second. The ad lengths are checked in ShowAd instead.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings,
                               std::shared_ptr<EventJournal> journal)
    : settings_(std::move(settings)), journal_(std::move(journal)), random_(settings_.seed) {
  settings_.loadDelaySeconds = NonNegative(settings_.loadDelaySeconds, 0.5);
  settings_.ecpm = NonNegative(settings_.ecpm, 0.0);
  settings_.bannerEcpm = NonNegative(settings_.bannerEcpm, 0.0);
  settings_.flakyFailureRate = std::clamp(NonNegative(settings_.flakyFailureRate, 0.5), 0.0, 1.0);
  settings_.bannerRefreshSeconds = std::max(1.0, NonNegative(settings_.bannerRefreshSeconds, 30));
}

// An unusable value keeps the current delay. Loads already queued keep their due time.
void LocalAdNetwork::SetLoadDelay(double seconds) {
  settings_.loadDelaySeconds = NonNegative(seconds, settings_.loadDelaySeconds);
}

void LocalAdNetwork::SetEcpm(double ecpm) { settings_.ecpm = NonNegative(ecpm, settings_.ecpm); }

bool LocalAdNetwork::IsAdUnit(std::string_view adUnit) {
  return adUnit.size() == 16 && std::all_of(adUnit.begin(), adUnit.end(),
                                            [](unsigned char c) { return std::isxdigit(c); });
}

bool LocalAdNetwork::IsSdkKey(std::string_view sdkKey) {
  return sdkKey.size() == 86 && std::all_of(sdkKey.begin(), sdkKey.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

// The delay counts from the time of the last Tick, not from the moment of the call. A zero delay
// queued between frames waits for the next Tick; one queued by a running action still runs in the
// same Tick.
void LocalAdNetwork::Schedule(double delay, std::function<void()> action) {
  due_.emplace(now_ + delay, std::move(action));
}

AdEvent LocalAdNetwork::Event(AdKind kind, AdEventType type, const std::string& adUnit,
                              const std::string& placement) const {
  AdEvent e;
  e.kind = kind;
  e.type = type;
  e.info.adUnitIdentifier = adUnit;
  e.info.networkName = settings_.networkName;
  e.info.placement = placement;
  return e;
}

// The journal entry is written before the handler runs, so whatever the handler records comes
// after its cause.
void LocalAdNetwork::Emit(AdEvent event) {
  if (journal_) {
    EventJournal::Json params;
    params["kind"] = engine::ToString(event.kind);
    params["adUnit"] = event.info.adUnitIdentifier;
    if (!event.info.placement.empty()) params["placement"] = event.info.placement;
    if (event.type == AdEventType::RevenuePaid) params["revenue"] = event.info.revenue;
    if (event.error.code != AdErrorCode::None) {
      params["error"] = engine::ToString(event.error.code);
      params["message"] = event.error.message;
    }
    if (event.type == AdEventType::ReceivedReward) params["amount"] = event.reward.amount;
    journal_->RecordEvent(EventJournal::Source::Ads, JournalName(event.type), std::move(params));
  }
  const EventHandler& handler = event.kind == AdKind::AppOpen ? appOpenHandler_ : mediationHandler_;
  if (handler) handler(event);
}

// With a malformed key onInitialized is not called. Once initialised, a further call answers
// without the load delay and adds no second journal entry.
void LocalAdNetwork::Initialize(engine::IAdMediationService::InitializedHandler onInitialized) {
  if (!IsSdkKey(sdkKey_)) {
    engine::Debug::LogError(
        "local ad network: the SDK key must be 86 letters, digits, '-' or '_' (got " +
        std::to_string(sdkKey_.size()) + " characters); the SDK stays uninitialised");
    return;
  }
  Schedule(initialized_ ? 0.0 : settings_.loadDelaySeconds, [this, onInitialized] {
    if (!initialized_ && journal_)
      journal_->RecordEvent(EventJournal::Source::Ads, "ad_sdk_initialized",
                            {{"userId", userId_}, {"countryCode", settings_.countryCode}});
    initialized_ = true;
    if (onInitialized) onInitialized(engine::AdSdkConfiguration{settings_.countryCode});
  });
}

// Runs when the load delay has passed, so the fill and offline settings of that moment count, not
// those at the request. App-open ads do not need the SDK initialised. A random number is drawn
// only for a flaky fill that passed the earlier checks, so the same seed and order of loads repeat
// the same results.
std::optional<AdError> LocalAdNetwork::LoadOutcome(AdKind kind, const std::string& adUnit) {
  if (kind != AdKind::AppOpen && !initialized_)
    return AdError{AdErrorCode::Unspecified, "the SDK is not initialised"};
  if (!IsAdUnit(adUnit))
    return AdError{AdErrorCode::Unspecified, "\"" + adUnit + "\" is no ad unit of this network"};
  if (settings_.offline) return AdError{AdErrorCode::NoNetwork, "no network"};
  switch (settings_.fill) {
    case AdFill::Always:
      return std::nullopt;
    case AdFill::Never:
      return AdError{AdErrorCode::NoFill, "no fill"};
    case AdFill::Flaky:
      if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.flakyFailureRate)
        return AdError{AdErrorCode::NoFill, "no fill"};
      return std::nullopt;
  }
  return std::nullopt;
}

void LocalAdNetwork::LoadAd(AdKind kind, const std::string& adUnit) {
  // One ad per unit: a unit already loading or holding one is left alone.
  if (loading_.count(adUnit) || ready_.count(adUnit)) return;
  loading_[adUnit] = kind;
  Schedule(settings_.loadDelaySeconds, [this, kind, adUnit] {
    // Cleared before any event goes out, so a handler told of LoadFailed can call LoadAd for the
    // same unit at once.
    loading_.erase(adUnit);
    if (std::optional<AdError> error = LoadOutcome(kind, adUnit)) {
      AdEvent e = Event(kind, AdEventType::LoadFailed, adUnit);
      e.error = *error;
      Emit(e);
      return;
    }
    ready_[adUnit] = kind;
    Emit(Event(kind, AdEventType::Loaded, adUnit));
  });
}

bool LocalAdNetwork::IsAdReady(AdKind kind, const std::string& adUnit) const {
  auto it = ready_.find(adUnit);
  return it != ready_.end() && it->second == kind;
}

void LocalAdNetwork::ShowAd(AdKind kind, const std::string& adUnit, const std::string& placement) {
  std::optional<AdError> refused;
  if (showing_)
    refused = AdError{AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen"};
  else if (!IsAdReady(kind, adUnit))
    refused = AdError{AdErrorCode::AdNotReady, "no ad is ready"};
  // The refusal is queued, so the caller's handler does not run inside ShowAd.
  if (refused) {
    Schedule(0.0, [this, kind, adUnit, placement, error = *refused] {
      AdEvent e = Event(kind, AdEventType::DisplayFailed, adUnit, placement);
      e.error = error;
      Emit(e);
    });
    return;
  }
  // A loaded ad can be shown once. Removing it here also lets the unit load its next ad while this
  // one plays.
  ready_.erase(adUnit);
  FullScreenAd ad;
  ad.kind = kind;
  ad.adUnit = adUnit;
  ad.placement = placement;
  switch (kind) {
    case AdKind::Rewarded:
    case AdKind::RewardedInterstitial:
      ad.length = settings_.rewardedSeconds;
      break;
    case AdKind::AppOpen:
      ad.length = settings_.appOpenSeconds;
      break;
    default:
      ad.length = settings_.interstitialSeconds;
      break;
  }
  ad.length = NonNegative(ad.length, 0.0);
  // A rewarded ad can be closed only at its full length. For others the limit is capped by the
  // length: 5 seconds with a limit of 3 gives 3, but with a limit of 10 gives 5.
  ad.closableAfter = ad.Rewards()
                         ? ad.length
                         : std::min(ad.length, NonNegative(settings_.closableAfterSeconds, 0));
  showing_ = ad;
  shownAt_ = now_;
  if (showingHandler_) showingHandler_(true);
  Schedule(0.0, [this, kind, adUnit, placement] {
    Emit(Event(kind, AdEventType::Displayed, adUnit, placement));
    AdEvent paid = Event(kind, AdEventType::RevenuePaid, adUnit, placement);
    // An eCPM is per thousand impressions, so 2.0 pays 0.002 for this one.
    paid.info.revenue = settings_.ecpm / 1000.0;
    Emit(paid);
  });
}

// Needs an ad on screen. The ad is copied first because the reset destroys it and the queued
// Hidden event still needs its unit and placement.
void LocalAdNetwork::Hide() {
  FullScreenAd ad = *showing_;
  showing_.reset();
  if (showingHandler_) showingHandler_(false);
  Schedule(0.0, [this, ad] { Emit(Event(ad.kind, AdEventType::Hidden, ad.adUnit, ad.placement)); });
}

// canClose changes only in Tick, so the answer reflects the last frame.
bool LocalAdNetwork::Close() {
  if (!showing_ || !showing_->canClose) return false;
  Hide();
  return true;
}

void LocalAdNetwork::Click() {
  if (!showing_) return;
  Schedule(0.0, [this, ad = *showing_] {
    Emit(Event(ad.kind, AdEventType::Clicked, ad.adUnit, ad.placement));
  });
}

// A repeated call for a unit changes its kind and position, keeps its shown and loaded flags, and
// starts another load unless one is running.
void LocalAdNetwork::CreateAdView(AdKind kind, const std::string& adUnit,
                                  engine::AdViewPosition position) {
  View& view = views_[adUnit];
  view.state.kind = kind;
  view.state.adUnit = adUnit;
  view.state.position = position;
  if (!view.loading) LoadView(adUnit);
}

void LocalAdNetwork::LoadView(const std::string& adUnit) {
  views_[adUnit].loading = true;
  Schedule(settings_.loadDelaySeconds, [this, adUnit] {
    auto it = views_.find(adUnit);
    if (it == views_.end()) return;
    View& view = it->second;
    view.loading = false;
    // Set on failure too, so a shown view tries again later. An answer at 10.5 with a 30 second
    // refresh starts the next load at 40.5.
    view.nextRefresh = now_ + settings_.bannerRefreshSeconds;
    if (std::optional<AdError> error = LoadOutcome(view.state.kind, adUnit)) {
      // A failed refresh keeps the creative already on screen.
      AdEvent e = Event(view.state.kind, AdEventType::LoadFailed, adUnit);
      e.error = *error;
      Emit(e);
      return;
    }
    view.state.loaded = true;
    // Each fill is a new impression. Resetting before the Loaded event lets a handler that shows
    // the view count it, and the check below then does not count it twice.
    view.impressionCounted = false;
    Emit(Event(view.state.kind, AdEventType::Loaded, adUnit));
    // The handler may have changed the views.
    auto again = views_.find(adUnit);
    if (again != views_.end() && again->second.state.shown) CountViewImpression(again->second);
  });
}

void LocalAdNetwork::CountViewImpression(View& view) {
  if (view.impressionCounted || !view.state.loaded) return;
  // Marked before Emit, so a handler that shows the view again cannot earn the same fill twice.
  view.impressionCounted = true;
  AdEvent paid = Event(view.state.kind, AdEventType::RevenuePaid, view.state.adUnit);
  paid.info.revenue = settings_.bannerEcpm / 1000.0;
  Emit(paid);
}

void LocalAdNetwork::SetAdViewBackgroundColor(const std::string& adUnit, uint32_t rgba) {
  auto it = views_.find(adUnit);
  if (it != views_.end()) it->second.state.background = rgba;
}

// A loaded view counts its impression inside this call. One still loading counts it when the fill
// arrives, and one whose load failed starts a new load without waiting for the refresh time.
void LocalAdNetwork::ShowAdView(const std::string& adUnit) {
  auto it = views_.find(adUnit);
  if (it == views_.end()) {
    engine::Debug::LogWarning("local ad network: no ad view \"" + adUnit + "\" to show");
    return;
  }
  View& view = it->second;
  view.state.shown = true;
  if (view.state.loaded)
    CountViewImpression(view);
  else if (!view.loading)
    LoadView(adUnit);
}

// The creative and its counted flag stay, so showing the view again before a new fill earns
// nothing more.
void LocalAdNetwork::HideAdView(const std::string& adUnit) {
  auto it = views_.find(adUnit);
  if (it != views_.end()) it->second.state.shown = false;
}

// A centred medium rectangle runs from (90, 585) to (990, 1335); a bottom banner starts at y 1750.
void LocalAdNetwork::ViewRect(const AdViewState& view, glm::vec2& mn, glm::vec2& mx) {
  const glm::vec2 size =
      view.kind == AdKind::MRec ? glm::vec2(900.0f, 750.0f) : glm::vec2(1080.0f, 170.0f);
  const float x = (1080.0f - size.x) * 0.5f;
  float y = 1920.0f - size.y;
  if (view.position == engine::AdViewPosition::TopCenter) y = 0.0f;
  if (view.position == engine::AdViewPosition::Centered) y = (1920.0f - size.y) * 0.5f;
  mn = {x, y};
  mx = mn + size;
}

std::vector<AdViewState> LocalAdNetwork::views() const {
  std::vector<AdViewState> out;
  for (const auto& [unit, view] : views_) out.push_back(view.state);
  return out;
}

void LocalAdNetwork::Tick(double now) {
  // The clock never runs backwards, even if the caller passes an earlier time.
  now_ = std::max(now_, now);
  while (!due_.empty() && due_.begin()->first <= now_) {
    // Taken out of the queue before it runs, because the action may add entries of its own.
    auto action = std::move(due_.begin()->second);
    due_.erase(due_.begin());
    action();
  }
  for (auto& [unit, view] : views_)
    if (view.state.shown && !view.loading && now_ >= view.nextRefresh) LoadView(unit);
  if (!showing_) return;
  FullScreenAd& ad = *showing_;
  ad.elapsed = now_ - shownAt_;
  ad.canClose = ad.elapsed >= ad.closableAfter;
  if (ad.elapsed < ad.length) return;
  // The reward and the close come on different frames.
  if (ad.Rewards() && !ad.rewardGranted) {
    // For a 15 second rewarded ad, the first Tick at or past 15 grants the reward and a later one
    // closes it. Do not use ad after Emit: the handler may call Close, which destroys it.
    ad.rewardGranted = true;
    AdEvent reward = Event(ad.kind, AdEventType::ReceivedReward, ad.adUnit, ad.placement);
    reward.reward = {"reward", 1};
    Emit(reward);
  } else if (settings_.autoClose) {
    Hide();
  }
}
