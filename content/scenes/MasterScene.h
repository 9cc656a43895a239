#pragma once

namespace engine {
class Scene;
}
struct BootContent;

// Build index 1, loaded for the whole run: the game manager, the screens, the player data
// store, the main camera and the shared templates.
void BuildMasterScene(engine::Scene& scene, const BootContent& content);
