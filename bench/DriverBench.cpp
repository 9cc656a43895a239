#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverSetup.h"
#include "app/GameHost.h"
#include "bench/LevelPlay.h"
#include "tests/driver/DriverAnswer.h"
#include "tests/driver/DriverProcess.h"

// The automation driver's commands. `BM_DriverState` times one `state` answer in the lobby
// (argument 0) and in a level in play (the level's number), in process. `BM_DriverPlaysLevel`
// plays a level through the real binary over its pipes the way the driver tests do (a `state`,
// then 0.1 s `step`s that answer with the state after them, until the next drop may be made;
// the answers read lazily) and reports game seconds per wall second from the level coming into
// play to its result; the second argument 1 asks for the fields the play reads only, 0 for
// the whole state. Targets:
// `state` under 20 µs in a level, a level through the driver at 2000× real time or more.

namespace {

using Json = Driver::Json;

// A fresh headless game with the driver on the benchmark's level, in the lobby; the level comes
// into play through the same commands the driver tests send.
struct InProcessGame {
  std::filesystem::path dataDir;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<Driver> driver;

  explicit InProcessGame(const std::filesystem::path& levels) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorra-bench-XXXXXX").string();
    dataDir = mkdtemp(tmpl.data());
    AppOptions o;
    o.headless = true;
    o.driver = true;
    o.levelsDir = levels.string();
    o.dataDir = dataDir.string();
    host = std::make_unique<GameHost>(o);
    host->Boot();
    driver = std::make_unique<Driver>(*host);
    AddAllCommands(*driver, *host);
  }
  ~InProcessGame() {
    driver.reset();
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  Json Cmd(const std::string& line) { return Json::parse(driver->Handle(line)); }
  DriverAnswer Answer(const std::string& line) { return DriverAnswer(driver->Handle(line)); }
};

// What PlayDrops reads, asked for alone.
const std::vector<std::string> kPlayFields = {"hero", "towers", "result"};

using Send = std::function<DriverAnswer(const std::string&)>;

// A `state`, then 0.1 s steps that answer with the state after them, until `done` holds for
// the state (at most `seconds`); `fields` names what to ask for, none for the whole state.
bool StepUntil(const Send& send, double seconds,
               const std::function<bool(const DriverAnswer&)>& done,
               const std::vector<std::string>& fields = {}) {
  const std::string stateLine = fields.empty() ? std::string(R"({"cmd":"state"})")
                                               : Json{{"cmd", "state"}, {"fields", fields}}.dump();
  const std::string stepLine = DriverProcess::StepStateLine(0.1, fields);
  DriverAnswer st = send(stateLine);
  for (double t = 0; t <= seconds; t += 0.1) {
    if (done(st)) return true;
    st = send(stepLine).Object("state");
  }
  return false;
}

// From the lobby into play, as a person does: the play button, no bought weapon, a bonus
// level's video watched.
bool IntoLevel(const Send& send) {
  if (!StepUntil(send, 20, [&](const DriverAnswer&) {
        return send(R"({"cmd":"tap","screen":"UiMainLobby","button":"btnPlay"})")["ok"].get<bool>();
      }))
    return false;
  double lastTap = -10;
  return StepUntil(send, 30, [&](const DriverAnswer& st) {
    if (st["gameState"] == "IN_GAME") return true;
    bool offer = false, dialog = false;
    for (auto& screen : st["screens"]) {
      offer = offer || screen == "UiBonusLevel";
      dialog = dialog || screen == "PopupDialogCanvas";
      if (screen == "UiPickingWeapon")
        send(R"({"cmd":"tap","screen":"UiPickingWeapon","button":"btnNoThanks"})");
    }
    double now = st["time"].get<double>();
    if (offer && !dialog && st["adShowing"].is_null() && now - lastTap > 2) {
      lastTap = now;
      send(R"({"cmd":"tap","screen":"UiBonusLevel","button":"btnWatchVideo"})");
    }
    return false;
  });
}

// The solver's drops, each once the hero may be taken and its floor is open; then on to the
// result. Returns the result's name ("" when a drop never became possible).
std::string PlayDrops(const Send& send, const bench_level::PlayableLevel& level, bool fields) {
  const std::vector<std::string> asked = fields ? kPlayFields : std::vector<std::string>{};
  bool vertical = level.data.levelManagerData.towerType == TowerType::VERTICAL;
  for (const LevelSolution::Step& step : level.solution.line) {
    bool ready = StepUntil(
        send, 30,
        [&](const DriverAnswer& st) {
          if (!st["hero"].is_object() || !st["hero"]["controllable"].get<bool>()) return false;
          if (!st["towers"].is_array() || st["towers"].empty()) return false;
          const Json& floors = st["towers"][0]["floors"];
          bool anyLeft = false;
          for (auto& f : floors) anyLeft = anyLeft || !f["interactables"].empty();
          if (vertical) return anyLeft;
          size_t i = static_cast<size_t>(step.floor);
          return anyLeft && i < floors.size() && !floors[i]["locked"].get<bool>();
        },
        asked);
    if (!ready) return "";
    std::string drop = R"({"cmd":"drop","floor":)" + std::to_string(step.floor) + "}";
    DriverAnswer answer = send(drop);
    for (int tries = 0; tries < 10 && !answer["ok"].get<bool>(); ++tries) {
      send(R"({"cmd":"step","seconds":0.5})");
      answer = send(drop);
    }
    if (!answer["ok"].get<bool>()) return "";
  }
  std::string result;
  StepUntil(
      send, 30,
      [&](const DriverAnswer& st) {
        result = st["result"].is_string() ? st["result"].get<std::string>() : "";
        return result != "NotDecided";
      },
      asked);
  return result;
}

}  // namespace

static void BM_DriverState(benchmark::State& state) {
  std::optional<bench_level::PlayableLevel> level;
  if (state.range(0) > 0) {
    level = bench_level::Prepare(state);
    if (!level) return;
  }
  InProcessGame game(level ? level->folder : std::filesystem::path());
  auto send = [&game](const std::string& line) { return game.Answer(line); };
  if (level ? !IntoLevel(send) : !StepUntil(send, 20, [](const DriverAnswer& st) {
        return st["gameState"] == "WAIT";
      })) {
    state.SkipWithError("the game never came to the point to time");
    return;
  }
  const std::string line = R"({"cmd":"state"})";
  size_t bytes = 0;
  for (auto _ : state) {
    std::string answer = game.driver->Handle(line);
    bytes = answer.size();
    benchmark::DoNotOptimize(answer);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel(level ? level->name : "lobby");
}
BENCHMARK(BM_DriverState)->Arg(0)->Arg(2)->Arg(43)->Unit(benchmark::kMicrosecond);

// The same play with the commands handled in process: what the game costs without the pipes.
static void BM_DriverPlaysLevelInProcess(benchmark::State& state) {
  std::optional<bench_level::PlayableLevel> level = bench_level::Prepare(state);
  if (!level) return;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    InProcessGame game(level->folder);
    auto send = [&game](const std::string& line) { return game.Answer(line); };
    if (!IntoLevel(send)) {
      state.SkipWithError("the level never came into play");
      return;
    }
    double start = game.Cmd(R"({"cmd":"state"})")["time"].get<double>();
    auto wallStart = std::chrono::steady_clock::now();
    std::string result = PlayDrops(send, *level, state.range(1) != 0);
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    double end = game.Cmd(R"({"cmd":"state"})")["time"].get<double>();
    state.SetIterationTime(wall.count());
    if (result != "Win") {
      state.SkipWithError(("the level ended with \"" + result + "\", not a win").c_str());
      return;
    }
    gameSeconds += end - start;
    wallSeconds += wall.count();
  }
  state.counters["gameSecondsPerSecond"] = gameSeconds / wallSeconds;
  state.SetLabel(level->name);
}
BENCHMARK(BM_DriverPlaysLevelInProcess)
    ->ArgsProduct({{2, 43}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

static void BM_DriverPlaysLevel(benchmark::State& state) {
  std::optional<bench_level::PlayableLevel> level = bench_level::Prepare(state);
  if (!level) return;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    DriverProcess game({"--levels", level->folder.string()});
    auto send = [&game](const std::string& line) { return DriverAnswer(game.SendText(line)); };
    if (!IntoLevel(send)) {
      state.SkipWithError("the level never came into play");
      return;
    }
    double start = game.Cmd("state")["time"].get<double>();
    auto wallStart = std::chrono::steady_clock::now();
    std::string result = PlayDrops(send, *level, state.range(1) != 0);
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    double end = game.Cmd("state")["time"].get<double>();
    state.SetIterationTime(wall.count());
    if (result != "Win") {
      state.SkipWithError(("the level ended with \"" + result + "\", not a win").c_str());
      return;
    }
    gameSeconds += end - start;
    wallSeconds += wall.count();
    game.Cmd("quit");
  }
  state.counters["gameSecondsPerSecond"] = gameSeconds / wallSeconds;
  state.SetLabel(level->name + ", target: >= 2000");
}
BENCHMARK(BM_DriverPlaysLevel)
    ->ArgsProduct({{2, 43}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
