// Level files: loading either gives a level within the stated bounds or a DataError naming
// the file; the battle's rules then run on whatever loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/LevelCheck.h"
#include "battle/LevelData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Debug::SetLogEnabled(false);
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    LevelData level = LevelData::Parse(text, "fuzz.json");
    if (level.listTowerData.empty() ||
        level.listTowerData.size() > static_cast<size_t>(LevelData::kMaxTowers))
      abort();
    LevelCheck::Rules(level);
  } catch (const engine::DataError& e) {
    if (std::string(e.what()).find("fuzz.json") == std::string::npos) abort();
  }
  engine::Debug::ClearCaptured();
  return 0;
}
