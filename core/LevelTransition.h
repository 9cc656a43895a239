#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/framework/UICanvas.h"

class GameManager;
namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

// Covers every scene change after start-up (the next level, the main menu, the castle): the
// "isStart" animation covers the screen, the game manager starts the load `transitionTime`
// later, and "isEnd" uncovers the screen while the new scene loads.
class LevelTransition : public UICanvas {
 public:
  // Scene data.
  engine::Ref<engine::Animator> anim;
  float transitionTime = 0.5f;
  // What the animator's states show: the cover's opacity follows "Start", "Covered", "End".
  engine::Ref<engine::CanvasGroup> cover;

  // true: into the current level; false: back to the main menu.
  void LoadScene(bool isLoadLevel);
  void OpenCastle();

  void LateUpdate() override;

  // The cover's opacity in an animator state at a normalised time; 0 in any other state.
  static float CoverAlpha(const std::string& stateName, float normalizedTime);

 private:
  enum class Target { Level, MainMenu, Castle };
  engine::Routine Transition(Target target);
};
