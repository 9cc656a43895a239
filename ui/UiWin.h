#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UICanvas.h"

class DataRewardEndGame;
class LuckyWheelEndgame;
class RewardTrack;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The screen after a won level: the coins earned, the multiplier wheel and the button that
// pays the coins times its value (free in the first two levels, after a video from then on),
// collect, and the reward-track display. Going on leads to the next level, or to the castle
// after a princess level.
class UiWin : public UICanvas {
 public:
  // Scene data. btnX3Coin's child 0 is the video badge, child 1 the free label.
  engine::Ref<engine::Button> btnCollectGold, btnX3Coin;
  engine::Ref<engine::Image> iconRewardBg, iconReward, imgProcessReward;
  engine::Ref<engine::Text> txtProcessReward, txtCoin, txtCoinBonus, txtCoinBonusFree,
      txtCoinReward;
  engine::Ref<LuckyWheelEndgame> forceBar;
  // The reward track shown on this screen; SetupRewardEndGame steps it. None: no track.
  engine::Ref<RewardTrack> rewardTrack;
  ::DataRewardEndGame* dataRewards = nullptr;
  engine::Ref<engine::GameObject> objFx;

  // Run time.
  float percentReward = 0.0f;
  int Gold = 0;
  bool isShowAd = false;
  engine::Tween percentTween;
  float tmpPercent = 0.0f;

  static constexpr float kDelay = 0.5f;
  static constexpr int kDefaultRateThreshold = 4;

  void Start() override;
  void LateUpdate() override;

  virtual void Init(int gold);
  virtual void CalculateGold(int gold);
  void SetupRewardEndGame();

  void OnClickBtnNoThank();
  void OnClickBtnX3Coin();
  // The multiplied coins, after the video (or at once in the first levels).
  void OnRewardX3(int value);

 private:
  engine::Routine OfferRating();
  engine::Routine ShowFx();
  // Closes the screen, then the interstitial when asked and the next scene.
  engine::Routine GoOn(bool isShowInter);
};
