#pragma once

#include <vector>

#include "battle/WeaponType.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/UICanvas.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// Before some levels: two weapons of different kinds, each with the same power bonus, to be
// taken for a rewarded video, or declined. Either way the camera introduction follows.
class UiPickingWeapon : public UICanvas {
 public:
  engine::Ref<engine::Text> powerText1, powerText2;
  engine::Ref<engine::Image> weaponImage1, weaponImage2;
  std::vector<engine::Sprite> listSprite;  // by weapon id
  engine::Ref<engine::Button> btnWeapon1, btnWeapon2, btnNoThanks;
  // Weapon-id ranges per kind, upper bounds exclusive.
  int axeMin = 0, axeMax = 4;
  int knifeMin = 4, knifeMax = 9;
  int hammerMin = 0, hammerMax = 15;
  int swordMin = 15, swordMax = 27;
  bool isShowAd = true;
  int weapon1 = 0, weapon2 = 0;
  int lastIndex = 0;  // the kind drawn for offer 1

  int Buff() const { return buff; }

  void Start() override;
  // Opening draws a new offer.
  void Show(bool _isShown, bool isHideMain) override;
  void Init();
  // 1 below power 5, else a fifth of the hero's power.
  void InitPower();
  void RandomWeapons();
  // A weapon id of that kind; 0 for bare hands or any other value.
  int GetRandomInt(WeaponType weaponType) const;

  void OnClickBtnWeapon1();
  void OnClickBtnWeapon2();
  void OnClickBtnNoThanks();
  // Reward handler of offer n (1 or 2).
  void OnRewardWeapon(int offer, int value);

 private:
  void ShowOffer(const engine::Ref<engine::Image>& image, int weapon) const;
  void Take(int offer);
  void StartIntroduction();

  int buff = 1;
};
