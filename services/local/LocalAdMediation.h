/*
 * Declares the engine-facing mediation service that forwards to a LocalAdNetwork. The network is
 * only forward-declared, so code that includes this header does not depend on the simulation
 * behind it.
 */
#pragma once

#include <memory>

#include "platform/services/IAdMediationService.h"

class LocalAdNetwork;

// The mediation service over the local ad network.
class LocalAdMediation : public engine::IAdMediationService {
 public:
  explicit LocalAdMediation(std::shared_ptr<LocalAdNetwork> network);
  ~LocalAdMediation() override;

  void SetEventHandler(EventHandler handler) override;
  void SetUserId(const std::string& userId) override;
  void SetSdkKey(const std::string& sdkKey) override;
  void Initialize(InitializedHandler onInitialized) override;
  bool IsInitialized() const override;
  void LoadAd(engine::AdKind kind, const std::string& adUnit) override;
  bool IsAdReady(engine::AdKind kind, const std::string& adUnit) const override;
  void ShowAd(engine::AdKind kind, const std::string& adUnit,
              const std::string& placement) override;
  void CreateAdView(engine::AdKind kind, const std::string& adUnit,
                    engine::AdViewPosition position) override;
  void SetAdViewBackgroundColor(const std::string& adUnit, uint32_t rgba) override;
  void ShowAdView(const std::string& adUnit) override;
  void HideAdView(const std::string& adUnit) override;

 private:
  // Shared, since another service such as LocalAppOpenAds can run on the same network. Only the
  // network's mediation handler belongs to this object, and the destructor clears just that one.
  std::shared_ptr<LocalAdNetwork> network_;
};
