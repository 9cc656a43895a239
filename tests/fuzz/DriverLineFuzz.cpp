// Driver lines, one per input line, into a booted headless game. Lines that would only make
// the run slow (long steps) or touch files (screenshots) are left out.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverSetup.h"
#include "app/GameHost.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"

namespace {

struct Game {
  std::unique_ptr<GameHost> host;
  std::unique_ptr<Driver> driver;
  Game() {
    engine::Debug::SetLogEnabled(false);
    AppOptions options;
    options.headless = true;
    options.driver = true;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quorra-fuzz-driver-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    options.dataDir = dir.string();
    host = std::make_unique<GameHost>(options);
    if (!host->Boot()) abort();
    driver = std::make_unique<Driver>(*host);
    AddAllCommands(*driver, *host);
  }
};

bool Slow(const std::string& line) {
  if (!engine::JsonDepthWithin(line)) return false;
  auto j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("cmd") || !j["cmd"].is_string()) return false;
  const std::string cmd = j["cmd"];
  if (cmd == "screenshot") return true;
  if (cmd != "step") return false;
  auto big = [&](const char* k, double most) {
    return j.contains(k) && j[k].is_number() && j[k].get<double>() > most;
  };
  return big("seconds", 2.0) || big("frames", 120.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!Slow(line)) {
      std::string answer = game.driver->Handle(line);
      if (answer.empty() || answer.front() != '{') abort();  // every line gets a JSON answer
    }
    start = end + 1;
  }
  // What the driver keeps for its next "log" and "events" must not pile up over a long run.
  engine::Debug::ClearCaptured();
  static long inputs = 0;
  if (++inputs % 256 == 0) game.driver->Handle(R"({"cmd":"events"})");
  return 0;
}
