/*
 * Runs a star-rating popup, from the tap on a star to the platform's review flow. A tap stores the
 * rating and swaps the decline button for the confirm button; Confirm then closes the popup or
 * starts a coroutine that requests review info and launches the flow with it. The service's
 * callbacks write into a shared answer that the coroutine waits on, and the coroutine deactivates
 * the popup as its last step.
 */
#include "ui/PopupRateGame.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SoundManager.h"
#include "ui/framework/WaitingCanvas.h"

namespace {
void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}

void HideWaiting() {
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Hide();
}
}  // namespace

void PopupRateGame::OnAwake() {
  if (isDestroy) return;
  Instance()->Init();
  if (!isShow) Hide();
  if (btnConfirm) btnConfirm->onClick.AddListener([this] { Confirm(); });
  if (btnNoThanks) btnNoThanks->onClick.AddListener([this] { Hide(); });
}

void PopupRateGame::Start() {
  // Ratings count from 1: the button at index 0 reports 1, so the one at index 4 reports the 5
  // that Confirm looks for.
  for (size_t i = 0; i < listBtnStar.size(); ++i)
    if (engine::Button* b = listBtnStar[i].get())
      b->onClick.AddListener([this, i] { OnClickStar(static_cast<int>(i) + 1); });
  for (auto& img : listImgStar)
    if (engine::Image* image = img.get(); image && !listSprStar.empty())
      image->SetSprite(listSprStar[0]);
  star = 0;
}

void PopupRateGame::Show() {
  // Set before the object is activated, so an OnAwake run by that activation sees it and does not
  // hide the popup again.
  isShow = true;
  gameObject()->SetActive(true);
  // Confirm stays out of reach until a star is tapped, so a rating left from an earlier showing
  // cannot be confirmed.
  if (engine::Button* b = btnConfirm.get()) b->gameObject()->SetActive(false);
  if (engine::Button* b = btnNoThanks.get()) b->gameObject()->SetActive(true);
}

void PopupRateGame::Hide() {
  gameObject()->SetActive(false);
  PlaySoundButton();
}

void PopupRateGame::Confirm() {
  if (star != 5) {
    Hide();
    return;
  }
  StartCoroutine(RequestReview());
  PlaySoundButton();
}

void PopupRateGame::OnClickStar(int index) {
  star = index;
  // The stars are emptied first so that a lower rating clears the higher ones: going from 5 to 3
  // refills only indexes 0 to 2.
  for (auto& img : listImgStar)
    if (engine::Image* image = img.get(); image && !listSprStar.empty())
      image->SetSprite(listSprStar[0]);
  for (int i = 0; i < index && i < static_cast<int>(listImgStar.size()); ++i)
    if (engine::Image* image = listImgStar[i].get(); image && listSprStar.size() > 1)
      image->SetSprite(listSprStar[1]);
  PlaySoundButton();
  if (engine::Button* b = btnConfirm.get()) b->gameObject()->SetActive(true);
  if (engine::Button* b = btnNoThanks.get()) b->gameObject()->SetActive(false);
}

namespace {
// What one step of the review service answered; it may come at once or on a later frame, and
// outlives the routine if that stops. The callbacks are made outside the routine's body.
struct ReviewAnswer {
  bool done = false;
  engine::ReviewErrorCode error = engine::ReviewErrorCode::NoError;
  engine::ReviewInfo info;
};
using Answer = std::shared_ptr<ReviewAnswer>;

engine::IReviewService& Review() {
  return engine::Engine::Current().System<engine::Services>().review();
}

Answer AskForFlow() {
  auto answer = std::make_shared<ReviewAnswer>();
  Review().RequestReviewFlow([answer](engine::ReviewErrorCode error, engine::ReviewInfo info) {
    answer->done = true;
    answer->error = error;
    answer->info = info;
  });
  return answer;
}

Answer Launch(const engine::ReviewInfo& info) {
  auto answer = std::make_shared<ReviewAnswer>();
  Review().LaunchReviewFlow(info, [answer](engine::ReviewErrorCode error) {
    answer->done = true;
    answer->error = error;
  });
  return answer;
}

// The predicate holds its own share of the answer, so what it reads stays valid as long as the
// wait exists. An answer given at once meets it on the first check.
engine::WaitUntil Answered(Answer answer) {
  return engine::WaitUntil{[answer] { return answer->done; }};
}
}  // namespace

engine::Routine PopupRateGame::RequestReview() {
  if (WaitingCanvas* waiting = WaitingCanvas::Instance())
    waiting->Show("", nullptr, kReviewTimeout);
  Answer request = AskForFlow();
  co_await Answered(request);
  if (request->error != engine::ReviewErrorCode::NoError) {
    engine::Debug::LogWarning(engine::ToString(request->error));
    HideWaiting();
    gameObject()->SetActive(false);
    co_return;
  }

  // Held in the member only while the flow is launched, so IsReviewing is still false during the
  // request before it.
  reviewInfo = request->info;
  Answer launch = Launch(*reviewInfo);
  co_await Answered(launch);
  reviewInfo.reset();
  // A failed launch is only logged; the popup closes the same way as after a successful one.
  if (launch->error != engine::ReviewErrorCode::NoError)
    engine::Debug::LogWarning(engine::ToString(launch->error));
  HideWaiting();
  gameObject()->SetActive(false);
}
