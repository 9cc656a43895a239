/*
 * Translates a slot's gift kind into an equipment kind; hats are filed under Weapon.
 */
#include "customisation/DataRewardLuckyWheel.h"

std::optional<TypeEquipment> DataRewardLuckyWheel::Equipment() const {
  switch (Type) {
    case TypeGift::HAT:
      return TypeEquipment::Weapon;
    case TypeGift::SKIN:
      return TypeEquipment::Skin;
    case TypeGift::PET:
      return TypeEquipment::Pet;
    default:
      return std::nullopt;
  }
}
