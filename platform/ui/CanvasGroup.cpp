#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
// Calls f on every enabled group from the object up, stopping after one that ignores its
// parents; f returns false to stop early.
template <class F>
void WalkGroups(const GameObject* go, F&& f) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!f(*g)) return;
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  WalkGroups(go, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](const CanvasGroup& g) { return ok = g.interactable(); });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
  return ok;
}

}  // namespace engine
