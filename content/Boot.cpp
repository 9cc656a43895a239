/*
 * Gathers the level and castle data into one BootContent, turns that into the ordered list of
 * scenes, and starts the game on the first of them. DefaultBootContent comes first, and its result
 * is passed to BootGame, which registers the templates and the build list before loading a scene.
 */
#include "content/Boot.h"

#include <memory>

#include "battle/LevelSet.h"
#include "content/BootTemplates.h"
#include "content/level/LevelContent.h"
#include "content/scenes/CastleScene.h"
#include "content/scenes/LobbyScene.h"
#include "content/scenes/MasterScene.h"
#include "content/scenes/StartScene.h"
#include "customisation/SkinChangerStick.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

std::vector<engine::SceneDefinition> GameBuildList(const BootContent& content) {
  // The scene builders run long after this function returns, so they share one constant copy
  // instead of referring to the caller's object.
  auto shared = std::make_shared<const BootContent>(content);
  // A scene's position here is its build index, so the order must match the k…SceneIndex constants
  // in the header.
  std::vector<engine::SceneDefinition> list = {
      {"Start", [](engine::Scene& s) { BuildStartScene(s); }},
      {"Master", [shared](engine::Scene& s) { BuildMasterScene(s, *shared); }},
      {"Lobby", [](engine::Scene& s) { BuildLobbyScene(s); }},
      {"Castle", [shared](engine::Scene& s) { BuildCastleScene(s, shared->castleRooms); }},
  };
  for (int i = 0; i < content.levelCount; ++i) {
    // Names count from 1 and indexes from the offset: i = 0 gives "Level 1" at build index 4. The
    // offset must equal the number of fixed scenes above.
    const int buildIndex = kAuthoredLevelOffset + i;
    list.push_back({"Level " + std::to_string(i + 1), [shared, buildIndex](engine::Scene& s) {
                      if (shared->buildLevel)
                        shared->buildLevel(s, buildIndex);
                      else
                        engine::Debug::LogError("No builder for the level scene at build index " +
                                                std::to_string(buildIndex));
                    }});
  }
  return list;
}

void BootGame(engine::Engine& engine, const BootContent& content) {
  RegisterGameTemplates();
  // The castle hero always wears armour 0: the stick figures ask whether the castle is in.
  SkinChangerStick::SetCastleQuery([] {
    // Asked anew on every query, so the answer follows the scenes loaded at that moment.
    // HasCurrent guards the call to Current.
    return engine::Engine::HasCurrent() &&
           engine::Engine::Current().scenes().GetSceneByBuildIndex(kCastleSceneIndex) != nullptr;
  });
  engine.scenes().SetBuildList(GameBuildList(content));
  // The index is looked up in the build list, so the list has to be set first.
  engine.scenes().LoadScene(kStartSceneIndex);
}

BootContent DefaultBootContent(const std::string& levelsDir, bool keepLogOutput,
                               const std::string& castleFile) {
  LevelSet levels = LevelSet::FromDirectory(levelsDir.empty() ? LevelSet::DefaultDirectory()
                                                              : std::filesystem::path(levelsDir));
  BootContent content;
  content.levelCount = static_cast<int>(levels.levels().size());
  content.sceneLists = levels.sceneLists();
  content.keepLogOutput = keepLogOutput;
  // A level error is kept only for a folder the caller named; trouble with the default folder is
  // not reported through this field.
  if (!levelsDir.empty()) content.error = levels.error();
  try {
    content.castleRooms = LoadBrothelRoomData(
        castleFile.empty() ? DefaultBrothelRoomDataFile() : std::filesystem::path(castleFile),
        kCastleTowerCount, kCastleRoomsPerTower);
  } catch (const engine::DataError& e) {
    // The first error wins: a bad level folder is not overwritten by a castle failure. After such
    // a failure castleRooms stays empty and the function still returns normally.
    if (content.error.empty()) content.error = e.what();
  }
  // Moves the level set away, so the count, scene lists and error have to be read from it before
  // this point.
  InstallLevelContent(content, std::make_shared<const LevelSet>(std::move(levels)));
  return content;
}
