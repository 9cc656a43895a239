// Kills the game (SIGKILL) at random moments while it plays and writes settings, and checks
// after each kill that the settings file is sound and holds every write the game acknowledged.
//
//   crash_loop --binary build/quorra [--rounds 100] [--seed 1] [--levels DIR]
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <sqlite3.h>

#include "tools/driver_client/DriverChild.h"

namespace fs = std::filesystem;
using Json = DriverChild::Json;

namespace {

constexpr int kKeys = 64;

struct Write {
  int acked = 0;                // the last value the game answered ok for
  std::optional<int> inFlight;  // sent, not answered when the kill came
  bool ever = false;
};

// The stored crash-loop keys, or an error when the file is not sound.
bool ReadStore(const fs::path& file, std::map<std::string, int>& out, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
  std::string verdict;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    verdict += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  if (verdict != "ok") {
    error = "integrity_check: " + verdict;
    sqlite3_close(db);
    return false;
  }
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key LIKE 'crash_%'", -1, &stmt,
                     nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kills the game at random moments and checks that no acknowledged write is lost"};
  std::string binary = "build/quorra";
  std::string levels;
  int rounds = 100;
  uint64_t seed = 1;
  int maxMs = 400;
  app.add_option("--binary", binary, "The game binary (default build/quorra)");
  app.add_option("--rounds", rounds, "Kill rounds (default 100)");
  app.add_option("--seed", seed, "Seed of the kill times and the moves (default 1)");
  app.add_option("--levels", levels, "Level folder for the game (default: the authored levels)");
  app.add_option("--max-ms", maxMs, "Longest run before a kill, in ms (default 400)");
  CLI11_PARSE(app, argc, argv);

  std::string tmpl = (fs::temp_directory_path() / "quorra-crash-loop-XXXXXX").string();
  const fs::path dir = mkdtemp(tmpl.data());
  std::mt19937_64 rng(seed);
  std::map<std::string, Write> writes;
  long acked = 0, lost = 0, damaged = 0;

  for (int round = 1; round <= rounds; ++round) {
    std::vector<std::string> args = {"--data-dir", dir.string(), "--seed", std::to_string(round)};
    if (!levels.empty()) args.insert(args.end(), {"--levels", levels});
    DriverChild game(binary, args);
    const int pid = game.pid();
    const int ms = 20 + static_cast<int>(rng() % static_cast<uint64_t>(maxMs));
    std::atomic<bool> killed{false};
    std::thread killer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      killed = true;
      kill(pid, SIGKILL);
    });
    std::mt19937_64 moves(seed * 1000003 + static_cast<uint64_t>(round));
    for (long i = 0; !killed; ++i) {
      const uint64_t r = moves() % 100;
      if (r < 3) {  // play a little: the game writes its own settings too
        const char* play[] = {R"({"cmd":"step","seconds":0.2})", R"({"cmd":"loadLevel"})",
                              R"({"cmd":"drop","floor":0})",
                              R"({"cmd":"tap","screen":"UiMainLobby","button":"btnPlay"})"};
        if (game.Send(play[moves() % 4]).is_null()) break;
        continue;
      }
      const std::string key = "crash_" + std::to_string(moves() % kKeys);
      const int value = static_cast<int>(moves() % 1000000000);
      Write& w = writes[key];
      w.inFlight = value;
      Json answer = game.Cmd("setPref", {{"key", key}, {"int", value}});
      if (answer.is_null()) break;  // killed before the answer: it may or may not be stored
      if (answer["ok"] == true) {
        w.acked = value;
        w.ever = true;
        w.inFlight.reset();
        ++acked;
      } else {
        // Refused (kept for later): neither this value nor the last acknowledged one is sure.
        w.inFlight = value;
      }
    }
    killer.join();
    game.Kill();

    std::map<std::string, int> stored;
    std::string error;
    if (!ReadStore(dir / "settings.db", stored, error)) {
      ++damaged;
      std::fprintf(stderr, "round %d: %s\n", round, error.c_str());
      continue;
    }
    for (auto& [key, w] : writes) {
      if (!w.ever && !w.inFlight) continue;
      auto it = stored.find(key);
      bool ok = it != stored.end() &&
                ((w.ever && it->second == w.acked) || (w.inFlight && it->second == *w.inFlight));
      if (!ok && !w.ever && it == stored.end()) ok = true;  // only an unanswered write
      if (!ok) {
        ++lost;
        std::fprintf(stderr, "round %d: %s holds %s, acknowledged %d\n", round, key.c_str(),
                     it == stored.end() ? "nothing" : std::to_string(it->second).c_str(), w.acked);
      }
      // What is stored now is what the next round builds on.
      if (it != stored.end()) {
        w.acked = it->second;
        w.ever = true;
      }
      w.inFlight.reset();
    }
    if (round % 10 == 0 || round == rounds)
      std::printf("round %d/%d: %ld acknowledged writes, %ld lost, %ld integrity failures\n", round,
                  rounds, acked, lost, damaged);
    std::fflush(stdout);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::printf("crash_loop: %d rounds, %ld acknowledged writes, %ld lost, %ld integrity failures\n",
              rounds, acked, lost, damaged);
  return lost == 0 && damaged == 0 ? 0 : 1;
}
