#pragma once

#include "progress/TypeEquipment.h"

namespace engine {
class Image;
}

// Puts an item's picture on an image: its icon from the looks, or a coin.
class ItemIcon {
 public:
  static void Item(engine::Image* image, TypeEquipment type, int id);
  // `luckyWheel`: the wheel's coin (DataTexture::IconCoinLuckyWheel), else IconCoin.
  static void Coin(engine::Image* image, bool luckyWheel = false);
  static bool IsCoin(const engine::Image* image);
};
