#pragma once

#include "customisation/RewardEndGame.h"
#include "customisation/TypeDialogReward.h"
#include "platform/core/Object.h"
#include "ui/framework/UICanvas.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One item reward. END_GAME: the track's reward, offered for a video or given up. LUCKY_WHEEL:
// an item the caller has already given, shown with a claim button.
class PopupRewardEndGame : public UICanvas {
 public:
  // Scene data.
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Button> btnVideo, btnClose, btnClaim;
  engine::Ref<engine::Text> txtCoinReplace;
  engine::Ref<engine::GameObject> objParentRewards;

  // Buttons are bound when the screen first opens, so a press in its first frame counts.
  void Awake() override;

  void Init(const RewardEndGame& reward, TypeDialogReward type);
  // Shows the reward group with the reward sound; nothing in the game calls it.
  void ActiveReward();

  void OnClickVideo();
  void OnReward(int value);
  void OnClickClose();
  void OnClickClaim();

  const RewardEndGame& Reward() const { return _reward; }
  TypeDialogReward Type() const { return type; }

 private:
  RewardEndGame _reward;
  TypeDialogReward type = TypeDialogReward::END_GAME;
};
