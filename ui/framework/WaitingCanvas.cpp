/*
 * Shows the overlay and arms a timer that hides it again.
 */
#include "ui/framework/WaitingCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void WaitingCanvas::Show(const std::string& txt, std::function<void()> timeoutAction,
                         float timeout) {
  // The earlier timer goes first, or it could close the new message too soon.
  timeOutDisposable.Dispose();
  // Set before activation, since OnAwake hides an overlay whose flag is still false.
  isShow = true;
  if (text) text->SetText(txt);
  gameObject()->SetActive(true);
  engine::Ref<WaitingCanvas> self = this;
  timeOutDisposable = TimerService::Current().Start(timeout, [self, timeoutAction] {
    if (!self) return;
    // Hiding comes first, so an action that shows the overlay again keeps it open.
    self->Hide();
    if (timeoutAction) timeoutAction();
  });
}

void WaitingCanvas::Hide() {
  if (!gameObject() || gameObject()->destroyRequested()) return;
  gameObject()->SetActive(false);
  isShow = false;
  timeOutDisposable.Dispose();
}

void WaitingCanvas::OnAwake() {
  if (!isShow) Hide();
}

void WaitingCanvas::OnDestroy() {
  timeOutDisposable.Dispose();
  Singleton<WaitingCanvas>::OnDestroy();
}
