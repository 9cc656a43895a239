/*
 * Loads the looks of wearable items and serves their icons by item id. Read checks the colours and
 * names first, then derives one icon per look from the list lengths. The icon lists therefore
 * match the looks in size, and an item's id is its position in both. GetIcon depends on this, and
 * throws for an id outside the list.
 */
#include "customisation/DataTextureSkin.h"

#include <stdexcept>

#include "platform/core/DataAsset.h"
#include "platform/render/ColorMath.h"
#include "util/DataPath.h"

namespace {

const engine::Sprite& At(const std::vector<engine::Sprite>& list, int id, const char* kind) {
  // The negative test is needed because the id is signed and would turn into a huge index.
  if (id < 0 || id >= static_cast<int>(list.size()))
    throw std::out_of_range(std::string("DataTextureSkin: no ") + kind + " icon " +
                            std::to_string(id));
  return list[id];
}

glm::vec4 ReadColor(const engine::DataReader& r) {
  const std::string text = r.AsString();
  // Demands exactly # and six hex digits, so the conversion below cannot fail or overflow:
  // "#FF8000" becomes 0xFF8000.
  if (text.size() != 7 || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    r.Fail("expected a colour \"#RRGGBB\", got \"" + text + "\"");
  return engine::color::Hex(static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
}

std::vector<std::string> ReadNames(const engine::DataReader& root, std::string_view key,
                                   size_t minCount) {
  std::vector<std::string> names;
  for (const engine::DataReader& n : root.Array(key)) {
    names.push_back(n.AsString());
    // The failure is raised on the entry itself, so the error points at the empty name and not at
    // the whole list.
    if (names.back().empty()) n.Fail("expected a name");
  }
  if (names.size() < minCount)
    root.Field(key).Fail("expected at least " + std::to_string(minCount) + " entries");
  return names;
}

}  // namespace

std::string DataTextureSkin::IconName(TypeEquipment typeEquipment, int id) {
  switch (typeEquipment) {
    case TypeEquipment::Armor:
      return "armor_icon_" + std::to_string(id);
    case TypeEquipment::Weapon:
      return "hat_icon_" + std::to_string(id);
    case TypeEquipment::Skin:
      return "skin_icon_" + std::to_string(id);
    case TypeEquipment::Pet:
      return "pet_icon_" + std::to_string(id);
  }
  // Follows the switch instead of a default case, so it is reached only by a value outside the
  // enum.
  throw std::out_of_range("typeEquipment");
}

DataTextureSkin DataTextureSkin::Read(const engine::DataReader& root) {
  if (!root.IsObject()) root.Fail("expected an object");
  DataTextureSkin d;
  for (const engine::DataReader& c : root.Array("skinColors")) d.skinColors.push_back(ReadColor(c));
  if (d.skinColors.empty()) root.Field("skinColors").Fail("expected at least one colour");
  for (const engine::DataReader& a : root.Array("armorId")) d.armorId.push_back(a.AsInt());
  if (d.armorId.empty()) root.Field("armorId").Fail("expected at least one armour set");
  d.Hats = ReadNames(root, "hats", 1);
  d.pets = ReadNames(root, "pets", 1);
  d.faceTextures = ReadNames(root, "faceTextures", 1);
  d.numberTextures = ReadNames(root, "numberTextures", 1);
  d.winTexture = root.String("winTexture");
  d.loseTexture = root.String("loseTexture");
  // The empty default makes this field optional; the other fields read here are required.
  d.faceRenderer = root.String("faceRenderer", "");
  // Icons are named by position, not by stored value: armorId holding 7 and 9 gives armor_icon_0
  // and armor_icon_1. Reordering a list in the file thus changes which look an id stands for.
  for (size_t i = 0; i < d.skinColors.size(); ++i)
    d.skinIcons.emplace_back(IconName(TypeEquipment::Skin, static_cast<int>(i)));
  for (size_t i = 0; i < d.armorId.size(); ++i)
    d.armorIcons.emplace_back(IconName(TypeEquipment::Armor, static_cast<int>(i)));
  for (size_t i = 0; i < d.Hats.size(); ++i)
    d.hatIcons.emplace_back(IconName(TypeEquipment::Weapon, static_cast<int>(i)));
  for (size_t i = 0; i < d.pets.size(); ++i)
    d.petIcons.emplace_back(IconName(TypeEquipment::Pet, static_cast<int>(i)));
  return d;
}

DataTextureSkin DataTextureSkin::Load(const std::filesystem::path& file) {
  return Read(engine::DataAsset::Load(file).root());
}

namespace {}  // namespace

const engine::Sprite& DataTextureSkin::GetIcon(TypeEquipment typeEquipment, int id) const {
  switch (typeEquipment) {
    case TypeEquipment::Armor:
      return At(armorIcons, id, "armour");
    case TypeEquipment::Weapon:
      return At(hatIcons, id, "hat");
    case TypeEquipment::Skin:
      return At(skinIcons, id, "skin");
    case TypeEquipment::Pet:
      return At(petIcons, id, "pet");
  }
  throw std::out_of_range("typeEquipment");
}

const DataTextureSkin& DataTextureSkin::Standard() {
  // Errors are not caught here. A failed load leaves the static unset, so the next call reads the
  // file again.
  static const DataTextureSkin standard = Load(DataPath("looks.json"));
  return standard;
}
