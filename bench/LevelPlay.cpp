#include "bench/LevelPlay.h"

#include "battle/Floor.h"
#include "battle/LevelData.h"
#include "battle/LevelSet.h"
#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "battle/PlayerControllerDrag.h"
#include "battle/Tower.h"
#include "content/Boot.h"
#include "core/GameFSM.h"
#include "core/GameManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "ui/UiBonusLevel.h"
#include "ui/UiMainLobby.h"
#include "ui/UiPickingWeapon.h"
#include "ui/framework/UiController.h"

namespace bench_level {

namespace {

std::filesystem::path OneLevelFolder(const std::filesystem::path& file) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorra-bench-" + file.stem().string());
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(file, dir / file.filename(),
                             std::filesystem::copy_options::overwrite_existing);
  return dir;
}

GameState StateOf() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->GameStateController() ? gm->GameStateController()->CurrentGameState()
                                         : GameState::WAIT;
}

// Steps until `ready` holds (at most `limit` frames).
template <class Ready>
void StepUntil(engine::Engine& engine, Ready ready, int limit) {
  for (int frames = 0; !ready() && frames < limit; ++frames) engine.Step(kFrame);
}

}  // namespace

std::optional<PlayableLevel> Prepare(benchmark::State& state) {
  const std::string name = std::to_string(1000 + state.range(0)).substr(1) + ".json";
  const std::filesystem::path file = LevelSet::DefaultDirectory() / name;
  std::optional<LevelData> data = LevelData::TryLoad(file);
  if (!data) {
    state.SkipWithError(("cannot read " + file.string()).c_str());
    return std::nullopt;
  }
  LevelSolution solution = LevelSolver::Solve(*data);
  return PlayableLevel{name, std::move(*data), std::move(solution), OneLevelFolder(file)};
}

std::unique_ptr<engine::Engine> Start(const PlayableLevel& level, benchmark::State& state) {
  engine::Debug::SetLogEnabled(false);
  engine::PlayerPrefs::Use(nullptr);
  auto engine = std::make_unique<engine::Engine>();
  BootGame(*engine, DefaultBootContent(level.folder.string(), false));
  StepUntil(
      *engine, [] { return StateOf() == GameState::WAIT && GameManager::Instance(); }, 600);
  GameManager::Instance()->LoadLevel();
  // As a player: the solver counts no bought power, so turn the weapon offer down; a bonus level
  // behind a video is watched (the first video may still be loading: try again now and then).
  int frame = 0;
  StepUntil(
      *engine,
      [&frame] {
        UiController* ui = GameManager::Instance()->UiController();
        if (UiPickingWeapon* offer = ui ? ui->UiPickingWeapon() : nullptr)
          if (offer->IsShow() && offer->btnNoThanks) offer->btnNoThanks->Press();
        if (UiBonusLevel* bonus = ui ? ui->UiBonusLevel() : nullptr)
          if (bonus->IsShow() && bonus->btnWatchVideo && frame % 120 == 0)
            bonus->btnWatchVideo->Press();
        ++frame;
        return StateOf() == GameState::IN_GAME;
      },
      3600);
  // The shortcut past the lobby leaves its screen up, and (with a fresh progress record) its
  // scene under the level, whose manager keeps gliding the camera to the lobby's height; a
  // player going through the lobby would have neither.
  if (UiMainLobby* lobby = GameManager::Instance()->UiController()->UiMainLobby())
    lobby->Show(false, false);
  if (engine::Scene* lobbyScene = engine->scenes().GetSceneByBuildIndex(kLobbySceneIndex))
    engine->scenes().UnloadSceneAsync(lobbyScene);
  engine->Step(kFrame);
  LobbyManager* lm = LobbyManager::instance();
  if (!lm || !lm->PlayerController()) {
    state.SkipWithError("the level never came into play");
    return nullptr;
  }
  return engine;
}

int PlayByDrops(LobbyManager& level, const LevelSolution& solution,
                const std::function<void()>& stepOne) {
  int frames = 0;
  PlayerController& hero = *level.PlayerController();
  std::function<void()> step = [&] {
    stepOne();
    ++frames;
  };
  for (const LevelSolution::Step& drop : solution.line) {
    // Ready twice running: a tower cleared by the last fight moves on the frame after.
    int ready = 0;
    for (int i = 0; i < 600 && ready < 2 && level.Result() == LevelResult::NotDecided; ++i) {
      Tower* tower = level.CurrentTower();
      bool open = tower && drop.floor < static_cast<int>(tower->listFloors.size()) &&
                  tower->listFloors[drop.floor] && !tower->listFloors[drop.floor]->IsLock();
      ready = hero.controllable() && open ? ready + 1 : 0;
      if (ready < 2) step();
    }
    // The camera may still be gliding to a new tower, or a closed screen still fading out over
    // the hero: wait until the floor shows and the hero can be taken, as a person would.
    engine::Camera* camera = engine::Camera::main();
    for (int i = 0; i < 600 && camera && ready == 2; ++i) {
      Tower* tower = level.CurrentTower();
      if (!tower || drop.floor >= static_cast<int>(tower->listFloors.size()) ||
          !tower->listFloors[drop.floor])
        break;
      HeroDrag::Result r =
          HeroDrag::Run(hero, *tower->listFloors[drop.floor]->gameObject(), *camera, step);
      if (r.outcome == HeroDrag::Outcome::Released) break;
      step();
    }
  }
  for (int i = 0; i < 1200 && level.Result() == LevelResult::NotDecided; ++i) step();
  return frames;
}

}  // namespace bench_level
