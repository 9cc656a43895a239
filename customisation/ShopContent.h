#pragma once

#include <functional>
#include <vector>

#include "customisation/DataShop.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/TypeEquipment.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
class ItemSkinShop;
class PageScrollView;
class ShopCharacter;

// One tab of the shop: the catalogue of its kind as cells on horizontally snapping pages.
// Pages ("Page_1", …) and cells ("Item_0", …) are made once from the templates and never
// removed; a cell's place on its page is its index modulo the page size.
class ShopContent : public engine::Component {
 public:
  using PageTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;
  using ItemTemplate =
      std::function<ItemSkinShop*(engine::Transform* parent, ::TypeEquipment kind, int slot)>;

  int pageSize = 6;
  PageTemplate pageTemplate;  // the page's first child holds its cells
  ItemTemplate itemTemplate;
  ::TypeEquipment typeEquipment = ::TypeEquipment::Skin;  // the cells' kind
  engine::Ref<engine::RectTransform> rectTransParent;     // the scrolled panel
  engine::Ref<PageScrollView> scrollViewController;       // may be absent
  std::vector<engine::Ref<engine::GameObject>> pages;
  std::vector<engine::Ref<ItemSkinShop>> itemSkins;
  int currentIndex = 0;
  int maxIndex = 0;

  void Start() override;
  void InitContent(const std::vector<DataShop>& listData, bool isRestPosTab);
  void Reset();
  ::TypeEquipment TypeEquipment() const { return typeEquipment; }
  ::ShopCharacter* ShopCharacter() const { return shopCharacter.get(); }
  void SetShopCharacter(::ShopCharacter* shop);
  int PageCount() const {
    return static_cast<int>(itemSkins.empty() ? 0 : (itemSkins.size() - 1) / pageSize + 1);
  }

  // The scroll view reports the page it shows.
  void OnPageChanged(int index);

 private:
  void CreateCells(int n);
  void ResetPosition();
  bool listening = false;
  engine::Ref<::ShopCharacter> shopCharacter;
};
