#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class ShopCharacter;

// One tab of the skin shop; tab i shows content i (its sibling index).
class ShopTab : public engine::Component {
 public:
  engine::Ref<engine::Button> btnTab;
  std::vector<engine::Sprite> listSprStateTabs;  // 0: active look, 1: inactive look
  engine::Ref<engine::Image> imgButton;
  engine::Ref<ShopCharacter> shopController;

  void Init(ShopCharacter* shopController);
  void Start() override;
  void ActiveTab();
  void DisableTab();
  bool IsActive() const { return isActive; }

 private:
  void Look(int sprite);
  bool isActive = false;
};
