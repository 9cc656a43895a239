/*
 * Runs each scene change as one coroutine that triggers the cover, waits, asks the game manager
 * for the target scene and then triggers the uncovering. Apart from that, every late update turns
 * the animator's current state into the cover's opacity, so the two parts meet only in the
 * animator.
 */
#include "core/LevelTransition.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"

void LevelTransition::LoadScene(bool isLoadLevel) {
  StartCoroutine(Transition(isLoadLevel ? Target::Level : Target::MainMenu));
}

void LevelTransition::OpenCastle() { StartCoroutine(Transition(Target::Castle)); }

engine::Routine LevelTransition::Transition(Target target) {
  if (engine::Animator* a = anim.get()) a->SetTrigger("isStart");
  co_await engine::WaitForSeconds{transitionTime};
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    // With no manager nothing is loaded, but the coroutine still goes on to "isEnd", so the cover
    // is told to open again.
    engine::Debug::LogError("LevelTransition: no game manager to change the scene");
  } else {
    switch (target) {
      case Target::Level:
        gm->LoadLevel();
        break;
      case Target::MainMenu:
        gm->ReturnToMainMenu();
        break;
      case Target::Castle:
        gm->LoadCastle();
        break;
    }
  }
  if (engine::Animator* a = anim.get()) a->SetTrigger("isEnd");
}

float LevelTransition::CoverAlpha(const std::string& stateName, float normalizedTime) {
  const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
  if (stateName == "Start") return 1.0f - (1.0f - t) * (1.0f - t);
  if (stateName == "Covered") return 1.0f;
  if (stateName == "End") return (1.0f - t) * (1.0f - t);
  return 0.0f;
}

void LevelTransition::LateUpdate() {
  engine::Animator* a = anim.get();
  engine::CanvasGroup* group = cover.get();
  if (!a || !group || a->layerCount() == 0) return;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  const float alpha = CoverAlpha(info.name, info.normalizedTime);
  group->SetAlpha(alpha);
  // Only a visible cover takes the pointer, so nothing is tapped through a closing scene.
  group->SetBlocksRaycasts(alpha > 0.0f);
}
