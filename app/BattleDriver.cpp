/*
 * Writes the battle's fields of the driver's state directly as JSON text, walking from the lobby's
 * towers to their floors and on to what stands there. It only reads the game. The driver calls the
 * registered writer while it builds a state answer.
 */
#include "app/BattleDriver.h"

#include <glm/glm.hpp>

#include "app/Driver.h"
#include "app/JsonText.h"
#include "battle/Floor.h"
#include "battle/IInteractable.h"
#include "battle/LobbyManager.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "platform/core/GameObject.h"

namespace {

void Vec(JsonText& out, glm::vec3 v) {
  out.BeginArray().Value(v.x).Value(v.y).Value(v.z).EndArray();
}

void FloorState(JsonText& out, const Floor& floor) {
  out.BeginObject();
  Vec(out.Key("position"), floor.transform()->position());
  out.Key("locked").Value(floor.IsLock());
  out.Key("interactables").BeginArray();
  for (const Interactable& record : floor.Interactables()) {
    // The live numbers when the interactable is still there; its record otherwise.
    const IInteractable* live = record.interactable();
    out.BeginObject();
    out.Key("type").Value(ToString(live ? live->InteractableType() : record.type));
    out.Key("power").Value(live ? live->Power() : record.power);
    out.Key("operator")
        .Value(ToString(live ? live->ArithmeticOperator() : record.arithmeticOperator));
    out.Key("slot").Value(record.position);
    out.EndObject();
  }
  out.EndArray().EndObject();
}

// Written as text: a level's towers are most of a snapshot taken in play.
void WriteState(JsonText& out) {
  // Without a lobby both keys are still written, as null, so a client finds the same fields in and
  // out of a battle.
  LobbyManager* lm = LobbyManager::instance();
  if (!lm) {
    out.Key("towers").Null();
    out.Key("playerTower").Null();
    return;
  }
  out.Key("towers").BeginArray();
  for (Tower* tower : lm->ListTower()) {
    out.BeginObject();
    Vec(out.Key("position"), tower->transform()->position());
    out.Key("floors").BeginArray();
    // An empty reference is left out, so the array can be shorter than `listFloors`. The player's
    // tower below reports the plain list size instead.
    for (const engine::Ref<Floor>& floor : tower->listFloors)
      if (const Floor* f = floor.get()) FloorState(out, *f);
    out.EndArray().EndObject();
  }
  out.EndArray();
  if (const Tower_Player* own = lm->CurrentTowerPlayer())
    out.Key("playerTower")
        .BeginObject()
        .Key("floors")
        .Value(static_cast<int>(own->listFloors.size()))
        .EndObject();
  else
    out.Key("playerTower").Null();
}

}  // namespace

// The names must match the keys WriteState writes: the driver uses them to skip the writer when a
// client asks for other fields. The host is not needed, since the lobby is reached through its
// static instance.
void AddBattleCommands(Driver& driver, GameHost&) {
  driver.AddStateWriter(WriteState, {"towers", "playerTower"});
}
