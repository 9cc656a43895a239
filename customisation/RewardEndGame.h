#pragma once

#include "progress/TypeEquipment.h"

// One item reward: of the end-of-level track, of a wheel slot or of a chest prize.
class RewardEndGame {
 public:
  TypeEquipment Type = TypeEquipment::Skin;
  int Id = 0;
  int NumberWin = 1;          // won levels needed on the track
  int NumberCoinReplace = 0;  // coins given instead when the item is already owned
};
