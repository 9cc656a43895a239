/*
 * Gathers the active, visible renderers the view's mask admits, sorts them back to front within
 * each sorting order and draws them, returning their count. Order and depth are captured before
 * the first Draw(), so changes made while drawing do not reorder the frame.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"
#include "platform/render/Renderer.h"

namespace engine {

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
    // Layers outside 0 to 31 have no bit in the mask, so they skip this test and are drawn.
    if (layer >= 0 && layer < 32 && !(view.cullingMask & (1 << layer))) continue;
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
