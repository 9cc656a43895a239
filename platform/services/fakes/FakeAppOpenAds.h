#pragma once

#include <string>
#include <vector>

#include "platform/services/IAppOpenAdService.h"
#include "platform/services/fakes/FakeAnswers.h"

namespace engine {

// A scriptable app-open ad service: loads fill unless `fill` is false; a show of a loaded ad
// gives Displayed then Hidden, of none DisplayFailed.
class FakeAppOpenAds : public IAppOpenAdService {
 public:
  std::vector<std::string> calls;  // "LoadAd <unit>", "ShowAd"
  FakeAnswers answers;
  bool fill = true;
  int shown = 0;

  void SetAvailable(bool available) { available_ = available; }

  void SetEventHandler(EventHandler handler) override { handler_ = std::move(handler); }
  void LoadAd(const std::string& adUnit) override;
  bool IsAdAvailable() const override { return available_; }
  void ShowAd() override;

 private:
  void Emit(AdEventType type, AdErrorCode error = AdErrorCode::None);

  EventHandler handler_;
  std::string adUnit_;
  bool available_ = false;
};

}  // namespace engine
