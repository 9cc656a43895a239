#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

// Past this many logical pixels off the screen a renderer is not drawn: room for outlines,
// soft edges and shadows beyond its bounds.
constexpr float kCullMargin = 24.0f;

// Whether everything the renderer draws lies off the screen (a tall level keeps most of its
// towers out of view; drawing them anyway made a frame's cost grow with the level).
bool OffScreen(const RenderView& view, const Renderer& r) {
  glm::vec3 center;
  float radius = 0;
  if (!r.WorldBounds(center, radius) || !std::isfinite(radius)) return false;
  glm::vec4 clip = view.projection * (view.view * glm::vec4(center, 1.0f));
  if (!(std::abs(clip.w) > 1e-6f)) return false;
  glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  glm::vec2 at((ndc.x * 0.5f + 0.5f) * view.screenSize.x,
               (0.5f - ndc.y * 0.5f) * view.screenSize.y);
  // One world unit across the view, in logical pixels, at the sphere's depth.
  float perUnit = std::abs(view.projection[0][0]) * 0.5f * view.screenSize.x / std::abs(clip.w);
  float r2 = radius * perUnit + kCullMargin;
  return at.x + r2 < 0 || at.x - r2 > view.screenSize.x || at.y + r2 < 0 ||
         at.y - r2 > view.screenSize.y;
}

}  // namespace

int SceneRenderer::DrawWorld(Engine& engine, const RenderView& view, Painter& painter) {
  struct Item {
    Renderer* renderer;
    int order;
    float depth;
    size_t index;
  };
  std::vector<Item> items;
  const auto& all = engine.components();
  for (size_t i = 0; i < all.size(); ++i) {
    Component* c = all[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* r = dynamic_cast<Renderer*>(c);
    if (!r || !r->visible()) continue;
    int layer = r->gameObject()->layer();
    if (layer >= 0 && layer < 32 && !(view.cullingMask & (1 << layer))) continue;
    if (OffScreen(view, *r)) continue;
    items.push_back({r, r->sortingOrder(), view.Depth(r->SortPoint()), i});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
  RenderContext context{view, painter, 5.0f};
  for (const Item& item : items) item.renderer->Draw(context);
  return static_cast<int>(items.size());
}

}  // namespace engine
