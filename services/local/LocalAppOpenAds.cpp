/*
 * Serves the app-open interface by forwarding to the shared ad network with the AppOpen kind.
 */
#include "services/local/LocalAppOpenAds.h"

#include "services/local/LocalAdNetwork.h"

LocalAppOpenAds::LocalAppOpenAds(std::shared_ptr<LocalAdNetwork> network)
    : network_(std::move(network)) {}

LocalAppOpenAds::~LocalAppOpenAds() { network_->SetAppOpenHandler(nullptr); }

void LocalAppOpenAds::SetEventHandler(EventHandler handler) {
  network_->SetAppOpenHandler(std::move(handler));
}

// Remembered because IsAdAvailable and ShowAd take no unit: they act on the last one requested.
void LocalAppOpenAds::LoadAd(const std::string& adUnit) {
  adUnit_ = adUnit;
  network_->LoadAd(engine::AdKind::AppOpen, adUnit);
}

bool LocalAppOpenAds::IsAdAvailable() const {
  return network_->IsAdReady(engine::AdKind::AppOpen, adUnit_);
}

void LocalAppOpenAds::ShowAd() { network_->ShowAd(engine::AdKind::AppOpen, adUnit_, kPlacement); }
