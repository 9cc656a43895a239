/*
 * Fills one wheel slot from its prize data and reads the display back. Init chooses between coin
 * and item; HasShownAmount, ShownAmount and ShowsCoin answer from the label and icon themselves,
 * so they report what is on screen and not what the data says.
 */
#include "customisation/RewardLuckyWheel.h"

#include <string>

#include "customisation/DataRewardLuckyWheel.h"
#include "customisation/ItemIcon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& data) {
  engine::Text* label = txtNumberCoin.get();
  engine::Image* icon = iconReward.get();
  // Turned on first because an earlier Init may have hidden the label for an item.
  if (label) label->gameObject()->SetActive(true);
  PlayerDataManager* store = PlayerDataManager::Instance();
  if (data.Type == TypeGift::GOLD) {
    ItemIcon::Coin(icon, true);
    if (label) label->SetText(std::to_string(data.Amount));
  } else if (std::optional<TypeEquipment> kind = data.Equipment()) {
    // An owned item is shown as the coins paid in its place; an item still to be won shows its
    // picture and no amount.
    if (store && store->GetUnlockSkin(*kind, data.IdType)) {
      if (label) label->SetText(std::to_string(data.NumberCoinReplace));
      ItemIcon::Coin(icon, data.Type == TypeGift::HAT);
    } else {
      ItemIcon::Item(icon, *kind, data.IdType);
      if (label) label->gameObject()->SetActive(false);
    }
  }
  if (icon) icon->SetPreserveAspect(true);
}

void RewardLuckyWheel::LateUpdate() {
  // Upright on screen whatever the wheel's angle.
  transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

bool RewardLuckyWheel::HasShownAmount() const {
  const engine::Text* label = txtNumberCoin.get();
  return label && label->gameObject()->activeSelf();
}

// Parses the label's text, so "300" gives 300. A missing label, text that doesn't start with a
// number or a value too large for int gives 0.
int RewardLuckyWheel::ShownAmount() const {
  const engine::Text* label = txtNumberCoin.get();
  if (!label) return 0;
  try {
    return std::stoi(label->text());
  } catch (const std::exception&) {
    return 0;
  }
}

bool RewardLuckyWheel::ShowsCoin() const { return ItemIcon::IsCoin(iconReward.get()); }
