/*
 * Shows a message box whose text a further Show replaces, and announces its closing through
 * Hidden.
 */
#include "ui/framework/PopupDialogCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void PopupDialogCanvas::Show(const std::string& txt) {
  // Set before the object is activated: if activation runs OnAwake, a false flag there would hide
  // the box again.
  isShow = true;
  if (text) text->SetText(txt);
  gameObject()->SetActive(true);
}

void PopupDialogCanvas::Hide() {
  // A box being destroyed is left as it is, and Hidden is not raised.
  if (!gameObject() || gameObject()->destroyRequested()) return;
  gameObject()->SetActive(false);
  isShow = false;
  Hidden.Invoke();
}

void PopupDialogCanvas::OnAwake() {
  if (!isShow) Hide();
  if (btnClose) btnClose->onClick.AddListener([this] { Hide(); });
}
