#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

struct DataRewardLuckyWheel;
namespace engine {
class Image;
class Text;
}  // namespace engine

// One slot's display on the lucky wheel: its prize icon and amount, kept upright while the
// wheel turns beneath it.
class RewardLuckyWheel : public engine::Component {
 public:
  engine::Ref<engine::Image> iconReward;
  engine::Ref<engine::Text> txtNumberCoin;

  void Init(const DataRewardLuckyWheel& data);
  void LateUpdate() override;

  // What a person reads on the slot: the amount shown (none while the label is hidden), and
  // whether the icon is a coin.
  bool HasShownAmount() const;
  int ShownAmount() const;
  bool ShowsCoin() const;
};
