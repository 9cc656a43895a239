#pragma once

#include <string>

struct LevelData;
namespace engine {
class Scene;
}

// The hero's template, which the level manager instantiates on the player's tower.
namespace level_scene {
inline constexpr char kHeroTemplate[] = "Player";
}

// Fills a level scene from one level's data: the level manager holding the data and the
// templates, the two template cameras, the anchor of the player's tower and the ground. The
// level manager builds the towers when the scene starts.
void BuildLevelScene(engine::Scene& scene, const LevelData& level);
// A level whose file could not be read: the scene logs `why` when it starts and sends the game
// back to the lobby.
void BuildUnplayableLevelScene(engine::Scene& scene, const std::string& why);
