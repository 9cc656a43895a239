#pragma once

#include "customisation/SkinChangerKubrin.h"
#include "platform/core/Object.h"

// The shop's preview model: its pet stands still on `transPets` and plays its action every
// 5 s, the first time 10 s after the model is shown.
class ShopSkinChangerSample : public SkinChangerKubrin {
 public:
  engine::Ref<engine::Transform> transPets;
  static constexpr float kFirstAction = 10.0f;
  static constexpr float kActionEvery = 5.0f;

  void ChangePet(int id) override;
  void OnEnable() override;
  void MakePetDoAction();
};
