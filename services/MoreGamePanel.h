#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "services/AppPromotion.h"
#include "services/TypeMoreGamePanel.h"
#include "ui/framework/UICanvas.h"

class AppInfoItem;

// A cross-promotion panel: slots of other games of the publisher, drawn at random from the
// promotion server's answer (cached under "VexonPromoJsonCache"), leaving out the games
// installed here, and redrawn every timeToLoadPromo seconds while the panel is in view. It
// works whenever its object is active; nothing opens it.
class MoreGamePanel : public UICanvas {
 public:
  static constexpr const char* kCacheKey = "VexonPromoJsonCache";

  // Scene data.
  std::vector<engine::Ref<AppInfoItem>> listGames;
  std::string PromoteDefault;
  TypeMoreGamePanel type = TypeMoreGamePanel::EndGame_SceneLevel;
  float timeToLoadPromo = 10.0f;

  // Shared by every panel for the whole run; null until an answer was parsed.
  static std::shared_ptr<const AppPromotion> data;

  void Start() override;
  void Update() override;
  void OnClickBack() {}
  void OnBackPressed() override { OnClickBack(); }

  void HandleData();
  void OnLoadAdData(const std::string& json);
  // "/api/cross_promotion?PackageName=…&Platform=0" on the configured server; empty when
  // none is set.
  static std::string RequestUrl();

 private:
  double nextReload_ = 0.0;
  bool started_ = false;
};
