#pragma once

#include <string>

#include "platform/core/Object.h"
#include "util/Event.h"
#include "util/Singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The one-line message box ("No Video!", "No Internet!", "Not Enough Key").
class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
 public:
  static SingletonAttribute GetSingletonAttribute() { return {"Popup/PopupDialogCanvas", true}; }

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Button> btnClose;

  bool IsShow() const { return isShow; }
  void Show(const std::string& txt);
  void Hide();
  // Raised by each Hide that closes the box; the game plays its button sound on it.
  Event<> Hidden;

  void OnAwake() override;

 private:
  bool isShow = false;
};
