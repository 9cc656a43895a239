#include "customisation/ItemIcon.h"

#include <array>

#include "customisation/DataTexture.h"
#include "customisation/DataTextureSkin.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteNames.h"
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

// Hats, masks and pets share one icon per kind; a tint per id tells them apart.
glm::vec4 Tint(int id) {
  static constexpr std::array<glm::vec4, 6> kTints{{{1.0f, 1.0f, 1.0f, 1.0f},
                                                    {1.0f, 0.78f, 0.45f, 1.0f},
                                                    {0.62f, 0.86f, 1.0f, 1.0f},
                                                    {0.75f, 1.0f, 0.7f, 1.0f},
                                                    {1.0f, 0.7f, 0.85f, 1.0f},
                                                    {0.85f, 0.75f, 1.0f, 1.0f}}};
  return kTints[static_cast<size_t>(id) % kTints.size()];
}

}  // namespace

void ItemIcon::Item(engine::Image* image, TypeEquipment type, int id) {
  if (!image) return;
  const DataTextureSkin& looks = Looks();
  try {
    image->SetSprite(looks.GetIcon(type, id));
  } catch (const std::out_of_range& e) {
    engine::Debug::LogError(e.what());
    return;
  }
  if (type == TypeEquipment::Skin && id >= 0 && id < static_cast<int>(looks.skinColors.size())) {
    // The looks' skin icon is drawn in the hero's blue, which a tint would only darken; the
    // white figure takes the skin's own colour.
    if (image->sprite().name == engine::sprites::kSkin)
      image->SetSprite(engine::Sprite(engine::sprites::kSkinWhite, image->sprite().size));
    image->SetColor(looks.skinColors[id]);
  } else
    image->SetColor(Tint(id));
}

void ItemIcon::Coin(engine::Image* image, bool luckyWheel) {
  if (!image) return;
  const DataTexture& icons = Icons();
  image->SetSprite(luckyWheel ? icons.IconCoinLuckyWheel : icons.IconCoin);
  image->SetColor(glm::vec4(1.0f));
}

bool ItemIcon::IsCoin(const engine::Image* image) {
  if (!image) return false;
  const DataTexture& icons = Icons();
  return image->sprite() == icons.IconCoin || image->sprite() == icons.IconCoinLuckyWheel;
}
