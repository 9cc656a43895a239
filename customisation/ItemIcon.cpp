/*
 * Sets an image's sprite from one of two tables, item looks or coin icons. Each table comes from
 * the player data store when it has one, else from the shipped standard, so pictures can be set
 * without a store. The colour is reset to white with each sprite, which clears a tint left on a
 * reused image.
 */
#include "customisation/ItemIcon.h"

#include "customisation/DataTexture.h"
#include "customisation/DataTextureSkin.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "progress/PlayerDataManager.h"

namespace {

const DataTextureSkin& Looks() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (store && store->DataTextureSkin()) return *store->DataTextureSkin();
  return DataTextureSkin::Standard();
}

const DataTexture& Icons() {
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (store && store->DataTexture()) return *store->DataTexture();
  return DataTexture::Standard();
}

}  // namespace

void ItemIcon::Item(engine::Image* image, TypeEquipment type, int id) {
  if (!image) return;
  const DataTextureSkin& looks = Looks();
  try {
    image->SetSprite(looks.GetIcon(type, id));
  } catch (const std::out_of_range& e) {
    // An item missing from the looks is logged and the image keeps its former sprite and colour.
    engine::Debug::LogError(e.what());
    return;
  }
  // Every item has its own picture (skins in their own colour): shown as drawn.
  image->SetColor(glm::vec4(1.0f));
}

void ItemIcon::Coin(engine::Image* image, bool luckyWheel) {
  if (!image) return;
  const DataTexture& icons = Icons();
  image->SetSprite(luckyWheel ? icons.IconCoinLuckyWheel : icons.IconCoin);
  image->SetColor(glm::vec4(1.0f));
}

// Recognises a coin by comparing the image's sprite with both coin icons, so it reflects what the
// image holds now, however it was set.
bool ItemIcon::IsCoin(const engine::Image* image) {
  if (!image) return false;
  const DataTexture& icons = Icons();
  return image->sprite() == icons.IconCoin || image->sprite() == icons.IconCoinLuckyWheel;
}
