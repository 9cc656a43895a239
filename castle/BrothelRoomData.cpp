/*
 * Turns the castle JSON into one D_BrothelRoom per tower, checking shape and size on the way. The
 * two public readers differ in their source, a file or a string, and both pass the document's root
 * to Read, which fails at the first bad value instead of filling in a default.
 */
#include "castle/BrothelRoomData.h"

#include "platform/core/DataAsset.h"
#include "util/DataPath.h"

namespace fs = std::filesystem;
using engine::DataReader;

namespace {

// The spellings the data can use for UnlockType; a new kind needs an entry here before Read can
// produce it.
constexpr engine::EnumName<BrothelRoomUnlockType> kUnlockTypes[] = {
    {"COIN", BrothelRoomUnlockType::COIN},
    {"VIDEO", BrothelRoomUnlockType::VIDEO},
};

std::vector<D_BrothelRoom> Read(const DataReader& root, int towers, int roomsPerTower) {
  if (!root.IsObject()) root.Fail("expected an object");
  const DataReader list = root.Field("brothelRoomData");
  if (!list.IsArray()) list.Fail("expected an array of towers");
  // Only a shortage fails. Extra towers are read and kept: with towers at 3, two entries fail and
  // four give a result of four.
  if (static_cast<int>(list.size()) < towers)
    list.Fail("the castle has " + std::to_string(towers) + " towers, the data gives " +
              std::to_string(list.size()));
  std::vector<D_BrothelRoom> data;
  for (const DataReader& tower : list.Elements()) {
    if (!tower.IsObject()) tower.Fail("expected an object");
    const DataReader rooms = tower.Field("ListBrothelRoomInfo");
    if (!rooms.IsArray()) rooms.Fail("expected an array of rooms");
    if (static_cast<int>(rooms.size()) < roomsPerTower)
      rooms.Fail("a tower has " + std::to_string(roomsPerTower) + " rooms, the data gives " +
                 std::to_string(rooms.size()));
    D_BrothelRoom entry;
    for (const DataReader& room : rooms.Elements()) {
      if (!room.IsObject()) room.Fail("expected an object");
      BrothelRoomInfo info;
      info.UnlockType = room.Enum("UnlockType", kUnlockTypes);
      info.IsUnlocked = room.Bool("IsUnlocked");
      info.CoinToUnlock = room.Float("CoinToUnlock");
      // Both ends are allowed, and the upper one keeps the price within a 32-bit int. The field is
      // fetched again so that the error points at it rather than at the room.
      if (info.CoinToUnlock < 0.0f || info.CoinToUnlock > 1.0e9f)
        room.Field("CoinToUnlock").Fail("expected a price from 0 to 1000000000");
      entry.ListBrothelRoomInfo.push_back(info);
    }
    data.push_back(std::move(entry));
  }
  return data;
}

}  // namespace

std::vector<D_BrothelRoom> LoadBrothelRoomData(const fs::path& file, int towers,
                                               int roomsPerTower) {
  // The temporary asset lives until Read returns, and the result holds plain values, so nothing
  // refers to the document afterwards.
  return Read(engine::DataAsset::Load(file).root(), towers, roomsPerTower);
}

std::vector<D_BrothelRoom> ParseBrothelRoomData(std::string_view json, std::string file, int towers,
                                                int roomsPerTower) {
  return Read(engine::DataAsset::Parse(json, std::move(file)).root(), towers, roomsPerTower);
}

fs::path DefaultBrothelRoomDataFile() { return DataPath("castle.json"); }
