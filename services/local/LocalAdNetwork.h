#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/services/AdEvent.h"
#include "platform/services/IAdMediationService.h"

class EventJournal;

// Whether loads find an ad.
enum class AdFill { Always, Never, Flaky };

const char* ToString(AdFill fill);
std::optional<AdFill> ParseAdFill(std::string_view text);  // "always", "never", "flaky"

struct LocalAdNetworkSettings {
  AdFill fill = AdFill::Always;
  double flakyFailureRate = 0.5;  // share of loads that find nothing when Flaky
  bool offline = false;           // every load fails with NoNetwork
  double loadDelaySeconds = 0.5;  // also the time the SDK takes to initialise
  double ecpm = 2.0;              // US dollars per thousand full-screen impressions
  double bannerEcpm = 0.4;        // per thousand banner and medium-rectangle impressions
  double interstitialSeconds = 5.0;
  double rewardedSeconds = 15.0;
  double appOpenSeconds = 3.0;
  // When interstitials and app-open ads may be closed; a rewarded video only once it ended.
  double closableAfterSeconds = 3.0;
  double bannerRefreshSeconds = 30.0;
  // Headless runs: a full-screen ad closes by itself once it has played.
  bool autoClose = true;
  std::string networkName = "QuorraLocal";
  std::string countryCode = "US";
  uint64_t seed = 1;  // of the flaky fill
};

// The full-screen ad on screen, for the window to draw: a countdown, and a close button once
// `canClose`.
struct FullScreenAd {
  engine::AdKind kind = engine::AdKind::Interstitial;
  std::string adUnit;
  std::string placement;
  double length = 0.0;         // seconds it plays
  double closableAfter = 0.0;  // seconds after the start
  double elapsed = 0.0;
  bool canClose = false;
  bool rewardGranted = false;

  bool Rewards() const;
  // Whole seconds left, rounded up.
  int Countdown() const;
};

struct AdViewState {
  engine::AdKind kind = engine::AdKind::Banner;
  std::string adUnit;
  engine::AdViewPosition position = engine::AdViewPosition::BottomCenter;
  uint32_t background = 0;  // 0xRRGGBBAA
  bool shown = false;
  bool loaded = false;
};

// A self-contained ad network on the frame loop. Loads answer after the load delay with the
// configured fill; a shown full-screen ad plays for its length (Displayed and RevenuePaid at
// the start, ReceivedReward when a rewarded kind has played through, Hidden when closed, each
// delivered on its own frame); banners and medium rectangles refresh while shown, each fill
// an impression with revenue. Ad units are 16 hexadecimal digits; any other text is no unit
// of this network and never fills. Events go to the journal and then to the handler of their
// kind, on the main thread during Tick.
class LocalAdNetwork {
 public:
  using EventHandler = std::function<void(const engine::AdEvent&)>;

  LocalAdNetwork(LocalAdNetworkSettings settings, std::shared_ptr<EventJournal> journal);

  const LocalAdNetworkSettings& settings() const { return settings_; }
  void SetFill(AdFill fill) { settings_.fill = fill; }
  void SetOffline(bool offline) { settings_.offline = offline; }
  void SetAutoClose(bool autoClose) { settings_.autoClose = autoClose; }
  void SetLoadDelay(double seconds);
  void SetEcpm(double ecpm);

  // Handlers for the mediation kinds and for app-open ads.
  void SetMediationHandler(EventHandler handler) { mediationHandler_ = std::move(handler); }
  void SetAppOpenHandler(EventHandler handler) { appOpenHandler_ = std::move(handler); }
  // Told at once when a full-screen ad comes on screen (true) and when it goes (false).
  void SetShowingHandler(std::function<void(bool)> handler) {
    showingHandler_ = std::move(handler);
  }

  void SetUserId(const std::string& userId) { userId_ = userId; }
  const std::string& userId() const { return userId_; }
  void SetSdkKey(const std::string& sdkKey) { sdkKey_ = sdkKey; }
  // Needs an SDK key of 86 letters, digits, '-' or '_'; without one it logs an error and
  // never initialises.
  void Initialize(engine::IAdMediationService::InitializedHandler onInitialized);
  bool IsInitialized() const { return initialized_; }

  void LoadAd(engine::AdKind kind, const std::string& adUnit);
  bool IsAdReady(engine::AdKind kind, const std::string& adUnit) const;
  void ShowAd(engine::AdKind kind, const std::string& adUnit, const std::string& placement);

  void CreateAdView(engine::AdKind kind, const std::string& adUnit,
                    engine::AdViewPosition position);
  void SetAdViewBackgroundColor(const std::string& adUnit, uint32_t rgba);
  void ShowAdView(const std::string& adUnit);
  void HideAdView(const std::string& adUnit);

  // The full-screen ad on screen, or null.
  const FullScreenAd* showing() const { return showing_ ? &*showing_ : nullptr; }
  // The close button; false while the ad may not be closed yet (or none is shown).
  bool Close();
  // The player tapped the ad.
  void Click();
  std::vector<AdViewState> views() const;
  // Where a view sits on the 1080×1920 screen (origin top left): its min and max corners.
  // 320×50 and 300×250 points, scaled to the screen's width as a phone shows them.
  static void ViewRect(const AdViewState& view, glm::vec2& min, glm::vec2& max);

  static bool IsAdUnit(std::string_view adUnit);
  static bool IsSdkKey(std::string_view sdkKey);

  // Delivers what is due by `now` (unscaled seconds) and moves the shown ad on.
  void Tick(double now);

 private:
  struct View {
    AdViewState state;
    bool loading = false;
    bool impressionCounted = false;
    double nextRefresh = std::numeric_limits<double>::infinity();
  };
  void Schedule(double delay, std::function<void()> action);
  void Emit(engine::AdEvent event);
  engine::AdEvent Event(engine::AdKind kind, engine::AdEventType type, const std::string& adUnit,
                        const std::string& placement = "") const;
  // Why a load finds nothing, or none.
  std::optional<engine::AdError> LoadOutcome(engine::AdKind kind, const std::string& adUnit);
  void LoadView(const std::string& adUnit);
  void CountViewImpression(View& view);
  void Hide();

  LocalAdNetworkSettings settings_;
  std::shared_ptr<EventJournal> journal_;
  std::mt19937_64 random_;
  EventHandler mediationHandler_;
  EventHandler appOpenHandler_;
  std::function<void(bool)> showingHandler_;
  std::string userId_;
  std::string sdkKey_;
  bool initialized_ = false;
  double now_ = 0.0;
  double shownAt_ = 0.0;
  std::multimap<double, std::function<void()>> due_;  // equal times run in scheduling order
  std::map<std::string, engine::AdKind> loading_;
  std::map<std::string, engine::AdKind> ready_;
  std::optional<FullScreenAd> showing_;
  std::map<std::string, View> views_;
};
