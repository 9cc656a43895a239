/*
 * Lays out one kind's items as cells on pages and keeps the shop's page dots in step with the
 * scroll view. InitContent works out the page count, lets CreateCells add what is lacking, then
 * fills the cells from the list. SetShopCharacter has to come first, since every cell is given the
 * shop as it is filled.
 */
#include "customisation/ShopContent.h"

#include <fmt/format.h>

#include "customisation/ItemSkinShop.h"
#include "customisation/PageScrollView.h"
#include "customisation/ShopCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

void ShopContent::SetShopCharacter(::ShopCharacter* shop) { shopCharacter = shop; }

void ShopContent::Start() {
  // The flag keeps a second Start from adding another listener.
  if (PageScrollView* view = scrollViewController.get(); view && !listening) {
    listening = true;
    view->onPageChanged.AddListener([this](int index) { OnPageChanged(index); });
  }
}

void ShopContent::ResetPosition() {
  if (engine::RectTransform* panel = rectTransParent.get())
    panel->SetAnchoredPosition({0.0f, 0.0f});
  // Set before the jump, so a report of page 0 during it counts as no change in OnPageChanged.
  currentIndex = 0;
  if (PageScrollView* view = scrollViewController.get()) view->JumpToPage(0);
}

void ShopContent::InitContent(const std::vector<DataShop>& listData, bool isRestPosTab) {
  if (isRestPosTab) ResetPosition();
  const int n = static_cast<int>(listData.size());
  // With 13 items and 6 per page, maxIndex is 12 / 6 = 2 and the view gets 3 pages; an empty list
  // still gives it one. pageSize must not be zero.
  maxIndex = n > 0 ? (n - 1) / pageSize : 0;
  CreateCells(n);
  for (int i = 0; i < n; ++i)
    if (ItemSkinShop* cell = itemSkins[i].get()) cell->Init(listData[i], shopCharacter.get());
  if (PageScrollView* view = scrollViewController.get()) view->pageCount = maxIndex + 1;
}

// Only adds, so existing cells are reused. Going from 6 cells to 8 at 6 per page makes a second
// page and puts items 6 and 7 in its slots 0 and 1.
void ShopContent::CreateCells(int n) {
  if (static_cast<int>(itemSkins.size()) >= n || n <= 0) return;
  engine::RectTransform* panel = rectTransParent.get();
  if (!panel || !pageTemplate || !itemTemplate) return;
  const int last = (n - 1) / pageSize;
  while (static_cast<int>(pages.size()) < last + 1) {
    engine::GameObject* page = pageTemplate(panel->transform());
    page->SetName(fmt::format("Page_{0}", pages.size() + 1));
    pages.push_back(page);
  }
  for (int i = static_cast<int>(itemSkins.size()); i < n; ++i) {
    engine::GameObject* page = pages[i / pageSize].get();
    engine::Transform* grid =
        page->transform()->childCount() > 0 ? page->transform()->GetChild(0) : page->transform();
    ItemSkinShop* cell = itemTemplate(grid, typeEquipment, i % pageSize);
    cell->typeEquipment = typeEquipment;
    cell->gameObject()->SetName(fmt::format("Item_{0}", i));
    itemSkins.push_back(cell);
  }
}

// Sets the dots itself, because ResetPosition has already made page 0 current and OnPageChanged
// would ignore it.
void ShopContent::Reset() {
  ResetPosition();
  if (::ShopCharacter* shop = shopCharacter.get())
    shop->SetupTabBottom(
        0, itemSkins.empty() ? 0 : static_cast<int>(itemSkins.size() - 1) / pageSize + 1);
}

void ShopContent::OnPageChanged(int index) {
  if (index == currentIndex) return;
  currentIndex = index;
  if (::ShopCharacter* shop = shopCharacter.get()) shop->SetupTabBottom(currentIndex, PageCount());
}
