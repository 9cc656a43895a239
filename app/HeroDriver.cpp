/*
 * Lets a test read the hero and boss and drop the hero on a floor of either tower. A drop turns
 * the requested index into a floor object, then drags the hero there through HeroDrag, stepping
 * the host frame by frame. Both paths look the level up through LobbyManager::instance() on each
 * call, so no level pointer is kept between requests. Because a step can unload the level,
 * whatever the retry loop uses is held in engine::Ref and tested before each try. Refusals leave
 * as DriverError with the reason.
 */
#include "app/HeroDriver.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/Driver.h"
#include "app/GameHost.h"
#include "battle/BossController.h"
#include "battle/Floor.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "battle/PlayerControllerDrag.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

using Json = Driver::Json;

namespace {

// Frames a drop waits for its floor to come into view.
constexpr int kViewWaitFrames = 180;

Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Both keys are written on each call, as null when there is nothing to report. The boss is looked
// up apart from the hero, so either can be null while the other is filled.
void AddState(Json& state) {
  LobbyManager* lm = LobbyManager::instance();
  PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  if (hero) {
    Json h;
    h["power"] = hero->CurrentPower();
    h["position"] = Vec(hero->transform()->position());
    h["controllable"] = hero->controllable();
    h["dragging"] = hero->IsDragging();
    h["dead"] = hero->IsDead();
    state["hero"] = h;
  } else {
    state["hero"] = nullptr;
  }
  if (BossController* boss = lm ? lm->Boss() : nullptr) {
    Json b;
    b["power"] = boss->Power();
    b["dead"] = boss->IsDead();
    state["boss"] = b;
  } else {
    state["boss"] = nullptr;
  }
}

// JSON numbers arrive here as double: 3.0 gives 3, while 2.5, -1 and NaN are refused (NaN differs
// from its own floor). The upper bound keeps the cast to int in range.
int FloorIndex(const Json& request) {
  double v = Driver::NumberField(request, "floor");
  if (v != std::floor(v) || v < 0 || v > 1e6)
    throw DriverError("\"floor\" must be a whole number, at least 0");
  return static_cast<int>(v);
}

Json Drop(GameHost& host, const Json& request) {
  const int index = FloorIndex(request);
  bool own = false;
  if (auto it = request.find("player"); it != request.end()) {
    if (!it->is_boolean()) throw DriverError("\"player\" must be true or false");
    own = it->get<bool>();
  }
  LobbyManager* lm = LobbyManager::instance();
  PlayerController* hero = lm ? lm->PlayerController() : nullptr;
  if (!hero) throw DriverError("no level is being played");
  if (hero->IsDead()) throw DriverError("the hero is dead");
  if (!hero->IsIngame() || !hero->controllable() || hero->IsHeld())
    throw DriverError("the hero is not controllable now");

  engine::Ref<engine::GameObject> target;
  if (own) {
    Tower_Player* tower = lm->CurrentTowerPlayer();
    if (!tower) throw DriverError("the level has no player's tower");
    // The size is tested before the slot, so the index is in bounds when the slot is read;
    // FloorIndex has already ruled out negatives. A slot inside the list can still be empty.
    if (index >= static_cast<int>(tower->listFloors.size()) || !tower->listFloors[index])
      throw DriverError("the player's tower has no floor " + std::to_string(index) + " (it has " +
                        std::to_string(tower->listFloors.size()) + ")");
    target = tower->listFloors[index];
  } else {
    Tower* tower = lm->CurrentTower();
    // A tower the last fight cleared gives way to the next one on the coming frame; a person's
    // drag starts after that, so the floor is one of the next tower's.
    const std::vector<Tower*>& towers = lm->ListTower();
    // An empty tower counts as clearing only if something follows it, another tower or a boss.
    // With two towers left the target becomes towers[1]; with one tower and a boss there is no
    // next tower, so the drop is refused below. An empty last tower with no boss stays the target.
    const bool clearing =
        tower && tower->ListInteractables().empty() && (towers.size() > 1 || lm->Boss());
    if (clearing) tower = towers.size() > 1 ? towers[1] : nullptr;
    if (!tower) throw DriverError("there is no enemy tower to drop on");
    if (index >= static_cast<int>(tower->listFloors.size()))
      throw DriverError("the current enemy tower has no floor " + std::to_string(index) +
                        " (it has " + std::to_string(tower->listFloors.size()) + ")");
    if (!tower->listFloors[index])
      throw DriverError("floor " + std::to_string(index) +
                        " of the current enemy tower has become the hero's own");
    // The index was checked against the next tower before this step, so a bad one costs no frame.
    // The current tower must then be that same tower, or the index would mean a different floor.
    if (clearing) {
      host.Step();
      if (lm->CurrentTower() != tower)
        throw DriverError("the cleared tower did not give way to the next one");
    }
    // The player's tower lists floor objects themselves; here the list holds components, so the
    // object is taken from the entry.
    target = tower->listFloors[index]->gameObject();
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw DriverError("there is no main camera");

  // {"plan":true}: only where a person would press and let go, for outside input (a real
  // mouse); nothing is touched.
  if (auto it = request.find("plan"); it != request.end() && it->is_boolean() && it->get<bool>()) {
    glm::vec2 from, to;
    if (!HeroDrag::Points(*hero, *target, *camera, from, to))
      throw DriverError("the hero or the floor is not on the screen");
    // The points count y from the bottom of the screen, the answer from the top: at height 1080, a
    // y of 200 is sent as 880.
    const float h = static_cast<float>(engine::Screen::height());
    return Json{{"from", {from.x, h - from.y}}, {"to", {to.x, h - to.y}}};
  }

  const std::string what = (own ? "floor " : "enemy floor ") + std::to_string(index);
  // After a tower is conquered the camera glides to the next one: like a person, wait (up to
  // kViewWaitFrames) for the floor to come into view.
  HeroDrag::Result drag;
  engine::Ref<PlayerController> heroRef = hero;
  engine::Ref<engine::Camera> cameraRef = camera;
  // The first try comes at once and each off-screen result costs one more frame, so the limit of
  // 180 allows 181 tries with 180 frames between them. Any other outcome ends the loop
  // immediately.
  for (int waited = 0;; ++waited) {
    // The step at the end of the previous round may have destroyed any of the three, so they are
    // tested before being dereferenced.
    if (!heroRef || !cameraRef || !target) {
      drag.outcome = HeroDrag::Outcome::Gone;
      break;
    }
    // The drag's own frames run inside this call through the callback, so the level can also go
    // away here; that comes back as an outcome.
    drag = HeroDrag::Run(*heroRef, *target, *cameraRef, [&host] { host.Step(); });
    if (drag.outcome != HeroDrag::Outcome::OffScreen || waited == kViewWaitFrames) break;
    host.Step();
  }
  switch (drag.outcome) {
    case HeroDrag::Outcome::OffScreen:
      throw DriverError("the hero or " + what + " is not on the screen");
    case HeroDrag::Outcome::NotTaken:
      throw DriverError("the hero could not be taken hold of (the press went to " + drag.why + ")");
    case HeroDrag::Outcome::Gone:
      throw DriverError("the level was unloaded during the drag");
    case HeroDrag::Outcome::Released:
      break;
  }
  // Only a released drag gets here. The result is overwritten on each try and the waiting steps
  // are not added to it, so the count leaves out the time spent waiting for the view.
  return Json{{"frames", drag.frames}};
}

}  // namespace

// The command keeps a reference to the host, which must therefore outlive the driver's use of it.
void AddHeroCommands(Driver& driver, GameHost& host) {
  driver.AddStateContributor(AddState, {"hero", "boss"});
  driver.AddCommand("drop", [&host](const Json& request) { return Drop(host, request); });
}
