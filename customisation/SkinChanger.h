#pragma once

#include "platform/core/Component.h"
#include "progress/TypeEquipment.h"

// A component that dresses a character from the player's items.
class SkinChanger : public engine::Component {
 public:
  virtual void Init() = 0;
  virtual void Change(TypeEquipment typeEquipment, int id) = 0;
};
