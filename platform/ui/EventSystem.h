#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct UiRaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  bool worldSpace = false;
};

// The UI side of pointer input: which widgets are under a screen point, and who handles an
// event sent to one of them.
class EventSystem {
 public:
  // Graphics under the point that take rays (raycastTarget, active, on an enabled canvas,
  // not under a canvas group that lets rays through, inside any mask), top-most first.
  static std::vector<UiRaycastResult> RaycastAll(glm::vec2 screen);
  // Whether the pointer (mouse or first touch) is over a UI widget that takes rays.
  static bool IsPointerOverGameObject();

  // The first object from `from` upwards with an enabled component implementing H.
  template <class H>
  static GameObject* FindHandler(GameObject* from, H** handler = nullptr);

  // Moved this many pixels from the press, a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;
};

}  // namespace engine

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

template <class H>
GameObject* EventSystem::FindHandler(GameObject* from, H** handler) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (auto& c : go->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) {
        if (handler) *handler = h;
        return go;
      }
    }
  }
  return nullptr;
}

}  // namespace engine
