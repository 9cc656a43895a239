#pragma once

#include "progress/TypeEquipment.h"

// What the skin shop and the skin changers need of the player data store.
class IDataSkin {
 public:
  virtual ~IDataSkin() = default;
  virtual int GetIdEquipSkin(TypeEquipment type) = 0;
  virtual void SetIdEquipSkin(TypeEquipment type, int id) = 0;
  virtual void SetUnlockSkin(TypeEquipment type, int id) = 0;
  virtual int GetVideoSkinCount(TypeEquipment type, int id) = 0;
  virtual void SetVideoSkinCount(TypeEquipment type, int id, int number) = 0;
};
