#include "app/GameDriver.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/Driver.h"
#include "app/GameHost.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "progress/IDataLevel.h"
#include "progress/LevelResult.h"
#include "progress/PlayerDataManager.h"
#include "ui/PopupNoInternet.h"
#include "ui/PopupRateGame.h"
#include "ui/UiMainLobby.h"
#include "ui/framework/PopupDialogCanvas.h"
#include "ui/framework/UICanvas.h"
#include "ui/framework/WaitingCanvas.h"
#include "util/TypeName.h"

using Json = Driver::Json;

namespace {

// The readable name of a screen's type, worked out once per type: every snapshot names them.
const std::string& ScreenName(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::string> names;
  auto it = names.find(type);
  if (it == names.end()) it = names.emplace(type, DemangledName(type)).first;
  return it->second;
}

// A screen as the driver sees it: every UICanvas of the loaded scenes and the two overlays.
struct ScreenView {
  std::string name;
  engine::Component* component;
  bool open;
};

std::vector<ScreenView> AllScreens(engine::Engine& engine) {
  std::vector<ScreenView> out;
  for (UICanvas* screen : engine.FindObjectsOfType<UICanvas>(true))
    out.push_back({ScreenName(typeid(*screen)), screen, screen->IsShow()});
  for (PopupDialogCanvas* dialog : engine.FindObjectsOfType<PopupDialogCanvas>(true))
    out.push_back({"PopupDialogCanvas", dialog, dialog->IsShow()});
  for (WaitingCanvas* waiting : engine.FindObjectsOfType<WaitingCanvas>(true))
    out.push_back({"WaitingCanvas", waiting, waiting->IsShow()});
  for (PopupRateGame* rate : engine.FindObjectsOfType<PopupRateGame>(true))
    out.push_back({"PopupRateGame", rate, rate->gameObject()->activeInHierarchy()});
  for (PopupNoInternet* popup : engine.FindObjectsOfType<PopupNoInternet>(true))
    out.push_back({"PopupNoInternet", popup, popup->IsPopupShown()});
  return out;
}

// "btnPlay", or "Chest_0/btnChest" for a button among several of one name: the parent's name,
// a slash, the button's.
engine::Button* FindButton(engine::Component* screen, const std::string& name) {
  const size_t slash = name.rfind('/');
  const std::string own = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::string parent = slash == std::string::npos ? "" : name.substr(0, slash);
  for (engine::Button* b : screen->GetComponentsInChildren<engine::Button>(true)) {
    if (b->gameObject()->name() != own) continue;
    if (parent.empty()) return b;
    engine::Transform* up = b->transform()->parent();
    if (up && up->gameObject()->name() == parent) return b;
  }
  return nullptr;
}

GameManager& RequireGameManager() {
  GameManager* gm = GameManager::Instance();
  if (!gm) throw DriverError("the game manager is not loaded yet");
  return *gm;
}

void AddState(engine::Engine& engine, Json& state) {
  GameManager* gm = GameManager::Instance();
  state["gameState"] = gm ? Json(ToString(gm->GameStateController()->CurrentGameState())) : Json();
  IDataLevel* record = gm ? gm->DataLevelRecord() : nullptr;
  state["displayLevel"] = record ? Json(record->DisplayLevel()) : Json();
  state["levelIndex"] = record ? Json(record->GetCurrentLevel()) : Json();
  // The scene being played while a level is loaded, else the one the record points at.
  LevelManager* level = gm ? gm->LevelManager() : nullptr;
  if (level && level->gameObject()->scene())
    state["buildIndex"] = level->gameObject()->scene()->buildIndex();
  else
    state["buildIndex"] = record ? Json(record->GetBuildIndex()) : Json();
  PlayerDataManager* store = PlayerDataManager::Instance();
  state["gold"] = store ? Json(store->GetGold()) : Json();
  state["keys"] = store ? Json(store->GetKey()) : Json();
  Json screens = Json::array();
  for (const ScreenView& s : AllScreens(engine))
    if (s.open) screens.push_back(s.name);
  state["screens"] = screens;
  state["result"] = level ? Json(ToString(level->Result())) : Json();
}

}  // namespace

void AddGameCommands(Driver& driver, GameHost& host) {
  driver.AddStateContributor([&host](Json& state) { AddState(host.engine(), state); });

  driver.AddCommand("tap", [&host](const Json& r) {
    const std::string screenName = Driver::StringField(r, "screen");
    const std::string buttonName = Driver::StringField(r, "button");
    const ScreenView* found = nullptr;
    std::vector<ScreenView> screens = AllScreens(host.engine());
    for (const ScreenView& s : screens)
      if (s.name == screenName && (!found || s.open)) found = &s;
    if (!found) throw DriverError("no screen \"" + screenName + "\"");
    if (!found->open) throw DriverError("screen \"" + screenName + "\" is closed");
    engine::Button* button = FindButton(found->component, buttonName);
    if (!button)
      throw DriverError("screen \"" + screenName + "\" has no button \"" + buttonName + "\"");
    std::string whyNot;
    if (!button->Press(&whyNot)) throw DriverError(whyNot);
    return Json::object();
  });

  driver.AddCommand("loadLevel", [&host](const Json&) {
    GameManager& gm = RequireGameManager();
    // The lobby screen would stay over the level and take the presses meant for the hero; the
    // play button closes it before its transition loads the level, so the shortcut does too.
    for (UiMainLobby* lobby : host.engine().FindObjectsOfType<UiMainLobby>())
      if (lobby->IsShow()) lobby->Show(false, true);
    gm.LoadLevel();
    return Json::object();
  });
}
