#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "customisation/RewardEndGame.h"

// The end-of-level reward track (data/reward_track.json): item rewards in track order.
class DataRewardEndGame {
 public:
  std::vector<RewardEndGame> Datas;

  // Throws engine::DataError naming the file and the field.
  static DataRewardEndGame Load(const std::filesystem::path& path);
  static DataRewardEndGame Parse(const std::string& text, const std::string& file);
  // The shipped track; a file that cannot be read logs its error and gives an empty track,
  // whose display stays hidden.
  static const DataRewardEndGame& Standard();
};
