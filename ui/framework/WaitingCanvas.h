#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "ui/framework/TimerService.h"
#include "util/Singleton.h"

namespace engine {
class Text;
}

// The blocking wait overlay, shown while a rewarded video or the review service answers. It
// closes itself after its time-out if nobody hides it.
class WaitingCanvas : public Singleton<WaitingCanvas> {
 public:
  static SingletonAttribute GetSingletonAttribute() { return {"Popup/WaitingCanvas", true}; }

  engine::Ref<engine::Text> text;

  bool IsShow() const { return isShow; }
  // Replaces any pending time-out: only the newest one fires, hiding the overlay and then
  // calling `timeoutAction` when given.
  void Show(const std::string& txt, std::function<void()> timeoutAction, float timeout);
  void Hide();

  void OnAwake() override;
  void OnDestroy() override;

 private:
  bool isShow = false;
  TimerHandle timeOutDisposable;
};
