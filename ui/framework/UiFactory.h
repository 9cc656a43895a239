#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
class Transform;
}  // namespace engine

// Where a widget sits in its parent: a point anchor (0..1 in the parent) with the widget's own
// pivot at that point by default, so {1, 1} with pos {-40, -40} keeps the top-right corner 40
// pixels in from the parent's. Stretched widgets fill the parent minus `inset` on every side.
struct UiLayout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 pos{0.0f};
  glm::vec2 size{100.0f};

  static UiLayout At(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    return {anchor, anchor, anchor, pos, size};
  }
  static UiLayout Stretch(float inset = 0.0f) {
    return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
            glm::vec2(-2.0f * inset)};
  }
  // A band across the parent's width at the top (edge 1) or the bottom (edge 0).
  static UiLayout Band(float edge, float height, float offset = 0.0f) {
    return {{0.0f, edge}, {1.0f, edge}, {0.5f, edge}, {0.0f, offset}, {0.0f, height}};
  }
};

// Builds the game's screens in code on the 1080×1920 reference canvas.
class UiFactory {
 public:
  // A screen-space canvas scaled from the reference resolution, drawn in `sortingOrder`.
  static engine::Canvas* RootCanvas(const std::string& name, int sortingOrder,
                                    engine::Transform* parent = nullptr);
  static engine::RectTransform* Node(engine::Transform* parent, const std::string& name,
                                     const UiLayout& layout);
  // Nine-sliced when the sprite has a border.
  static engine::Image* Image(engine::Transform* parent, const std::string& name,
                              const std::string& sprite, const UiLayout& layout,
                              glm::vec4 color = glm::vec4(1.0f));
  static engine::Text* Label(engine::Transform* parent, const std::string& name,
                             const std::string& text, const UiLayout& layout, int fontSize,
                             glm::vec4 color);
  // Decoration the pointer passes through: an icon that keeps its aspect, a caption.
  static engine::Image* Icon(engine::Transform* parent, const std::string& name,
                             const std::string& sprite, const UiLayout& layout,
                             glm::vec4 color = glm::vec4(1.0f));
  static engine::Text* Caption(engine::Transform* parent, const std::string& name,
                               const std::string& text, const UiLayout& layout, int fontSize,
                               glm::vec4 color);
  // A framed button with an optional centred caption.
  static engine::Button* Button(engine::Transform* parent, const std::string& name,
                                const std::string& sprite, const UiLayout& layout,
                                const std::string& caption = "", int fontSize = 56);
  // A full-screen dimmer that takes the pointer, so nothing behind a popup can be tapped.
  static engine::Image* Dimmer(engine::Transform* parent, float alpha = 0.6f);

  // A screen: a child filling the parent, with the screen component, closed until opened.
  template <class T>
  static T* Screen(engine::Transform* parent, const std::string& name) {
    engine::RectTransform* rt = Node(parent, name, UiLayout::Stretch());
    T* screen = rt->gameObject()->AddComponent<T>();
    rt->gameObject()->SetActive(false);
    return screen;
  }

  // The palette of the screens.
  static glm::vec4 Ink();
  static glm::vec4 White();
};
