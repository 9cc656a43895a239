#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/IAdMediationService.h"
#include "platform/services/fakes/FakeAnswers.h"

namespace engine {

// A scriptable ad mediation service. Loads fill (Loaded, the unit becomes ready) unless
// `fill` is false (LoadFailed with `loadError`). Showing a ready full-screen ad plays it
// through: Displayed, RevenuePaid, ReceivedReward (rewarded kinds, when `grantReward`),
// Hidden; showing one that is not ready gives DisplayFailed. Emit() sends any event.
class FakeAdMediation : public IAdMediationService {
 public:
  struct Call {
    std::string name;  // the method, e.g. "ShowAd"
    AdKind kind = AdKind::Interstitial;
    std::string adUnit;
    std::string placement;
    bool operator==(const Call&) const = default;
  };

  std::vector<Call> calls;
  FakeAnswers answers;

  bool fill = true;
  AdErrorCode loadError = AdErrorCode::NoFill;
  bool grantReward = true;
  double revenue = 0.001;
  std::string networkName = "FakeNetwork";
  AdSdkConfiguration configuration{"US"};

  std::string userId;
  std::string sdkKey;

  int CountCalls(const std::string& name) const;
  void SetReady(const std::string& adUnit, bool ready) { ready_[adUnit] = ready; }
  bool IsViewShown(const std::string& adUnit) const;
  uint32_t ViewBackgroundColor(const std::string& adUnit) const;
  void Emit(const AdEvent& event);

  void SetEventHandler(EventHandler handler) override { handler_ = std::move(handler); }
  void SetUserId(const std::string& id) override;
  void SetSdkKey(const std::string& key) override;
  void Initialize(InitializedHandler onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void LoadAd(AdKind kind, const std::string& adUnit) override;
  bool IsAdReady(AdKind kind, const std::string& adUnit) const override;
  void ShowAd(AdKind kind, const std::string& adUnit, const std::string& placement) override;
  void CreateAdView(AdKind kind, const std::string& adUnit, AdViewPosition position) override;
  void SetAdViewBackgroundColor(const std::string& adUnit, uint32_t rgba) override;
  void ShowAdView(const std::string& adUnit) override;
  void HideAdView(const std::string& adUnit) override;

 private:
  struct View {
    AdKind kind = AdKind::Banner;
    bool shown = false;
    uint32_t background = 0;
  };
  AdEvent Event(AdKind kind, AdEventType type, const std::string& adUnit,
                const std::string& placement = "") const;

  EventHandler handler_;
  bool initialized_ = false;
  std::map<std::string, bool> ready_;
  std::map<std::string, View> views_;
};

}  // namespace engine
