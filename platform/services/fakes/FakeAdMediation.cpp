/*
 * Plays an ad SDK in memory. Load, show and view requests are recorded in `calls` at once, and the
 * events they cause go through `answers`, which runs them now or keeps them until released. Events
 * end at the single installed handler and are dropped if there is none. Script fields such as
 * `fill` and `revenue` are read when the answer runs, so a test can still change them while it is
 * held.
 */
#include "platform/services/fakes/FakeAdMediation.h"

#include <algorithm>

namespace engine {

int FakeAdMediation::CountCalls(const std::string& name) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
}

bool FakeAdMediation::IsViewShown(const std::string& adUnit) const {
  auto it = views_.find(adUnit);
  return it != views_.end() && it->second.shown;
}

uint32_t FakeAdMediation::ViewBackgroundColor(const std::string& adUnit) const {
  auto it = views_.find(adUnit);
  // An unknown unit gives 0, the same as a view whose colour was not set.
  return it == views_.end() ? 0 : it->second.background;
}

void FakeAdMediation::Emit(const AdEvent& event) {
  if (handler_) handler_(event);
}

AdEvent FakeAdMediation::Event(AdKind kind, AdEventType type, const std::string& adUnit,
                               const std::string& placement) const {
  AdEvent e;
  e.kind = kind;
  e.type = type;
  e.info.adUnitIdentifier = adUnit;
  e.info.networkName = networkName;
  e.info.placement = placement;
  return e;
}

void FakeAdMediation::SetUserId(const std::string& id) {
  calls.push_back({"SetUserId", {}, id, {}});
  userId = id;
}

void FakeAdMediation::SetSdkKey(const std::string& key) {
  calls.push_back({"SetSdkKey", {}, key, {}});
  sdkKey = key;
}

void FakeAdMediation::Initialize(InitializedHandler onInitialized) {
  calls.push_back({"Initialize", {}, {}, {}});
  answers.Answer([this, onInitialized] {
    // Set before the callback, so code that checks IsInitialized() inside it sees true.
    initialized_ = true;
    if (onInitialized) onInitialized(configuration);
  });
}

void FakeAdMediation::LoadAd(AdKind kind, const std::string& adUnit) {
  calls.push_back({"LoadAd", kind, adUnit, {}});
  answers.Answer([this, kind, adUnit] {
    if (fill) {
      // Marked ready before Loaded goes out, so a handler may call ShowAd straight from that
      // event. A failed load leaves the flag alone: an ad loaded earlier for the unit stays ready.
      ready_[adUnit] = true;
      Emit(Event(kind, AdEventType::Loaded, adUnit));
    } else {
      AdEvent e = Event(kind, AdEventType::LoadFailed, adUnit);
      e.error = {loadError, ToString(loadError)};
      Emit(e);
    }
  });
}

// Readiness is kept by ad unit only; the kind plays no part.
bool FakeAdMediation::IsAdReady(AdKind, const std::string& adUnit) const {
  auto it = ready_.find(adUnit);
  return it != ready_.end() && it->second;
}

void FakeAdMediation::ShowAd(AdKind kind, const std::string& adUnit, const std::string& placement) {
  calls.push_back({"ShowAd", kind, adUnit, placement});
  if (!IsAdReady(kind, adUnit)) {
    answers.Answer([this, kind, adUnit, placement] {
      AdEvent e = Event(kind, AdEventType::DisplayFailed, adUnit, placement);
      e.error = {AdErrorCode::AdNotReady, "no ad is ready"};
      Emit(e);
    });
    return;
  }
  // The ad is used up here and not in the answer, so a second ShowAd while the first is held gets
  // DisplayFailed. It also comes before the events because a handler may call LoadAd on Hidden,
  // and clearing the flag afterwards would lose that new ad.
  ready_[adUnit] = false;
  answers.Answer([this, kind, adUnit, placement] {
    Emit(Event(kind, AdEventType::Displayed, adUnit, placement));
    AdEvent paid = Event(kind, AdEventType::RevenuePaid, adUnit, placement);
    paid.info.revenue = revenue;
    Emit(paid);
    if (grantReward && (kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial)) {
      AdEvent reward = Event(kind, AdEventType::ReceivedReward, adUnit, placement);
      reward.reward = {"reward", 1};
      Emit(reward);
    }
    Emit(Event(kind, AdEventType::Hidden, adUnit, placement));
  });
}

void FakeAdMediation::CreateAdView(AdKind kind, const std::string& adUnit, AdViewPosition) {
  calls.push_back({"CreateAdView", kind, adUnit, {}});
  // The view exists as soon as the call is made, hidden unless it was shown before; creating it
  // again keeps its shown state and colour.
  views_[adUnit].kind = kind;
  answers.Answer([this, kind, adUnit] {
    if (fill) {
      Emit(Event(kind, AdEventType::Loaded, adUnit));
    } else {
      AdEvent e = Event(kind, AdEventType::LoadFailed, adUnit);
      e.error = {loadError, ToString(loadError)};
      Emit(e);
    }
  });
}

void FakeAdMediation::SetAdViewBackgroundColor(const std::string& adUnit, uint32_t rgba) {
  // The look-up adds a hidden Banner view if the unit has none, so a call made before CreateAdView
  // is recorded with kind Banner.
  calls.push_back({"SetAdViewBackgroundColor", views_[adUnit].kind, adUnit, {}});
  views_[adUnit].background = rgba;
}

void FakeAdMediation::ShowAdView(const std::string& adUnit) {
  calls.push_back({"ShowAdView", views_[adUnit].kind, adUnit, {}});
  views_[adUnit].shown = true;
}

void FakeAdMediation::HideAdView(const std::string& adUnit) {
  calls.push_back({"HideAdView", views_[adUnit].kind, adUnit, {}});
  views_[adUnit].shown = false;
}

}  // namespace engine
