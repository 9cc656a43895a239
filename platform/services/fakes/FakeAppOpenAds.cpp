/*
 * Plays app-open ads from load to show, recording each call and sending its events through
 * `answers`; events name the unit of the latest load.
 */
#include "platform/services/fakes/FakeAppOpenAds.h"

namespace engine {

void FakeAppOpenAds::Emit(AdEventType type, AdErrorCode error) {
  if (!handler_) return;
  AdEvent e;
  e.kind = AdKind::AppOpen;
  e.type = type;
  e.info.adUnitIdentifier = adUnit_;
  e.error = {error, error == AdErrorCode::None ? "" : ToString(error)};
  handler_(e);
}

void FakeAppOpenAds::LoadAd(const std::string& adUnit) {
  calls.push_back("LoadAd " + adUnit);
  adUnit_ = adUnit;
  answers.Answer([this] {
    if (fill) {
      available_ = true;
      Emit(AdEventType::Loaded);
    } else {
      Emit(AdEventType::LoadFailed, AdErrorCode::NoFill);
    }
  });
}

void FakeAppOpenAds::ShowAd() {
  calls.push_back("ShowAd");
  if (!available_) {
    answers.Answer([this] { Emit(AdEventType::DisplayFailed, AdErrorCode::AdNotReady); });
    return;
  }
  // Cleared before the events, so a load made by the handler on Hidden is kept, and a second show
  // while this one is held fails.
  available_ = false;
  ++shown;
  answers.Answer([this] {
    Emit(AdEventType::Displayed);
    Emit(AdEventType::Hidden);
  });
}

}  // namespace engine
