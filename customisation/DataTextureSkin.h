#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Sprite.h"
#include "progress/TypeEquipment.h"

// The looks of the wearable items, indexed by item id: skin icons and colours, the textures
// of block figures, and the icons and templates of masks, hats and pets. Textures and
// templates are named (the procedural art and the object-template registry resolve them).
namespace engine {
class DataReader;
}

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
  std::vector<std::string> Hats;  // hat looks by id, as the renderer draws them
  std::vector<engine::Sprite> petIcons;
  std::vector<std::string> pets;  // pet looks by id

  // Armor → armorIcons, Weapon → hatIcons, Skin → skinIcons, Pet → petIcons. Throws
  // std::out_of_range naming "typeEquipment" for any other kind, and for an id outside the
  // list.
  const engine::Sprite& GetIcon(TypeEquipment typeEquipment, int id) const;

  // The procedural sprite of an item's icon ("skin_icon_3", "hat_icon_11", …).
  static std::string IconName(TypeEquipment typeEquipment, int id);

  // Reads the looks: "skinColors" ("#RRGGBB"), "armorId", "hats" and "pets" (look names the
  // renderer draws), "faceTextures", "numberTextures", "winTexture", "loseTexture" and the
  // optional "faceRenderer" template. Throws engine::DataError naming the file and field.
  static DataTextureSkin Read(const engine::DataReader& root);
  static DataTextureSkin Load(const std::filesystem::path& file);

  // The shipped looks (data/looks.json), read on first use; throws DataError when bad.
  static const DataTextureSkin& Standard();
};
