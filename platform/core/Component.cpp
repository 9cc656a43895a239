/*
 * Forwards a component's calls to its game object and the current Engine, and keeps the flags that
 * decide whether it runs. The setters return early when nothing changes, so the engine and the
 * transform's watcher count hear of real changes only.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Engine::Current().Refresh(this);
}

void Component::WatchMoves(bool watch) {
  // moveWatchers_ is a plain count on the transform, so one component must not add itself twice or
  // leave twice.
  if (watchingMoves_ == watch || !gameObject_) return;
  watchingMoves_ = watch;
  Transform* t = transform();
  if (watch)
    ++t->moveWatchers_;
  else
    --t->moveWatchers_;
}

void Component::SetUpdateAsleep(bool asleep) {
  if (updateAsleep_ == asleep) return;
  updateAsleep_ = asleep;
  Engine::Current().UpdateSleepChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) { Engine::Current().StopRoutine(routine); }

void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace engine
