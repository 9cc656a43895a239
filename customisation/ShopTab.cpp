/*
 * Turns a click on a tab button into a content switch in the shop, which calls back ActiveTab and
 * DisableTab to set look and state.
 */
#include "customisation/ShopTab.h"

#include "customisation/ShopCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SoundManager.h"

void ShopTab::Init(ShopCharacter* shop) { shopController = shop; }

void ShopTab::Start() {
  if (engine::Button* b = btnTab.get())
    b->onClick.AddListener([this] {
      // The sibling index is read at click time, so tab order in the hierarchy must match the
      // shop's lists.
      if (ShopCharacter* shop = shopController.get())
        shop->ActiveContentTab(transform()->GetSiblingIndex());
      if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
    });
}

void ShopTab::Look(int sprite) {
  if (engine::Image* img = imgButton.get())
    if (sprite < static_cast<int>(listSprStateTabs.size()))
      img->SetSprite(listSprStateTabs[sprite]);
}

void ShopTab::ActiveTab() {
  Look(0);
  isActive = true;
}

void ShopTab::DisableTab() {
  Look(1);
  isActive = false;
}
