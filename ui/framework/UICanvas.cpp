/*
 * Opens and closes a screen and runs the callbacks queued for it. Callers push callbacks first;
 * Show then flips isShow, switches the object and lets RunNewest take one callback from the
 * matching stack. The stacks and the rect are created or looked up on first use, so a screen
 * without callbacks allocates none.
 */
#include "ui/framework/UICanvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

engine::RectTransform* UICanvas::Rect() {
  if (!_rect) _rect = engine::RectTransform::Of(gameObject());
  return _rect.get();
}

std::stack<UICanvas::Action>& UICanvas::actionOpen() {
  if (!_actionOpen) _actionOpen = std::make_unique<std::stack<Action>>();
  return *_actionOpen;
}

std::stack<UICanvas::Action>& UICanvas::actionClose() {
  if (!_actionClose) _actionClose = std::make_unique<std::stack<Action>>();
  return *_actionClose;
}

void UICanvas::SetActionOpen(Action _action) {
  if (_action) actionOpen().push(std::move(_action));
}

void UICanvas::SetActionClose(Action _action) {
  if (_action) actionClose().push(std::move(_action));
}

void UICanvas::RunNewest(std::unique_ptr<std::stack<Action>>& actions) {
  if (!actions || actions->empty()) return;
  // Taken off the stack before it runs, so a callback that pushes another one does not have its
  // own push popped.
  Action action = std::move(actions->top());
  actions->pop();
  action();
}

void UICanvas::Show(bool _isShown, bool) {
  if (_isShown == isShow) {
    if (isShow && isAutoSetSortingLayer) Rect()->transform()->SetAsLastSibling();
    return;
  }
  isShow = _isShown;
  if (isShow) {
    if (isAutoSetSortingLayer) Rect()->transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    RunNewest(_actionOpen);
    return;
  }
  // Runs while the object is still active, but with isShow already false, so a nested Show(false)
  // returns at once.
  RunNewest(_actionClose);
  if (isDisableWhenClosed)
    gameObject()->SetActive(false);
  else if (isDestroyWhenClosed)
    engine::Destroy(gameObject());
  else
    gameObject()->SetActive(false);
}

void UICanvas::OnBackPressed() { Show(false, true); }
