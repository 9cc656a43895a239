#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "customisation/DataRewardLuckyWheel.h"
#include "customisation/RewardEndGame.h"

// The lucky wheel's data asset (data/lucky_wheel.json): its eight slots in slot order. The
// player data store reads NumberSpinDaily as the default of the daily video spins.
class DataLuckyWheel {
 public:
  int NumberSpinDaily = 0;
  std::vector<DataRewardLuckyWheel> ListDataRewrds;
  std::vector<RewardEndGame> ListDataReceiveFrees;  // not used by the wheel's flow

  // A slot drawn with the game's seeded random, every slot equally likely.
  int GetIdLuckyWheel() const;

  // Throws engine::DataError naming the file and the field.
  static DataLuckyWheel Load(const std::filesystem::path& path);
  static DataLuckyWheel Parse(const std::string& text, const std::string& file);
  // The shipped asset; a file that cannot be read logs its error and gives eight coin slots,
  // so the wheel still turns.
  static const DataLuckyWheel& Standard();
};
