/*
 * Adds the enemy towers and the player's tower to the driver's `state` answer. The registered
 * function asks the current LobbyManager anew for each snapshot and keeps nothing between calls.
 */
#include "app/BattleDriver.h"

#include <glm/glm.hpp>

#include "app/Driver.h"
#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "battle/LobbyManager.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "platform/core/GameObject.h"

using Json = Driver::Json;

namespace {

Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Type, power and operator come from the live object where there is one, but the slot is taken
// from the record in either case.
Json FloorState(const Floor& floor) {
  Json items = Json::array();
  for (const Interactable& record : floor.Interactables()) {
    // The live numbers when the interactable is still there; its record otherwise.
    const IInteractable* live = record.interactable();
    Json item;
    item["type"] = ToString(live ? live->InteractableType() : record.type);
    item["power"] = live ? live->Power() : record.power;
    item["operator"] = ToString(live ? live->ArithmeticOperator() : record.arithmeticOperator);
    item["slot"] = record.position;
    items.push_back(item);
  }
  Json out;
  out["position"] = Vec(floor.transform()->position());
  out["locked"] = floor.IsLock();
  out["interactables"] = items;
  return out;
}

void AddState(Json& state) {
  LobbyManager* lm = LobbyManager::instance();
  // The keys are set to null rather than left out, so a client finds the same keys in every
  // snapshot.
  if (!lm) {
    state["towers"] = nullptr;
    state["playerTower"] = nullptr;
    return;
  }
  Json towers = Json::array();
  for (Tower* tower : lm->ListTower()) {
    Json floors = Json::array();
    // Floors whose reference no longer resolves are skipped. If the first of three is gone, the
    // answer lists two, and index 0 is the second entry of listFloors.
    for (const engine::Ref<Floor>& floor : tower->listFloors)
      if (const Floor* f = floor.get()) floors.push_back(FloorState(*f));
    Json t;
    t["position"] = Vec(tower->transform()->position());
    t["floors"] = floors;
    towers.push_back(t);
  }
  state["towers"] = towers;
  if (const Tower_Player* own = lm->CurrentTowerPlayer()) {
    Json t;
    // A plain number here, whereas `floors` of an enemy tower is an array.
    t["floors"] = own->listFloors.size();
    state["playerTower"] = t;
  } else {
    state["playerTower"] = nullptr;
  }
}

}  // namespace

void AddBattleCommands(Driver& driver, GameHost&) { driver.AddStateContributor(AddState); }
