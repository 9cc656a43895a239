#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "progress/BrothelTypes.h"

// The first state of one castle room, as the castle data asset gives it.
struct BrothelRoomInfo {
  BrothelRoomUnlockType UnlockType = BrothelRoomUnlockType::COIN;
  bool IsUnlocked = false;
  float CoinToUnlock = 0.0f;
};

// One tower's rooms, in the tower's room order.
struct D_BrothelRoom {
  std::vector<BrothelRoomInfo> ListBrothelRoomInfo;
};

// The castle data asset: {"brothelRoomData": [{"ListBrothelRoomInfo": [{"UnlockType": "COIN",
// "IsUnlocked": true, "CoinToUnlock": 0}, …]}, …]}, one entry per tower in tower order.
// Reading checks it against the scene: at least `towers` towers of at least `roomsPerTower`
// rooms each. Throws engine::DataError naming the file and the field.
std::vector<D_BrothelRoom> LoadBrothelRoomData(const std::filesystem::path& file, int towers,
                                               int roomsPerTower);
std::vector<D_BrothelRoom> ParseBrothelRoomData(std::string_view json, std::string file, int towers,
                                                int roomsPerTower);
// data/castle.json of the project (or beside an installed binary).
std::filesystem::path DefaultBrothelRoomDataFile();
