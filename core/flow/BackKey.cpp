#include "core/flow/BackKey.h"

#include <algorithm>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelTransition.h"
#include "platform/core/Application.h"
#include "platform/core/BackButton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/PopupNoInternet.h"
#include "ui/PopupRateGame.h"
#include "ui/framework/PopupDialogCanvas.h"
#include "ui/framework/UICanvas.h"
#include "ui/framework/WaitingCanvas.h"

namespace {

// Draw order of an object: its canvas's sorting order, then its place in the hierarchy (later
// siblings draw over earlier ones). Greater is nearer the player.
std::vector<int> DrawKey(engine::Transform* t) {
  std::vector<int> path;
  int sorting = 0;
  for (; t; t = t->parent()) {
    path.push_back(t->GetSiblingIndex());
    if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>())
      sorting = canvas->sortingOrder();
  }
  path.push_back(sorting);
  std::reverse(path.begin(), path.end());
  return path;
}

bool TransitionCovers(engine::Engine& engine) {
  GameManager* gm = GameManager::Instance();
  LevelTransition* transition = gm ? gm->LevelTransition() : nullptr;
  if (!transition || !transition->gameObject()->activeInHierarchy()) return false;
  engine::CanvasGroup* cover = transition->cover.get();
  return !cover || cover->alpha() > 0.0f;
}

template <class T>
T* Shown(engine::Engine& engine) {
  for (T* c : engine.FindObjectsOfType<T>())
    if (c->IsShow()) return c;
  return nullptr;
}

}  // namespace

void BackKey::Install() {
  engine::BackButton::SetHandler([] { Press(); });
}

bool BackKey::Press() {
  if (!engine::Engine::HasCurrent()) return false;
  engine::Engine& engine = engine::Engine::Current();
  // An ad is another app over ours; the transition and the waits take no input.
  if (engine.System<engine::Application>().isPaused()) return false;
  if (TransitionCovers(engine) || Shown<WaitingCanvas>(engine)) return false;
  for (PopupNoInternet* popup : engine.FindObjectsOfType<PopupNoInternet>())
    if (popup->IsPopupShown()) return false;
  if (PopupDialogCanvas* dialog = Shown<PopupDialogCanvas>(engine)) {
    dialog->Hide();
    return true;
  }
  for (PopupRateGame* rate : engine.FindObjectsOfType<PopupRateGame>())
    if (rate->gameObject()->activeInHierarchy() && !rate->IsReviewing()) {
      rate->Hide();
      return true;
    }
  // The topmost open screen decides; one without a back swallows the key.
  UICanvas* top = nullptr;
  std::vector<int> topKey;
  for (UICanvas* screen : engine.FindObjectsOfType<UICanvas>()) {
    if (!screen->IsShow() || dynamic_cast<LevelTransition*>(screen)) continue;
    std::vector<int> key = DrawKey(screen->transform());
    if (!top || key > topKey) {
      top = screen;
      topKey = std::move(key);
    }
  }
  return top && top->OnBackKey();
}
