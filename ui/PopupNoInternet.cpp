/*
 * Polls reachability from Update and turns the answer into a popup state, a time scale and the
 * delay until the next poll.
 */
#include "ui/PopupNoInternet.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/IReachability.h"
#include "platform/services/Services.h"
#include "services/VexonRemoteConfig.h"

// Starts the timer full, so the first Update checks without waiting.
void PopupNoInternet::Awake() { timeCheckInternet = interval; }

void PopupNoInternet::Update() {
  timeCheckInternet += engine::Time::unscaledDeltaTime();
  if (timeCheckInternet < timeToCheckInternet) return;
  timeCheckInternet = 0.0f;
  if (!VexonRemoteConfig::GetBoolConfig("config_check_internet", true)) return;

  const engine::NetworkReachability reachability =
      engine::Engine::Current().System<engine::Services>().reachability().internetReachability();
  if (reachability != engine::NetworkReachability::NotReachable) {
    engine::Time::SetTimeScale(1.0f);
    timeToCheckInternet = interval;
    SetPopupShown(false);
  } else {
    // The shorter delay lets the game resume soon after the connection returns.
    timeToCheckInternet = kOfflineInterval;
    SetPopupShown(true);
    engine::Time::SetTimeScale(0.0f);
  }
}

bool PopupNoInternet::IsPopupShown() const {
  engine::Transform* t = transform();
  return t->childCount() > 0 && t->GetChild(0)->gameObject()->activeSelf();
}

void PopupNoInternet::SetPopupShown(bool shown) {
  engine::Transform* t = transform();
  // Only the child is switched. Deactivating this component's own object would stop Update, and
  // with it the check that closes the popup.
  if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(shown);
}
