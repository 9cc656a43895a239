/*
 * Folds two independent pause flags into one state and tells listeners only when that combined
 * state flips: each setter samples isPaused() before changing its flag, then hands the old value
 * to Notify.
 */
#include "platform/core/Application.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace engine {

void Application::AddPauseListener(const Object* owner, std::function<void(bool)> listener) {
  if (!owner || !listener) return;
  listeners_.push_back({owner->LifeToken(), std::move(listener)});
}

void Application::SetPaused(bool paused) {
  const bool was = isPaused();
  paused_ = paused;
  Notify(was);
}

void Application::SetCovered(bool covered) {
  const bool was = isPaused();
  covered_ = covered;
  Notify(was);
}

void Application::Notify(bool wasPaused) {
  const bool paused = isPaused();
  if (paused == wasPaused) return;
  std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
  // A listener may add others; those hear the next change.
  std::vector<Listener> now = listeners_;
  // Checks the owner again, since an earlier listener in this round may have freed it.
  for (const Listener& l : now)
    if (!l.owner.expired()) l.call(paused);
}

}  // namespace engine
