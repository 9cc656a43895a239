#pragma once

#include <optional>

#include "customisation/TypeGift.h"
#include "progress/TypeEquipment.h"

// One slot of the lucky wheel.
struct DataRewardLuckyWheel {
  TypeGift Type = TypeGift::GOLD;
  int IdType = 0;             // the item id for HAT, SKIN and PET
  int Amount = 0;             // coins for GOLD
  int NumberCoinReplace = 0;  // coins paid instead of an item already owned

  // The item kind a HAT, SKIN or PET slot gives; none for the other kinds.
  std::optional<TypeEquipment> Equipment() const;
};
