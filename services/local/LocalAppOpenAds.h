#pragma once

#include <memory>
#include <string>

#include "platform/services/IAppOpenAdService.h"

class LocalAdNetwork;

// App-open ads from the local ad network; they need no SDK initialisation.
class LocalAppOpenAds : public engine::IAppOpenAdService {
 public:
  explicit LocalAppOpenAds(std::shared_ptr<LocalAdNetwork> network);
  ~LocalAppOpenAds() override;

  void SetEventHandler(EventHandler handler) override;
  void LoadAd(const std::string& adUnit) override;
  bool IsAdAvailable() const override;
  void ShowAd() override;

  static constexpr const char* kPlacement = "app_open";

 private:
  std::shared_ptr<LocalAdNetwork> network_;
  std::string adUnit_;  // of the last load
};
