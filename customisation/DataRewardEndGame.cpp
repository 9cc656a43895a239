/*
 * Reads the reward track, one reward per array entry in file order. Load and Parse let a read
 * error out to the caller, while Standard logs it and keeps an empty track.
 */
#include "customisation/DataRewardEndGame.h"

#include "customisation/RewardData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"
#include "util/DataPath.h"

namespace {
DataRewardEndGame Read(const engine::DataAsset& asset) {
  DataRewardEndGame d;
  for (const engine::DataReader& r : asset.root().Array("rewards"))
    d.Datas.push_back(ReadRewardEndGame(r));
  return d;
}
}  // namespace

DataRewardEndGame DataRewardEndGame::Load(const std::filesystem::path& path) {
  return Read(engine::DataAsset::Load(path));
}

DataRewardEndGame DataRewardEndGame::Parse(const std::string& text, const std::string& file) {
  return Read(engine::DataAsset::Parse(text, file));
}

const DataRewardEndGame& DataRewardEndGame::Standard() {
  // Initialised once either way: after a failed read the empty track stays for the rest of the
  // run.
  static const DataRewardEndGame standard = [] {
    try {
      return Load(DataPath("reward_track.json"));
    } catch (const engine::DataError& e) {
      engine::Debug::LogError(e.what());
      return DataRewardEndGame{};
    }
  }();
  return standard;
}
