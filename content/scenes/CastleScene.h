#pragma once

namespace engine {
class Scene;
}

// Build index 3: the idle castle, loaded on top of the master scene.
void BuildCastleScene(engine::Scene& scene);
