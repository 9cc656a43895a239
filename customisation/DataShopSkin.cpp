/*
 * Reads the shop catalogue and rejects bad data before it can be used. Load, Parse and Standard
 * all go through Read, which builds one list per kind and checks each item's id, its ways of being
 * obtained and their costs. When looks are passed in, ids are checked against them as well.
 * Standard lets errors out, so it has no fallback catalogue.
 */
#include "customisation/DataShopSkin.h"

#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "customisation/DataTextureSkin.h"
#include "platform/core/DataAsset.h"
#include "util/DataPath.h"

namespace {

constexpr engine::EnumName<TypeUnlockSkin> kUnlockNames[] = {{"SPIN", TypeUnlockSkin::SPIN},
                                                             {"COIN", TypeUnlockSkin::COIN},
                                                             {"VIDEO", TypeUnlockSkin::VIDEO}};

constexpr TypeEquipment kKinds[] = {TypeEquipment::Armor, TypeEquipment::Weapon,
                                    TypeEquipment::Skin, TypeEquipment::Pet};

DataShop ReadItem(const engine::DataReader& r) {
  DataShop d;
  d.idSkin = r.IntInRange("idSkin", 0, 9999);
  std::vector<engine::DataReader> ways = r.Array("typeUnlock");
  if (ways.empty()) r.Field("typeUnlock").Fail("an item needs at least one way to obtain it");
  // The ways are combined as flags, so an item listing COIN and VIDEO can be obtained by either.
  for (const engine::DataReader& w : ways) d.typeUnlock = d.typeUnlock | w.AsEnum(kUnlockNames);
  // A price or a video count is required where the item can be obtained that way.
  auto count = [&](std::string_view key, TypeUnlockSkin way, int min) {
    // For a way the item doesn't use, the number is optional, defaults to 0 and has no minimum.
    if (!HasFlag(d.typeUnlock, way)) return r.Has(key) ? r.Int(key) : 0;
    int v = r.Int(key);
    if (v < min) r.Field(key).Fail(fmt::format("must be at least {}", min));
    return v;
  };
  // A coin price may be 0, but a video item needs at least one video.
  d.numberCoinUnlock = count("numberCoinUnlock", TypeUnlockSkin::COIN, 0);
  d.numberVideoUnlock = count("numberVideoUnlock", TypeUnlockSkin::VIDEO, 1);
  return d;
}

}  // namespace

// The reference points into this catalogue's map, so it must not outlive the catalogue.
const std::vector<DataShop>& DataShopSkin::GetDataShop(TypeEquipment typeEquipment) const {
  auto it = items.find(typeEquipment);
  if (it == items.end())
    throw std::runtime_error(fmt::format("Value of type {0} has not been assigned to {1}",
                                         ToString(typeEquipment), "DataShopSkin"));
  return it->second;
}

namespace {
// How many looks of a kind there are, and what they are called in errors.
std::pair<size_t, const char*> LookCount(const DataTextureSkin& looks, TypeEquipment kind) {
  switch (kind) {
    case TypeEquipment::Armor:
      return {looks.armorId.size(), "armour sets"};
    case TypeEquipment::Weapon:
      return {looks.Hats.size(), "hats"};
    case TypeEquipment::Skin:
      return {looks.skinColors.size(), "skin colours"};
    case TypeEquipment::Pet:
      return {looks.pets.size(), "pets"};
  }
  // Reached only by a value outside the enum; a count of 0 makes the caller reject every id.
  return {0, "looks"};
}
}  // namespace

DataShopSkin DataShopSkin::Read(const engine::DataReader& root, const DataTextureSkin* looks) {
  if (!root.IsObject()) root.Fail("expected an object with one list per kind");
  DataShopSkin shop;
  for (TypeEquipment kind : kKinds) {
    const std::string name = ToString(kind);
    std::vector<DataShop> list;
    // Started afresh for each kind, so a hat and a pet may share an id but two hats may not.
    std::set<int> ids;
    for (const engine::DataReader& item : root.Array(name)) {
      // Fail throws; the empty DataShop after the comma only gives both branches the same type.
      DataShop d =
          item.IsObject() ? ReadItem(item) : (item.Fail("expected an item object"), DataShop{});
      if (!ids.insert(d.idSkin).second) item.Field("idSkin").Fail("the same id is listed twice");
      if (looks) {
        auto [count, what] = LookCount(*looks, kind);
        // Ids index the looks from 0, so with 5 hats id 4 passes and id 5 fails.
        if (d.idSkin >= static_cast<int>(count))
          item.Field("idSkin").Fail(
              fmt::format("no look for it: the looks have {} {}", count, what));
      }
      list.push_back(d);
    }
    if (list.empty()) root.Field(name).Fail("a kind needs at least one item");
    shop.items[kind] = std::move(list);
  }
  return shop;
}

DataShopSkin DataShopSkin::Load(const std::filesystem::path& file, const DataTextureSkin* looks) {
  return Read(engine::DataAsset::Load(file).root(), looks);
}

DataShopSkin DataShopSkin::Parse(std::string_view text, const std::string& file,
                                 const DataTextureSkin* looks) {
  return Read(engine::DataAsset::Parse(text, file).root(), looks);
}

const DataShopSkin& DataShopSkin::Standard() {
  // If a read throws, the static stays unset and the next call tries again. The looks are loaded
  // as part of this call, so their errors surface here too.
  static const DataShopSkin standard = Load(DataPath("shop.json"), &DataTextureSkin::Standard());
  return standard;
}
