#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/shop/FlatParts.h"

// The pictures of the wearable items, in head units (the head a circle of radius 1 about the
// origin, y up): hats by look name, pets by look name (standing on the origin, about two
// units tall), and the armour sets' plate colours.
FlatPicture HatPicture(const std::string& look);
// `hop` lifts the pet, `squash` > 0 flattens it (landing), `blink` closes its eyes.
FlatPicture PetPicture(const std::string& look, float squash = 0.0f, bool blink = false);
// The helmet of armour set `id` over a head (none for set 0, the cloth).
FlatPicture HelmetPicture(int id);
glm::vec4 ArmorPlate(int id);
glm::vec4 ArmorTrim(int id);

// Registers every item icon ("skin_icon_N", "armor_icon_N", "hat_icon_N", "pet_icon_N"), the
// block figure's face and number textures, and the shop's page dots and tab frames, once.
void RegisterShopSprites();

inline constexpr char kPageDotOn[] = "page_dot_on";
inline constexpr char kPageDotOff[] = "page_dot_off";
inline constexpr char kTabOn[] = "shop_tab_on";
inline constexpr char kTabOff[] = "shop_tab_off";
inline constexpr char kCellNormal[] = "shop_cell";
inline constexpr char kCellEquipped[] = "shop_cell_equipped";
