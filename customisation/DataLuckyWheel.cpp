/*
 * Reads and checks the lucky wheel's slots and draws one at random. Load and Parse share one
 * reader, which throws on the first bad field. Standard catches that error and keeps a wheel of
 * coin slots instead, so its callers get eight slots either way.
 */
#include "customisation/DataLuckyWheel.h"

#include "customisation/DataTextureSkin.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "util/DataPath.h"

namespace {

constexpr int kSlots = 8;

// The looks decide how many ids exist: with 12 hat icons a HAT slot may name ids 0 to 11. If the
// looks file is bad, its error passes through here and also sends Standard to the fallback.
int ItemCount(TypeGift type) {
  const DataTextureSkin& looks = DataTextureSkin::Standard();
  switch (type) {
    case TypeGift::HAT:
      return static_cast<int>(looks.hatIcons.size());
    case TypeGift::SKIN:
      return static_cast<int>(looks.skinIcons.size());
    case TypeGift::PET:
      return static_cast<int>(looks.petIcons.size());
    default:
      return 1;
  }
}

DataLuckyWheel Read(const engine::DataAsset& asset) {
  engine::DataReader root = asset.root();
  DataLuckyWheel d;
  d.NumberSpinDaily = root.Has("numberSpinDaily") ? root.IntInRange("numberSpinDaily", 0, 100) : 0;
  std::vector<engine::DataReader> slots = root.Array("slots");
  if (slots.size() != kSlots)
    root.Field("slots").Fail("expected " + std::to_string(kSlots) + " slots, got " +
                             std::to_string(slots.size()));
  for (const engine::DataReader& s : slots) {
    DataRewardLuckyWheel slot;
    engine::DataReader type = s.Field("type");
    std::optional<TypeGift> gift = TypeGiftFromString(type.AsString());
    if (!gift) type.Fail("expected GOLD, MINI_CEW, X5_GOLD, HAT, SKIN or PET");
    slot.Type = *gift;
    if (slot.Type == TypeGift::GOLD) {
      slot.Amount = s.IntInRange("amount", 1, 1000000);
    } else if (slot.Equipment()) {
      slot.IdType = s.IntInRange("id", 0, ItemCount(slot.Type) - 1);
      slot.NumberCoinReplace = s.IntInRange("numberCoinReplace", 0, 1000000);
    }
    d.ListDataRewrds.push_back(slot);
  }
  return d;
}

DataLuckyWheel Fallback() {
  DataLuckyWheel d;
  // The values follow the struct's field order: kind, item id, amount, replacement coins. Each
  // slot therefore pays 100 coins.
  for (int i = 0; i < kSlots; ++i) d.ListDataRewrds.push_back({TypeGift::GOLD, 0, 100, 0});
  return d;
}

}  // namespace

int DataLuckyWheel::GetIdLuckyWheel() const {
  return engine::Random::Range(0, static_cast<int>(ListDataRewrds.size()));
}

DataLuckyWheel DataLuckyWheel::Load(const std::filesystem::path& path) {
  return Read(engine::DataAsset::Load(path));
}

DataLuckyWheel DataLuckyWheel::Parse(const std::string& text, const std::string& file) {
  return Read(engine::DataAsset::Parse(text, file));
}

const DataLuckyWheel& DataLuckyWheel::Standard() {
  // The catch is inside the initialiser, so the fallback is stored too and a bad file is read and
  // logged once.
  static const DataLuckyWheel standard = [] {
    try {
      return Load(DataPath("lucky_wheel.json"));
    } catch (const engine::DataError& e) {
      engine::Debug::LogError(e.what());
      return Fallback();
    }
  }();
  return standard;
}
