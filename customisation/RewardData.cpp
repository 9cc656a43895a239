/*
 * Reads an item reward from a data asset and limits its id by the number of icons its type has.
 */
#include "customisation/RewardData.h"

#include <array>

#include "customisation/DataTextureSkin.h"
#include "platform/core/DataAsset.h"

namespace {
constexpr std::array<engine::EnumName<TypeEquipment>, 4> kEquipment{
    {{"Armor", TypeEquipment::Armor},
     {"Weapon", TypeEquipment::Weapon},
     {"Skin", TypeEquipment::Skin},
     {"Pet", TypeEquipment::Pet}}};

int IconCount(TypeEquipment type) {
  const DataTextureSkin& looks = DataTextureSkin::Standard();
  switch (type) {
    case TypeEquipment::Armor:
      return static_cast<int>(looks.armorIcons.size());
    // Weapons take their icons from the hat list.
    case TypeEquipment::Weapon:
      return static_cast<int>(looks.hatIcons.size());
    case TypeEquipment::Skin:
      return static_cast<int>(looks.skinIcons.size());
    case TypeEquipment::Pet:
      return static_cast<int>(looks.petIcons.size());
  }
  return 0;
}
}  // namespace

RewardEndGame ReadRewardEndGame(const engine::DataReader& reader) {
  RewardEndGame r;
  r.Type = reader.Enum("type", kEquipment);
  // Type must be read first, since it sets the id range: 8 icons allow 0 to 7.
  r.Id = reader.IntInRange("id", 0, IconCount(r.Type) - 1);
  // The minimum of 1 matters because RewardTrack divides by NumberWin.
  r.NumberWin = reader.Has("numberWin") ? reader.IntInRange("numberWin", 1, 1000) : 1;
  r.NumberCoinReplace = reader.IntInRange("numberCoinReplace", 0, 1000000);
  return r;
}
