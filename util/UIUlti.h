#pragma once

// Whether the pointer (or else the first touch) is over a UI element.
class UIUlti {
 public:
  static bool IsPointerOverUIObject();
};
