#pragma once

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "customisation/DataShop.h"
#include "progress/TypeEquipment.h"

namespace engine {
class DataReader;
}
class DataTextureSkin;

// The catalogue: per kind, its items in display order.
class DataShopSkin {
 public:
  std::map<TypeEquipment, std::vector<DataShop>> items;

  // The items of a kind. A kind with no list is fatal: throws std::runtime_error
  // "Value of type {kind} has not been assigned to DataShopSkin".
  const std::vector<DataShop>& GetDataShop(TypeEquipment typeEquipment) const;

  // Reads a catalogue: an object with one array per kind ("Armor", "Weapon", "Skin", "Pet"),
  // each item {"idSkin", "typeUnlock": ["SPIN"|"COIN"|"VIDEO", …], "numberCoinUnlock",
  // "numberVideoUnlock"}. Throws engine::DataError naming the file and field.
  // With `looks`, every id must have a look there (a skin colour, an armour set, a hat, a pet).
  static DataShopSkin Read(const engine::DataReader& root, const DataTextureSkin* looks = nullptr);
  static DataShopSkin Load(const std::filesystem::path& file,
                           const DataTextureSkin* looks = nullptr);
  static DataShopSkin Parse(std::string_view text, const std::string& file,
                            const DataTextureSkin* looks = nullptr);

  // The shipped catalogue (data/shop.json) against the shipped looks, read on first use;
  // throws DataError when bad.
  static const DataShopSkin& Standard();
};
