#include "battle/PlayerControllerDrag.h"

#include <glm/glm.hpp>

#include "battle/Floor.h"
#include "battle/PlayerController.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Input.h"

namespace {

constexpr float kGripHeight = 1.3f;  // the hero's chest
constexpr float kEdge = 4.0f;        // pixels inside the screen for a grip at its edge

glm::vec2 ScreenSize() {
  return {static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

// The depth test matters because a point behind the camera can still project to x and y inside the
// screen.
bool OnScreen(glm::vec3 s) {
  glm::vec2 size = ScreenSize();
  return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y;
}

}  // namespace

HeroDrag::Result HeroDrag::Run(PlayerController& heroIn, engine::GameObject& floor,
                               engine::Camera& cameraIn, const std::function<void()>& step) {
  // Each step may unload the level (a pending load): hold everything by handle and stop, with
  // the pointer let go, once the hero, the camera or the floor is gone.
  engine::Ref<PlayerController> hero = &heroIn;
  engine::Ref<engine::Camera> camera = &cameraIn;
  engine::Ref<engine::GameObject> target = &floor;
  auto aim = [&] {
    engine::GameObject* f = target.get();
    return f ? f->transform()->position() + glm::vec3(0, Floor::kHeight * 0.5f, 0) : glm::vec3(0);
  };
  glm::vec3 grip =
      camera->WorldToScreenPoint(hero->transform()->position() +
                                 glm::vec3(0, kGripHeight * hero->transform()->lossyScale().y, 0));
  if (grip.z <= 0 || !OnScreen(camera->WorldToScreenPoint(aim())))
    return {Outcome::OffScreen, 0, {}};
  const glm::vec2 from = glm::clamp(glm::vec2(grip), glm::vec2(kEdge), ScreenSize() - kEdge);
  auto gone = [&] { return !hero || !camera || !target; };

  Result result;
  engine::Input::PointerDown(from);
  step();
  result.frames = 1;
  if (gone()) {
    engine::Input::PointerUp(from);
    return {Outcome::Gone, result.frames, {}};
  }
  if (!hero->IsHeld()) {
    engine::Input& input = engine::Input::Current();
    result.why = "nothing";
    if (engine::GameObject* ui = input.pointerData().pointerEnter.get())
      result.why = "the screen object \"" + ui->name() + "\"";
    else if (engine::GameObject* world = input.worldPressed())
      result.why = "\"" + world->name() + "\"";
    engine::Input::PointerUp(from);
    step();
    result.outcome = Outcome::NotTaken;
    return result;
  }
  // The camera may glide meanwhile: aim at where the floor is now, kept on the screen.
  auto now = [&] {
    return glm::clamp(glm::vec2(camera->WorldToScreenPoint(aim())), glm::vec2(0.0f), ScreenSize());
  };
  glm::vec2 to = from;
  for (int i = 1; i <= kFrames; ++i, ++result.frames) {
    to = now();
    engine::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / kFrames));
    step();
    if (gone()) {
      engine::Input::PointerUp(to);
      return {Outcome::Gone, result.frames, {}};
    }
  }
  for (int i = 0; i < kFrames && hero->SelectedBlock() != target.get(); ++i, ++result.frames) {
    to = now();
    engine::Input::PointerMove(to);
    step();
    if (gone()) {
      engine::Input::PointerUp(to);
      return {Outcome::Gone, result.frames, {}};
    }
  }
  engine::Input::PointerUp(to);
  step();
  ++result.frames;
  return result;
}
