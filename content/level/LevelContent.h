#pragma once

#include <functional>
#include <memory>

class GameFSM;
class GameManager;
class LevelSet;
struct BootContent;
namespace engine {
class Scene;
}

// Fills the scene at a build index from the level set's level there; a level that could not be
// read gets a scene that reports it and returns to the lobby.
std::function<void(engine::Scene&, int buildIndex)> LevelSceneBuilder(
    std::shared_ptr<const LevelSet> levels);
// The lobby, in-game and end-game behaviours of the game state machine.
void AddGameStateActions(GameManager& gameManager, GameFSM& machine);
// Boot's hooks for the level scenes of `levels` and the state behaviours; registers the
// templates level scenes are made of (the level's own, the hero, enemies, boss and items).
void InstallLevelContent(BootContent& content, std::shared_ptr<const LevelSet> levels);
