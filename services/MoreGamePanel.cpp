/*
 * Fills the panel's slots with promoted games. Start uses the answer already parsed in this run,
 * else the cached text or a fresh server answer; the text goes through OnLoadAdData, which parses
 * it into the shared data and has HandleData draw games into slots. Update repeats only that draw,
 * so a panel asks the server at most once, at its start.
 */
#include "services/MoreGamePanel.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/IHttpClient.h"
#include "platform/services/IPackageQuery.h"
#include "platform/services/IReachability.h"
#include "platform/services/Services.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AppInfoItem.h"
#include "services/PackageUtils.h"
#include "services/PromotionSettings.h"

std::shared_ptr<const AppPromotion> MoreGamePanel::data;

std::string MoreGamePanel::RequestUrl() {
  const PromotionSettings& settings = PromotionSettings::Current();
  if (settings.serverUrl.empty()) return {};
  return settings.serverUrl + "/api/cross_promotion?PackageName=" + settings.packageName +
         "&Platform=0";
}

void MoreGamePanel::Start() {
  type = TypeMoreGamePanel::EndGame_SceneLevel;
  // HandleData shows only the slots it fills: with 2 games for 3 slots, the third stays hidden.
  for (auto& slot : listGames)
    if (slot) slot->gameObject()->SetActive(false);
  started_ = true;
  nextReload_ = engine::Time::unscaledTimeAsDouble() + timeToLoadPromo;

  if (data) {
    HandleData();
    return;
  }
  auto& services = engine::Engine::Current().System<engine::Services>();
  const std::string url = RequestUrl();
  // Offline or without a server the last kept answer is used, and PromoteDefault when none was
  // ever kept.
  if (services.reachability().internetReachability() == engine::NetworkReachability::NotReachable ||
      url.empty()) {
    OnLoadAdData(engine::PlayerPrefs::GetString(kCacheKey, PromoteDefault));
    return;
  }
  const PromotionSettings& settings = PromotionSettings::Current();
  engine::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = settings.timeoutSeconds;
  request.maxBodyBytes = settings.maxAnswerBytes;
  engine::Ref<MoreGamePanel> self(this);
  services.http().Get(std::move(request), [self](engine::HttpResponse r) {
    MoreGamePanel* panel = self.get();
    // The answer may come after the panel is gone, so the reference is checked before use.
    if (!panel) return;
    // Stays empty only for an answer that arrived and parsed; any text in it sends the panel to
    // PromoteDefault and leaves the cache untouched.
    std::string why;
    if (r.error != engine::HttpError::None)
      why = std::string(engine::ToString(r.error)) + " " + r.errorMessage;
    else if (!r.ok())
      why = "HTTP status " + std::to_string(r.status);
    else
      // Only an answer that reads is kept, so a broken one leaves the cached one as it was.
      AppPromotion::Parse(r.body, &why);
    if (!why.empty()) {
      engine::Debug::Log("Promotion request failed: " + why);
      panel->OnLoadAdData(panel->PromoteDefault);
      return;
    }
    engine::PlayerPrefs::SetString(kCacheKey, r.body);
    engine::PlayerPrefs::Save();
    panel->OnLoadAdData(engine::PlayerPrefs::GetString(kCacheKey, panel->PromoteDefault));
  });
}

void MoreGamePanel::Update() {
  // The repeating reshuffle: its ticks while the panel is out of view do nothing, so only
  // the ones seen here matter; they stay on the grid of the panel's start.
  if (!started_ || timeToLoadPromo <= 0.0f) return;
  const double now = engine::Time::unscaledTimeAsDouble();
  // One redraw covers all missed ticks: with a 10 s period and nextReload_ at 110, a first look at
  // 135 redraws once and moves nextReload_ to 140.
  if (now < nextReload_) return;
  while (nextReload_ <= now) nextReload_ += timeToLoadPromo;
  HandleData();
}

void MoreGamePanel::OnLoadAdData(const std::string& json) {
  if (json.empty()) return;
  std::string error;
  std::optional<AppPromotion> parsed = AppPromotion::Parse(json, &error);
  if (!parsed) {
    engine::Debug::Log("Promotion answer unreadable: " + error);
    return;
  }
  // Replaced only after a full parse, so unreadable text leaves the data of every panel as it was.
  data = std::make_shared<const AppPromotion>(std::move(*parsed));
  HandleData();
}

void MoreGamePanel::HandleData() {
  std::shared_ptr<const AppPromotion> shared = data;
  if (!shared || !shared->App || shared->App->empty()) return;
  // A copy, because installed and drawn games are erased from it while the shared answer must stay
  // whole for the next draw.
  std::vector<PromotionConfig> games = *shared->App;
  // Runs from the back so that an erase does not shift the entries still to be checked.
  for (size_t i = games.size(); i-- > 0;)
    if (PackageUtils::CheckInstalled(games[i].PackageName)) games.erase(games.begin() + i);
  for (auto& slot : listGames) {
    if (games.empty()) break;
    if (!slot) continue;
    // Used directly as an index, so the upper bound must be exclusive. Erasing the drawn game
    // keeps one entry from filling two slots.
    const int index = engine::Random::Range(0, static_cast<int>(games.size()));
    PromotionConfig game = std::move(games[index]);
    games.erase(games.begin() + index);
    slot->gameObject()->SetActive(true);
    slot->LoadInfo(game, type);
  }
}
