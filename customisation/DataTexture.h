#pragma once

#include "platform/ui/Sprite.h"

// Icons shared by many screens: the coin, the lucky-wheel coin and the two key icons.
class DataTexture {
 public:
  engine::Sprite IconCoin;
  engine::Sprite IconCoinLuckyWheel;
  engine::Sprite IconKeyActive;
  engine::Sprite IconKeyInactive;

  // The first key icon for an active key, the second for an inactive one.
  const engine::Sprite& GetIconKey(bool isActive) const {
    return isActive ? IconKeyActive : IconKeyInactive;
  }

  static const DataTexture& Standard();
};
