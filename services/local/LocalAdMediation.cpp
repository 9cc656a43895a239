/*
 * Backs the engine's mediation interface with the local ad network. The calls go straight through
 * to the shared LocalAdNetwork, which holds all the state, so this object has none of its own.
 * Show and load calls return nothing; their outcome comes back later as events through the handler
 * set here, and IsInitialized and IsAdReady read the network's current state.
 */
#include "services/local/LocalAdMediation.h"

#include "services/local/LocalAdNetwork.h"

// `network` must not be null: every method, and the destructor, dereferences it unchecked.
LocalAdMediation::LocalAdMediation(std::shared_ptr<LocalAdNetwork> network)
    : network_(std::move(network)) {}

// The handler may point into objects that go with the services.
LocalAdMediation::~LocalAdMediation() { network_->SetMediationHandler(nullptr); }

// The network keeps one mediation handler, so a new one replaces the last. It gets the events of
// every kind except AppOpen, which has its own.
void LocalAdMediation::SetEventHandler(EventHandler handler) {
  network_->SetMediationHandler(std::move(handler));
}
void LocalAdMediation::SetUserId(const std::string& userId) { network_->SetUserId(userId); }
void LocalAdMediation::SetSdkKey(const std::string& sdkKey) { network_->SetSdkKey(sdkKey); }
void LocalAdMediation::Initialize(InitializedHandler onInitialized) {
  network_->Initialize(std::move(onInitialized));
}
bool LocalAdMediation::IsInitialized() const { return network_->IsInitialized(); }
void LocalAdMediation::LoadAd(engine::AdKind kind, const std::string& adUnit) {
  network_->LoadAd(kind, adUnit);
}
bool LocalAdMediation::IsAdReady(engine::AdKind kind, const std::string& adUnit) const {
  return network_->IsAdReady(kind, adUnit);
}
void LocalAdMediation::ShowAd(engine::AdKind kind, const std::string& adUnit,
                              const std::string& placement) {
  network_->ShowAd(kind, adUnit, placement);
}
void LocalAdMediation::CreateAdView(engine::AdKind kind, const std::string& adUnit,
                                    engine::AdViewPosition position) {
  network_->CreateAdView(kind, adUnit, position);
}
void LocalAdMediation::SetAdViewBackgroundColor(const std::string& adUnit, uint32_t rgba) {
  network_->SetAdViewBackgroundColor(adUnit, rgba);
}
void LocalAdMediation::ShowAdView(const std::string& adUnit) { network_->ShowAdView(adUnit); }
void LocalAdMediation::HideAdView(const std::string& adUnit) { network_->HideAdView(adUnit); }
