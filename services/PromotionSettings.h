#pragma once

#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"

namespace engine {
class DataReader;
class Engine;
}  // namespace engine

// Where the cross-promotion asks and what it may take in: the "promotion" object of the
// services file (data/services.json), and the data folder the creatives are cached under.
// One per engine.
class PromotionSettings : public engine::EngineSystem {
 public:
  explicit PromotionSettings(engine::Engine&) {}
  static PromotionSettings& Current();

  // The package the request and the store links name.
  std::string packageName = "com.zeredevu.palomet";
  // Base address of the promotion server, such as "http://127.0.0.1:8765"; empty: nothing is
  // asked, the cached answer alone is used.
  std::string serverUrl;
  // Connect, read and whole-exchange bound of each request.
  double timeoutSeconds = 10.0;
  size_t maxAnswerBytes = 1u << 20;
  size_t maxImageBytes = 5u << 20;
  size_t maxVideoBytes = 50u << 20;
  int maxImageSide = 4096;
  // The persistent data folder; the creatives go under its AppPromotion/ folder. Empty: no
  // creative is cached or shown.
  std::filesystem::path dataDir;

  // False, with a logged error naming the file and field, when the file cannot be read or a
  // value is wrong; nothing changes then. A file without "promotion" keeps the defaults.
  bool Load(const std::filesystem::path& file);
  // From the "promotion" object; throws engine::DataError.
  void Read(const engine::DataReader& promotion);
};
