#include "app/HeroDriver.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "app/Driver.h"
#include "app/GameHost.h"
#include "battle/BossController.h"
#include "battle/Floor.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "battle/Tower.h"
#include "battle/Tower_Player.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Input.h"

using Json = Driver::Json;

namespace {

// A drag takes this many frames from the hero to the floor, then waits up to as many again for
// the floor to be seen under the pointer before letting go.
constexpr int kDragFrames = 15;
// Where the hero is taken hold of: its chest.
constexpr float kGripHeight = 1.3f;
// How far inside the screen's edge a grip at the edge of the view is taken, in pixels.
constexpr float kEdge = 4.0f;

Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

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

int FloorIndex(const Json& request) {
  double v = Driver::NumberField(request, "floor");
  if (v != std::floor(v) || v < 0 || v > 1e6)
    throw DriverError("\"floor\" must be a whole number, at least 0");
  return static_cast<int>(v);
}

// The point on the logical screen where a person would put the pointer, or an error when it
// is not on the screen.
glm::vec2 OnScreen(engine::Camera* camera, glm::vec3 world, const std::string& what) {
  glm::vec3 s = camera->WorldToScreenPoint(world);
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > engine::Screen::width() ||
      s.y > engine::Screen::height())
    throw DriverError(what + " is not on the screen");
  return {s.x, s.y};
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
    if (index >= static_cast<int>(tower->listFloors.size()) || !tower->listFloors[index])
      throw DriverError("the player's tower has no floor " + std::to_string(index) + " (it has " +
                        std::to_string(tower->listFloors.size()) + ")");
    target = tower->listFloors[index];
  } else {
    Tower* tower = lm->CurrentTower();
    if (!tower) throw DriverError("there is no enemy tower to drop on");
    if (index >= static_cast<int>(tower->listFloors.size()) || !tower->listFloors[index])
      throw DriverError("the current enemy tower has no floor " + std::to_string(index) +
                        " (it has " + std::to_string(tower->listFloors.size()) + ")");
    target = tower->listFloors[index]->gameObject();
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw DriverError("there is no main camera");

  auto aim = [&] {
    return target->transform()->position() + glm::vec3(0, Floor::kHeight * 0.5f, 0);
  };
  const std::string what = (own ? "floor " : "enemy floor ") + std::to_string(index);
  glm::vec3 grip = hero->transform()->position() +
                   glm::vec3(0, kGripHeight * hero->transform()->lossyScale().y, 0);
  // At the edge of the view a person takes hold of the part of the hero that shows.
  glm::vec3 g = camera->WorldToScreenPoint(grip);
  if (g.z <= 0) throw DriverError("the hero is behind the camera");
  glm::vec2 from =
      glm::clamp(glm::vec2(g), glm::vec2(kEdge),
                 glm::vec2(engine::Screen::width(), engine::Screen::height()) - glm::vec2(kEdge));
  OnScreen(camera, aim(), what);  // checked before anything is touched

  engine::Input::PointerDown(from);
  host.Step();
  if (!hero->IsHeld()) {
    // Say what took the press instead: a screen over the hero, or something in front of it.
    std::string by = "nothing";
    engine::Input& input = engine::Input::Current();
    if (engine::GameObject* ui = input.pointerData().pointerEnter.get())
      by = "the screen object \"" + ui->name() + "\"";
    else if (engine::GameObject* world = input.worldPressed())
      by = "\"" + world->name() + "\"";
    engine::Input::PointerUp(from);
    host.Step();
    throw DriverError("the hero could not be taken hold of (the press went to " + by + ")");
  }
  // The camera may glide meanwhile: aim at where the floor is now, kept on the screen.
  auto now = [&] {
    glm::vec3 s = camera->WorldToScreenPoint(aim());
    return glm::clamp(glm::vec2(s), glm::vec2(0.0f),
                      glm::vec2(engine::Screen::width(), engine::Screen::height()));
  };
  int frames = 1;
  glm::vec2 to = from;
  for (int i = 1; i <= kDragFrames; ++i, ++frames) {
    to = now();
    engine::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / kDragFrames));
    host.Step();
  }
  for (int i = 0; i < kDragFrames && target && hero->SelectedBlock() != target.get();
       ++i, ++frames) {
    to = now();
    engine::Input::PointerMove(to);
    host.Step();
  }
  engine::Input::PointerUp(to);
  host.Step();
  ++frames;
  return Json{{"frames", frames}};
}

}  // namespace

void AddHeroCommands(Driver& driver, GameHost& host) {
  driver.AddStateContributor(AddState);
  driver.AddCommand("drop", [&host](const Json& request) { return Drop(host, request); });
}
