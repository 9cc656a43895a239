// The stored level record: any text reads as null or as a record whose levels are in range,
// and that record survives being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "progress/LunaroDataLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  auto record = LunaroDataLevel::FromJson(text, &problems);
  if (!record) return 0;
  if (record->DisplayLevel() < 1 || record->DisplayLevel() > LunaroDataLevel::kMaxLevel) abort();
  if (record->GetCurrentLevel() < 1) abort();
  std::string stored = record->ToJson();
  std::vector<std::string> again;
  auto reread = LunaroDataLevel::FromJson(stored, &again);
  if (!reread || reread->ToJson() != stored || !again.empty()) abort();
  return 0;
}
