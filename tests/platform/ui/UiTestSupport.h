#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

inline engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
  auto* go = engine::GameObject::Create(name);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

// A widget with its bottom-left corner at `pos` (in its parent's rectangle, from the
// parent's bottom-left) and the given size.
inline engine::RectTransform* Place(engine::RectTransform* rt, glm::vec2 pos, glm::vec2 size) {
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.0f));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

template <class T = engine::Image>
T* MakeWidget(const std::string& name, engine::Component* parent, glm::vec2 pos, glm::vec2 size) {
  auto* rt = engine::RectTransform::Create(name, parent->transform());
  Place(rt, pos, size);
  return rt->gameObject()->AddComponent<T>();
}

}  // namespace uitest
