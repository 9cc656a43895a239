#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Sprite.h"
#include "progress/TypeEquipment.h"

// The looks of the wearable items, indexed by item id: skin icons and colours, the textures
// of block figures, and the icons and templates of masks, hats and pets. Textures and
// templates are named (the procedural art and the object-template registry resolve them).
class DataTextureSkin {
 public:
  std::vector<engine::Sprite> skinIcons;
  std::vector<glm::vec4> skinColors;
  std::vector<std::string> numberTextures;
  std::vector<std::string> faceTextures;
  std::string winTexture;
  std::string loseTexture;
  std::string faceRenderer;  // template of a block figure's face; empty: none
  std::vector<engine::Sprite> armorIcons;
  std::vector<int> armorId;  // its length is the number of block-figure masks
  std::vector<engine::Sprite> hatIcons;
  std::vector<std::string> Hats;
  std::vector<engine::Sprite> petIcons;
  std::vector<std::string> pets;

  // Armor → armorIcons, Weapon → hatIcons, Skin → skinIcons, Pet → petIcons. Throws
  // std::out_of_range naming "typeEquipment" for any other kind, and for an id outside the
  // list.
  const engine::Sprite& GetIcon(TypeEquipment typeEquipment, int id) const;

  // The game's own looks: twelve skins, twelve armour sets, eighteen hats, six pets.
  static const DataTextureSkin& Standard();
};
