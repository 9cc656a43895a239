#pragma once

#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/services/IReviewService.h"
#include "platform/ui/Sprite.h"
#include "util/Singleton.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// Asks for five stars; five confirmed hand over to the platform's in-app review, anything else
// just closes. One for the whole run, made from "Popup/PopupRateGame" on first use.
class PopupRateGame : public Singleton<PopupRateGame> {
 public:
  static SingletonAttribute GetSingletonAttribute() { return {"Popup/PopupRateGame", true}; }

  // Scene data. The popup is the object this component sits on.
  engine::Ref<engine::Button> btnConfirm, btnNoThanks;
  std::vector<engine::Ref<engine::Button>> listBtnStar;
  std::vector<engine::Sprite> listSprStar;  // 0 empty, 1 full
  std::vector<engine::Ref<engine::Image>> listImgStar;

  bool isShow = false;
  int star = 0;

  static constexpr float kReviewTimeout = 15.0f;

  void OnAwake() override;
  void Start() override;
  void Init() override {}

  void Show();
  void Hide();
  void Confirm();
  void OnClickStar(int index);

  bool IsReviewing() const { return reviewInfo.has_value(); }

 private:
  engine::Routine RequestReview();

  std::optional<engine::ReviewInfo> reviewInfo;
};
