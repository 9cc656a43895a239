#pragma once

namespace engine {
class Scene;
}

// Build index 2: the lobby, loaded on top of the master scene at start and after each return
// to the main menu. Its manager places the main camera from the template camera here.
void BuildLobbyScene(engine::Scene& scene);
