#pragma once

#include "customisation/TypeUnlockSkin.h"

// One catalogue item: its id within its kind and how it is obtained.
struct DataShop {
  int idSkin = 0;
  TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;
  int numberVideoUnlock = 0;  // rewarded videos needed for a VIDEO item
  int numberCoinUnlock = 0;   // price in coins for a COIN item
};
