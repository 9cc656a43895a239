#include "app/PromoDriver.h"

#include "app/Driver.h"
#include "app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AppInfoItem.h"
#include "services/MoreGamePanel.h"

using Json = Driver::Json;

namespace {

Json SlotJson(const AppInfoItem* slot) {
  const bool shown =
      slot->gameObject()->activeInHierarchy() && slot->gAds && slot->gAds->activeInHierarchy();
  const bool assigned = slot->config.has_value() && slot->gameObject()->activeSelf();
  return Json{{"shown", shown},
              {"package", assigned ? Json(slot->config->PackageName) : Json()},
              {"name", assigned ? Json(slot->config->Name) : Json()},
              {"type", assigned ? Json(ToString(slot->config->Type)) : Json()},
              {"state", ToString(slot->nowState)}};
}

Json PromoJson(engine::Engine& engine) {
  for (MoreGamePanel* panel : engine.FindObjectsOfType<MoreGamePanel>()) {
    if (!panel->gameObject()->activeInHierarchy()) continue;
    Json slots = Json::array();
    for (const auto& slot : panel->listGames)
      if (slot) slots.push_back(SlotJson(slot.get()));
    return Json{{"slots", slots}};
  }
  return nullptr;
}

}  // namespace

void AddPromoCommands(Driver& driver, GameHost& host) {
  driver.AddStateContributor([&host](Json& state) { state["promo"] = PromoJson(host.engine()); });
}
