#pragma once

#include <functional>
#include <memory>
#include <stack>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class RectTransform;
}

// Base of every screen and popup: opening activates the screen's object and draws it above its
// siblings, closing deactivates (or destroys) it, and each open or close runs at most one
// callback pushed for it beforehand. A screen is open exactly when IsShow is true.
class UICanvas : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Editor data, set per screen.
  bool isDestroyWhenClosed = false;  // only when isDisableWhenClosed is off
  bool isDisableWhenClosed = true;
  bool isAutoSetSortingLayer = true;  // opening brings the screen to the end of its siblings

  engine::RectTransform* Rect();
  bool IsShow() const { return isShow; }
  // Callbacks for the next opens and closes, newest first; created empty on first use.
  std::stack<Action>& actionOpen();
  std::stack<Action>& actionClose();
  // A null callback is ignored.
  void SetActionOpen(Action _action);
  void SetActionClose(Action _action);

  // Opens (true) or closes (false). Asking for the state the screen is already in only brings an
  // open screen to the front. `isHideMain` is not read; callers pass true.
  virtual void Show(bool _isShown, bool isHideMain);
  // What the close and back buttons call: closes through the screen's own Show.
  virtual void OnBackPressed();
  // The device's back key while this is the topmost screen: true when the screen went back.
  // The base has no back (a level, the lobby, the end screens) and keeps the key; screens with
  // a back or close button do what that button does.
  virtual bool OnBackKey() { return false; }

 protected:
  bool isShow = false;

 private:
  static void RunNewest(std::unique_ptr<std::stack<Action>>& actions);

  engine::Ref<engine::RectTransform> _rect;
  std::unique_ptr<std::stack<Action>> _actionOpen;
  std::unique_ptr<std::stack<Action>> _actionClose;
};
