#pragma once

// The lucky wheel's data asset. The player data store reads NumberSpinDaily as the default
// of the daily video spins; the wheel's slots belong here too.
class DataLuckyWheel {
 public:
  int NumberSpinDaily = 0;
};
