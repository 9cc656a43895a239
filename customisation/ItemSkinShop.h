#pragma once

#include <array>
#include <string>
#include <vector>

#include "customisation/DataShop.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"
#include "progress/TypeEquipment.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class IDataSkin;
class ShopCharacter;

// The behaviour buttons of a shop cell, by index; the buttons are named after these.
enum class TypeButtonBehavior {
  SPIN = 0,
  UNLOCK_BY_COIN = 1,
  UNLOCK_BY_VIDEO = 2,
  REMOVE = 3,
  USE = 4
};
inline constexpr int kTypeButtonBehaviorCount = 5;
std::string ToString(TypeButtonBehavior behavior);

// One catalogue item in the shop: its icon, and the buttons to win, buy, unlock by videos,
// wear or take it off, depending on what the player owns. Touching the cell previews it.
class ItemSkinShop : public engine::Component {
 public:
  // Set on the template.
  ::TypeEquipment typeEquipment = ::TypeEquipment::Skin;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> ImgBg;
  std::vector<engine::Sprite> spriteBackgrounds;  // 0: normal, 1: equipped
  std::array<engine::Ref<engine::Button>, kTypeButtonBehaviorCount> listBtnBehavior;
  engine::Ref<engine::Button> btnView;
  engine::Ref<engine::Text> txtVideo;
  engine::Ref<engine::Text> txtCoin;
  // The shown buttons stack up from the lowest one's place, this far apart.
  float buttonSpacing = 0.0f;

  void Awake() override;
  void Init(const DataShop& data, ShopCharacter* shopCharacter);
  ::TypeEquipment TypeEquipment() const { return typeEquipment; }
  const DataShop& Data() const { return dataShop; }
  bool IsShown(TypeButtonBehavior behavior) const;

  // What the buttons do (each plays the button sound first).
  void OnClickView();
  void OnClickBehavior(TypeButtonBehavior behavior);

 private:
  void Wire();
  void StackButtons();
  void Preview();
  void Reload();
  void OnReward();
  // A new item: the coin sound and a pop of the card.
  void Celebrate();

  bool wired = false;
  float lowestButtonY = 0.0f;
  DataShop dataShop;
  engine::Ref<ShopCharacter> shopCharacter;
  IDataSkin* playerData = nullptr;
};
