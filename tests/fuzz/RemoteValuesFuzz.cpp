// Remote-config values as a file or a server sends them: parsed into a table or refused with
// an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "services/local/LocalRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    auto values = LocalRemoteConfig::ParseValues(text);
    for (const auto& [key, value] : values) (void)key.size(), (void)value.size();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
