#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

class RewardEndGame;
namespace engine {
class Image;
class Text;
}  // namespace engine

// The end-of-level reward track's display (the win screen's and PopupShowRewards'): the
// current reward's icon filling up with the share of wins counted toward it. One step runs per
// won level; reaching the count opens the reward popup a second later.
class RewardTrack : public engine::Component {
 public:
  static constexpr float kFillSeconds = 1.0f;
  static constexpr float kPopupDelay = 1.0f;
  static constexpr int kDefaultRateThreshold = 1000;

  // Scene data.
  engine::Ref<engine::Image> iconRewardBg;      // the reward's silhouette
  engine::Ref<engine::Image> iconReward;        // the reward, filled progressively
  engine::Ref<engine::Image> imgProcessReward;  // progress bar
  engine::Ref<engine::Text> txtProcessReward;   // "{0}%"
  engine::Ref<engine::Text> txtCoinReward;      // "+{0}" for an owned item

  // Run time.
  int percentReward = 0;
  int tmpPercent = 0;

  // One won level. `offerRating`: the popup form also marks the rating offer due.
  void Step(bool offerRating);

 private:
  void Fill(float share);
  static engine::Routine OpenPopupLater(RewardEndGame reward);

  engine::Tween percentTween;
  int shownPercent = 0;  // what the counting tween last wrote
  engine::Tween barTween;
  engine::Tween iconTween;
};
