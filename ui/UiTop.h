#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "progress/TypeItem.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The top bar: the coin counter, which counts to every new total and pulses its icon, and the
// row of three key slots, which drops into view when a key is gained.
class UiTop : public engine::Component {
 public:
  // Editor data.
  engine::Ref<engine::Text> txtGold;  // flying coins aim at its position
  engine::Ref<engine::GameObject> transCoin;
  std::vector<engine::Ref<engine::Image>> listImgKeys;  // at least three
  engine::Ref<engine::RectTransform> objKey;
  engine::Ref<engine::GameObject> coinImage;
  engine::Ref<engine::GameObject> coin;

  engine::Transform* Coin() const;
  engine::Transform* CoinImage() const;
  engine::Text* TxtGold() const { return txtGold.get(); }
  engine::Transform* TransCoin() const;

  void Start() override;
  void OnDestroy() override;

  void UpdateUIHaveAnim(TypeItem _type);
  // For a settings button; does nothing.
  void OnClickBtnSetting() {}

  // Where the key row rests while hidden and while shown (anchored y).
  static constexpr float kKeyRowHiddenY = 135.0f;
  static constexpr float kKeyRowShownY = -50.0f;

 private:
  void SetTextCoin(int _coin);
  void WriteCoin(int value);
  void PlayAnimationScale(engine::Transform* target);
  void UpdateLayoutKey(bool isAni);

  engine::Tween tweenCoin;
  int tmpCoin = 0;  // written only by the counting tween, so the first count runs from 0
  int listenerId = 0;
};
