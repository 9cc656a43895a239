#pragma once

#include <vector>

#include "customisation/RewardEndGame.h"
#include "platform/core/Object.h"
#include "ui/framework/UICanvas.h"

class ItemChest;
namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// Chests opened one key each. Out of keys, a video gives three more; the first chest opened
// after a video holds the prize (the track's current reward). Close spends every key left,
// done (after the second video) keeps them.
class PopupChestKey : public UICanvas {
 public:
  static constexpr int kKeysPerVideo = 3;

  // Scene data.
  std::vector<engine::Ref<engine::Image>> listObjKeys;
  std::vector<engine::Ref<ItemChest>> listChest;
  engine::Ref<engine::Image> imgIconReward;
  engine::Ref<engine::Button> btnVideo, btnClose, btnDone;

  // Run time.
  RewardEndGame reward;
  int NumberWatchVideo = 0;
  bool IsOpenPrize = false;

  // Buttons are bound when the screen first opens, so a press in its first frame counts.
  void Awake() override;
  void Show(bool _isShown, bool isHideMain) override;
  void Init(const RewardEndGame& _reward);
  void SetLayoutKey();

  void OnClickVideo();
  void OnVideoReward(int value);
  void OnClickClose();
  void OnClickDone();
};
