#pragma once

#include <functional>
#include <string>
#include <vector>

#include "castle/BrothelRoomData.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "progress/LevelSceneChoice.h"

namespace engine {
class Engine;
}  // namespace engine
class GameFSM;
class GameManager;

// What the game's folders plug into boot: the authored levels and the state behaviours.
struct BootContent {
  // Authored level scenes, at build indexes 4 … 4 + levelCount - 1.
  int levelCount = 0;
  // The game manager's six build-index lists for the levels past the authored sequence.
  LevelSceneLists sceneLists;
  // Fills the scene of the authored level at a build index.
  std::function<void(engine::Scene&, int buildIndex)> buildLevel;
  // Adds the lobby, in-game and end-game actions to the game state machine.
  std::function<void(GameManager&, GameFSM&)> addStateActions;
  // The castle's rooms, one entry per tower (data/castle.json).
  std::vector<D_BrothelRoom> castleRooms;
  // A verbose run keeps the log on stderr after the game manager's creation.
  bool keepLogOutput = false;
  // Why the content cannot be played (a level folder asked for that holds no readable list);
  // empty when it can.
  std::string error;
};

// The build list: 0 start, 1 master, 2 lobby, 3 castle, then one scene per authored level.
inline constexpr int kStartSceneIndex = 0;
inline constexpr int kMasterSceneIndex = 1;
inline constexpr int kLobbySceneIndex = 2;
inline constexpr int kCastleSceneIndex = 3;

std::vector<engine::SceneDefinition> GameBuildList(const BootContent& content);
// Registers the templates and the build list, then opens the start scene, which loads the rest.
void BootGame(engine::Engine& engine, const BootContent& content);

// The shipped content: the authored levels of `levelsDir` (the project's data/levels when
// empty) and the game's own level scenes and state behaviours. A `levelsDir` given that cannot
// be listed or holds no level files sets `error`.
// `castleFile` (data/castle.json when empty) that cannot be read or does not cover the castle
// sets `error`, naming the file and the field.
BootContent DefaultBootContent(const std::string& levelsDir, bool keepLogOutput,
                               const std::string& castleFile = "");
