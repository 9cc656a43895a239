/*
 * Builds the standard looks and finds icons by item kind and id. MakeStandard fills parallel lists
 * in which one id picks matching entries, and Standard keeps the result for the whole run. GetIcon
 * chooses the list for a kind and leaves the range check to At.
 */
#include "customisation/DataTextureSkin.h"

#include <stdexcept>

#include "platform/render/ColorMath.h"
#include "platform/render/SpriteNames.h"

namespace {

// `kind` only serves the message: hat 18 of the standard set throws "DataTextureSkin: no hat icon
// 18". The reference returned points into the list, so it holds only while that list is unchanged.
const engine::Sprite& At(const std::vector<engine::Sprite>& list, int id, const char* kind) {
  if (id < 0 || id >= static_cast<int>(list.size()))
    throw std::out_of_range(std::string("DataTextureSkin: no ") + kind + " icon " +
                            std::to_string(id));
  return list[id];
}

DataTextureSkin MakeStandard() {
  using engine::color::Hex;
  DataTextureSkin d;
  // Skin 0 is the hero's own blue; the rest are bright enough to read against the towers.
  d.skinColors = {Hex(0x2F7BEA), Hex(0x45C25A), Hex(0xF0524F), Hex(0xFF9D2E),
                  Hex(0x9B62E8), Hex(0xFF7FB8), Hex(0x3FD6C8), Hex(0xFFC531),
                  Hex(0x4A4163), Hex(0x8B5A3C), Hex(0xEDEDF2), Hex(0x1F9E89)};
  // Takes its count from the colours, so a colour added above gets its icon too.
  for (size_t i = 0; i < d.skinColors.size(); ++i) d.skinIcons.emplace_back(engine::sprites::kSkin);
  for (int i = 0; i < 12; ++i) {
    d.armorIcons.emplace_back(engine::sprites::kArmor);
    d.armorId.push_back(i);
  }
  for (int i = 0; i < 18; ++i) {
    d.hatIcons.emplace_back(engine::sprites::kHat);
    d.Hats.push_back("Hat_" + std::to_string(i));
  }
  for (int i = 0; i < 6; ++i) {
    d.petIcons.emplace_back(engine::sprites::kPet);
    // Pet names count from 1 although ids count from 0: id 0 is "Pet_1" and id 5 is "Pet_6". Hat
    // names match their ids.
    d.pets.push_back("Pet_" + std::to_string(i + 1));
  }
  for (int i = 0; i < 10; ++i) d.numberTextures.push_back("number_" + std::to_string(i));
  for (int i = 0; i < 4; ++i) d.faceTextures.push_back("face_" + std::to_string(i));
  d.winTexture = "face_win";
  d.loseTexture = "face_lose";
  return d;
}

}  // namespace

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
  // Reached only by a value that none of the cases handles.
  throw std::out_of_range("typeEquipment");
}

const DataTextureSkin& DataTextureSkin::Standard() {
  static const DataTextureSkin standard = MakeStandard();
  return standard;
}
