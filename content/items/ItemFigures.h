#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

class SkinChangerStick;
namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class StickFigure;
class Transform;
}  // namespace engine

// The figures the items and the end scenes show: the girls (princess, slap girls, the girl of
// the lose scene) and the dressed-up hero of the end scenes.
namespace item_figures {

// Parameters "winIndex", "danceIndex" (floats), "isWin", "isLose", "isHit", "isDance"
// (triggers). States "Idle", "Win" (winIndex picks Win1 … Win6), "Lose", "Hit" (a short
// reaction, then "Dance"), "Dance" (danceIndex picks Dance1 … Dance7).
std::shared_ptr<const engine::AnimatorController> GirlController();
// The same states and parameters starting in `defaultState` ("Dance" for the win scene's
// dancers, "Lose" for the lose scene).
std::shared_ptr<const engine::AnimatorController> ControllerStartingIn(
    const std::string& defaultState);

struct Figure {
  engine::GameObject* root = nullptr;   // stands at the parent's origin
  engine::GameObject* model = nullptr;  // animator and figure
  engine::Animator* animator = nullptr;
  engine::StickFigure* figure = nullptr;
};

// A girl in `color` wearing `hat`, facing +x (facing 1) or -x (-1).
Figure BuildGirl(engine::Transform* parent, const std::string& name, glm::vec4 color,
                 const std::string& hat, float facing, const std::string& defaultState = "Idle");
// A hero the skin changer dresses in the equipped skin and armour.
Figure BuildDressedHero(engine::Transform* parent, const std::string& name, float facing,
                        const std::string& defaultState, SkinChangerStick** changer);

}  // namespace item_figures
