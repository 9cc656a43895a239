#pragma once

#include <optional>

#include "customisation/RewardEndGame.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class PopupChestKey;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One chest of the chest-key popup: a key opens it; it holds coins, or the popup's prize when
// it is the first opened after a video.
class ItemChest : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::Button> btnChest;  // the closed chest
  engine::Ref<engine::Image> imgIconReward;
  engine::Ref<engine::GameObject> objRewardCoin;
  engine::Ref<engine::Text> txtAmountCoin;
  engine::Ref<PopupChestKey> popupChestKey;

  // Buttons are bound when the screen first opens, so a press in its first frame counts.
  void Awake() override;
  void Init(PopupChestKey* popup, const RewardEndGame& reward);
  void OnClickChest();

  // What the chest showed when opened, for the driver.
  bool IsOpened() const { return opened; }
  std::optional<int> Coins() const { return coins; }
  bool HoldsPrize() const { return prize; }

 private:
  RewardEndGame _reward;
  bool opened = false;
  bool prize = false;
  std::optional<int> coins;
};
