/*
 * Lays out a row of equal promotion cards and connects each to the component that fills it.
 * BuildMoreGamePanel divides the row's area between the slots, and BuildSlot creates one card with
 * its button, icon and texts and stores them in an AppInfoItem. The panel keeps the items in
 * left-to-right order.
 */
#include "content/scenes/MoreGamePanelView.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AppInfoItem.h"
#include "services/MoreGamePanel.h"

namespace {
namespace s = engine::sprites;
namespace pal = engine::palette;

constexpr int kSlots = 3;
constexpr float kReshuffleSeconds = 8.0f;

AppInfoItem* BuildSlot(engine::Transform* row, int index, glm::vec2 size, float x) {
  engine::Button* card = UiFactory::Button(row, "Game" + std::to_string(index), s::kPanel,
                                           UiLayout::At({0.5f, 0.5f}, {x, 0.0f}, size));
  auto* item = card->gameObject()->AddComponent<AppInfoItem>();
  // The Ref turns null when the item is destroyed, so a late click does nothing.
  card->onClick.AddListener([ref = engine::Ref<AppInfoItem>(item)] {
    if (ref) ref->OnOpenButtonClick();
  });
  engine::RectTransform* content = UiFactory::Node(card->transform(), "gAds", UiLayout::Stretch());
  item->gAds = content->gameObject();
  // The card is drawn with its content, so a slot whose game is still loading (or was never
  // drawn) shows nothing rather than an empty frame.
  card->GetComponent<engine::Image>()->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  UiFactory::Image(content->transform(), "Card", s::kPanel, UiLayout::Stretch())
      ->SetRaycastTarget(false);

  // The icon at the left, the name and the description to its right.
  const float pad = 12.0f;
  const float side = size.y - 2.0f * pad;
  engine::RectTransform* iconRect = UiFactory::Node(
      content->transform(), "Icon", UiLayout::At({0.0f, 0.5f}, {pad, 0.0f}, {side, side}));
  auto* icon = iconRect->gameObject()->AddComponent<engine::RawImage>();
  icon->SetRaycastTarget(false);
  item->Icon = icon;
  // Three pads are taken off: left of the icon, between icon and text, and right of the text. A
  // 300 by 124 card gives side 100, textWidth 164 and textX 56, so the text ends at 138, 12 short
  // of the card's right edge at 150.
  const float textWidth = size.x - side - 3.0f * pad;
  const float textX = pad + side + pad + textWidth / 2 - size.x / 2;
  item->Name = UiFactory::Label(
      content->transform(), "Name", "",
      UiLayout::At({0.5f, 0.5f}, {textX, size.y * 0.2f}, {textWidth, size.y * 0.36f}), 32,
      UiFactory::Ink());
  item->Name->SetResizeTextForBestFit(true);
  item->Name->SetAlignment(engine::TextAnchor::MiddleLeft);
  item->Des = UiFactory::Label(
      content->transform(), "Des", "",
      UiLayout::At({0.5f, 0.5f}, {textX, -size.y * 0.17f}, {textWidth, size.y * 0.4f}), 22,
      pal::kInkSoft);
  item->Des->SetResizeTextForBestFit(true);
  item->Des->SetAlignment(engine::TextAnchor::MiddleLeft);
  content->gameObject()->SetActive(false);
  return item;
}
}  // namespace

MoreGamePanel* BuildMoreGamePanel(engine::Transform* parent, const UiLayout& layout) {
  engine::RectTransform* row = UiFactory::Node(parent, "MoreGamePanel", layout);
  auto* panel = row->gameObject()->AddComponent<MoreGamePanel>();
  panel->timeToLoadPromo = kReshuffleSeconds;
  // Cards are sized from layout.size, so the layout must carry a real width and height, not
  // stretch offsets.
  const glm::vec2 area = layout.size;
  const float gap = 24.0f;
  const glm::vec2 card{(area.x - gap * (kSlots - 1)) / kSlots, area.y};
  for (int i = 0; i < kSlots; ++i) {
    // Centres the row on x = 0. An area 948 wide gives cards of 300, placed at -324, 0 and 324.
    const float x = (i - (kSlots - 1) / 2.0f) * (card.x + gap);
    panel->listGames.push_back(BuildSlot(row->transform(), i, card, x));
  }
  return panel;
}
