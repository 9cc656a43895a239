#pragma once

namespace engine {
class Scene;
}

// Build index 0: the loading screen, which opens the master scene in its place.
void BuildStartScene(engine::Scene& scene);
