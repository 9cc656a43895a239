/*
 * Keeps a list of covers per owner, later owners on top, and answers point and bottom-inset
 * queries from it.
 */
#include "platform/ui/ScreenCovers.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace engine {

void ScreenCovers::Set(const std::string& owner, std::vector<Cover> covers) {
  auto it = std::find_if(owners_.begin(), owners_.end(),
                         [&](const Owned& o) { return o.owner == owner; });
  if (it == owners_.end()) {
    if (covers.empty()) return;
    owners_.push_back({owner, std::move(covers)});
  } else if (covers.empty()) {
    owners_.erase(it);
  } else {
    // Replacing in place keeps the owner's stacking position; clearing and setting again moves it
    // to the top.
    it->covers = std::move(covers);
  }
}

const ScreenCovers::Cover* ScreenCovers::At(glm::vec2 p) const {
  for (auto o = owners_.rbegin(); o != owners_.rend(); ++o)
    for (auto c = o->covers.rbegin(); c != o->covers.rend(); ++c)
      if (p.x >= c->min.x && p.x <= c->max.x && p.y >= c->min.y && p.y <= c->max.y) return &*c;
  return nullptr;
}

float ScreenCovers::bottomInset() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float inset = 0.0f;
  // Full-screen covers (min.y at or above 0) add nothing; on a screen 800 high, a full-width
  // banner from y 700 to 800 gives 100.
  for (const Owned& o : owners_)
    for (const Cover& c : o.covers)
      if (c.min.x <= 0.0f && c.max.x >= w && c.max.y >= h && c.min.y > 0.0f)
        inset = std::max(inset, h - c.min.y);
  return inset;
}

}  // namespace engine
