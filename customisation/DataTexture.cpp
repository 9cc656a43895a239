/*
 * Builds the shared icons once, on the first call to Standard, and returns the same read-only
 * object afterwards. Both coin icons use one sprite.
 */
#include "customisation/DataTexture.h"

#include "platform/render/SpriteNames.h"

const DataTexture& DataTexture::Standard() {
  static const DataTexture standard = [] {
    DataTexture d;
    d.IconCoin = engine::Sprite(engine::sprites::kCoin);
    d.IconCoinLuckyWheel = engine::Sprite(engine::sprites::kCoin);
    d.IconKeyActive = engine::Sprite(engine::sprites::kKey);
    d.IconKeyInactive = engine::Sprite(engine::sprites::kKeyEmpty);
    return d;
  }();
  return standard;
}
