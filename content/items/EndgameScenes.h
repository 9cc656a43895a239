#pragma once

#include <glm/glm.hpp>

class EndgameLoseController;
class EndgameWinController;
class GameManager;

// The small scenes behind the win and lose screens, built in the master scene far from any
// level, inactive until the end-game state stages one. Gives the game manager both
// controllers and the camera spots that frame them, and the store its shared win effect.
void BuildEndgameScenes(GameManager& gameManager);

namespace endgame_scenes {
// Where the scenes stand; the camera spots frame them through the level's camera angle.
inline constexpr glm::vec3 kWinScene{-500.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kLoseScene{-560.0f, 0.0f, 0.0f};
// From a scene to the camera that frames it (25 degrees down, 20 units back).
inline constexpr glm::vec3 kCameraOffset{0.0f, 10.45f, -18.13f};
inline constexpr float kFigureScale = 2.5f;
// The win scene's camera sits higher, so the celebration stands below the multiplier wheel.
inline constexpr glm::vec3 kWinCameraLift{0.0f, 0.25f, 0.12f};
}  // namespace endgame_scenes
