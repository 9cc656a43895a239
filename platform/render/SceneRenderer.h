#pragma once

namespace engine {

class Engine;
class Painter;
struct RenderView;

// Draws the world: every visible renderer of the engine's active objects whose layer the view
// shows, ordered by sorting order, then far to near, then creation order.
class SceneRenderer {
 public:
  // Returns how many renderers were drawn.
  static int DrawWorld(Engine& engine, const RenderView& view, Painter& painter);
};

}  // namespace engine
