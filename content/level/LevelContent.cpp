/*
 * Connects the level set and the game state machine to the boot hooks. InstallLevelContent
 * registers the templates and stores two callbacks: one fills a scene from a build index, the
 * other adds the three state actions. Neither callback runs during installation.
 */
#include "content/level/LevelContent.h"

#include <string>

#include "battle/LevelSet.h"
#include "content/Boot.h"
#include "content/boss/BossTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/hero/HeroTemplates.h"
#include "content/items/ItemTemplates.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelTemplates.h"
#include "core/GameFSM.h"
#include "core/flow/EndgameAction.h"
#include "core/flow/InGameAction.h"
#include "core/flow/LobbyAction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

std::function<void(engine::Scene&, int)> LevelSceneBuilder(std::shared_ptr<const LevelSet> levels) {
  // The lambda holds its own shared pointer, so the level set lives as long as the builder.
  return [levels](engine::Scene& scene, int buildIndex) {
    // A null level set and an index without an entry end in the same fallback scene.
    const LevelSet::Entry* entry = levels ? levels->AtBuildIndex(buildIndex) : nullptr;
    if (!entry) {
      BuildUnplayableLevelScene(scene, "no level at build index " + std::to_string(buildIndex));
      return;
    }
    if (!entry->data) {
      // With no error text, the file path is reported instead.
      BuildUnplayableLevelScene(scene, entry->error.empty() ? entry->path.string() : entry->error);
      return;
    }
    BuildLevelScene(scene, *entry->data);
  };
}

void AddGameStateActions(GameManager& gameManager, GameFSM& machine) {
  machine.AddOwnedAction(std::make_unique<LobbyAction>(&gameManager, machine.LobbyGameState()));
  machine.AddOwnedAction(std::make_unique<InGameAction>(&gameManager, machine.InGameState()));
  machine.AddOwnedAction(std::make_unique<EndgameAction>(&gameManager, machine.EndGameState()));
}

void InstallLevelContent(BootContent& content, std::shared_ptr<const LevelSet> levels) {
  // Everything a level scene is made of.
  RegisterLevelTemplates();
  RegisterHeroTemplates();
  RegisterEnemyTemplates();
  RegisterBossTemplates();
  RegisterItemTemplates();
  content.buildLevel = LevelSceneBuilder(std::move(levels));
  content.addStateActions = AddGameStateActions;
}
