/*
 * Wires the optional background button, after the base Awake, to the popup's virtual Show.
 */
#include "ui/framework/UICanvasPopup.h"

#include "platform/ui/Button.h"

void UICanvasPopup::Awake() {
  UICanvas::Awake();
  if (btnBG) btnBG->onClick.AddListener([this] { OnClickBG(); });
}

void UICanvasPopup::OnClickBG() { Show(false, true); }
