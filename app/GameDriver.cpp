#include "app/GameDriver.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/Driver.h"
#include "app/GameHost.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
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
  std::string_view name;  // ScreenName's, or a literal: outlives the view
  // Not owned. The list is built anew for each request and should not be kept across frames, as
  // the objects may be destroyed.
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

// Preferring one a person can see: several tabs may hold a cell of the same name.
engine::Button* FindButtonIn(engine::GameObject* root, const std::string& name) {
  engine::Button* found = nullptr;
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true))
    if (b->gameObject()->name() == name) {
      if (b->gameObject()->activeInHierarchy()) return b;
      if (!found) found = b;
    }
  return found;
}

void FindNamed(engine::Transform* t, const std::string& name,
               std::vector<engine::GameObject*>& out) {
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    if (child->gameObject()->name() == name) out.push_back(child->gameObject());
    FindNamed(child, name, out);
  }
}

// "btnPlay", or a path "Item_3/UNLOCK_BY_COIN": the descendant named Item_3, then the button
// named UNLOCK_BY_COIN below it.
engine::Button* FindButton(engine::GameObject* root, const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return FindButtonIn(root, path);
  std::vector<engine::GameObject*> holders;
  FindNamed(root->transform(), path.substr(0, slash), holders);
  engine::Button* found = nullptr;
  for (engine::GameObject* holder : holders)
    if (engine::Button* b = FindButton(holder, path.substr(slash + 1))) {
      if (b->gameObject()->activeInHierarchy()) return b;
      if (!found) found = b;
    }
  return found;
}

// Turns a missing manager into an error answer. Handlers should call it before they change
// anything.
GameManager& RequireGameManager() {
  GameManager* gm = GameManager::Instance();
  if (!gm) throw DriverError("the game manager is not loaded yet");
  return *gm;
}

void AddState(Json& state) {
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
}

void AddScreens(engine::Engine& engine, Json& state) {
  Json screens = Json::array();
  for (const ScreenView& s : AllScreens(engine))
    if (s.open) screens.push_back(std::string(s.name));
  state["screens"] = std::move(screens);
}

void AddResult(Json& state) {
  GameManager* gm = GameManager::Instance();
  LevelManager* level = gm ? gm->LevelManager() : nullptr;
  state["result"] = level ? Json(ToString(level->Result())) : Json();
}

}  // namespace

void AddGameCommands(Driver& driver, GameHost& host) {
  // Three parts, so that a snapshot asking for the result alone does not list the screens.
  driver.AddStateContributor(
      AddState, {"gameState", "displayLevel", "levelIndex", "buildIndex", "gold", "keys"});
  driver.AddStateContributor([&host](Json& state) { AddScreens(host.engine(), state); },
                             {"screens"});
  driver.AddStateContributor(AddResult, {"result"});

  driver.AddCommand("tap", [&host](const Json& r) {
    const std::string screenName = Driver::StringField(r, "screen");
    const std::string buttonName = Driver::StringField(r, "button");
    const ScreenView* found = nullptr;
    std::vector<ScreenView> screens = AllScreens(host.engine());
    for (const ScreenView& s : screens)
      if (s.name == screenName && (!found || s.open)) found = &s;
    if (!found) throw DriverError("no screen \"" + screenName + "\"");
    if (!found->open) throw DriverError("screen \"" + screenName + "\" is closed");
    engine::Button* button = FindButton(found->component->gameObject(), buttonName);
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
