#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

class Canvas;

// One widget as the renderer draws it. Screen pixels, origin bottom-left (the engine's);
// a front end with a top-left origin flips y as y' = screenHeight - y.
struct UiDrawItem {
  Graphic::Kind kind = Graphic::Kind::Image;
  Ref<Graphic> graphic;
  std::string name;  // the object's name
  // Bottom-left, top-left, top-right, bottom-right of the rectangle.
  std::array<glm::vec2, 4> corners{};
  Rect bounds;               // screen-aligned bounds of the corners
  float rotation = 0.0f;     // degrees counter-clockwise of the bottom edge
  float pixelScale = 1.0f;   // screen pixels per unit of the rectangle (font sizes, borders)
  glm::vec2 rectSize{0.0f};  // in the rectangle's own units
  glm::vec2 pivot{0.5f};
  glm::vec4 color{1.0f};  // colour × button tint, clamped to 0..1, × group alpha
  bool clipped = false;   // draw only inside clipRect
  Rect clipRect;
  bool worldSpace = false;
  int sortingOrder = 0;

  // Image
  Sprite sprite;
  Image::Type imageType = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  // RawImage
  std::string texture;
  uint64_t textureId = 0;
  Rect uvRect{0, 0, 1, 1};
  // Text
  std::string text;
  std::string font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool bestFit = false;
  int bestFitMin = 10;
  int bestFitMax = 40;

  // Maps a point of the rectangle's unit square to the screen.
  glm::vec2 ToScreen(glm::vec2 unit) const;
  // Screen-space triangles with uvs for images and raw images (fill, slices and preserved
  // aspect applied); empty for text.
  std::vector<UiVertex> Triangles() const;
};

// Every visible widget of every enabled canvas, back to front: world-space canvases, then
// screen-space ones, each by sorting order (then creation order), and within a canvas in
// hierarchy order. Widgets that are fully transparent or clipped away are left out.
class UiDrawList {
 public:
  static UiDrawList Build();
  const std::vector<UiDrawItem>& items() const { return items_; }
  // The first item drawn for the object of that name (tests, screenshots), or null.
  const UiDrawItem* Find(const std::string& name) const;

 private:
  std::vector<UiDrawItem> items_;
};

// A graphic of the UI in draw order, as the draw list and the UI ray cast both see it.
struct UiElement {
  Graphic* graphic = nullptr;
  Canvas* sortingCanvas = nullptr;
  std::array<glm::vec2, 4> corners{};
  float alpha = 1.0f;  // canvas-group alpha
  bool clipped = false;
  Rect clipRect;
  bool drawn = true;  // false for a mask's hidden graphic
  bool worldSpace = false;
  int sortingOrder = 0;

  bool Contains(glm::vec2 screen) const;
};

// Back to front. Root canvases are brought in line with the screen first.
std::vector<UiElement> CollectUiElements();
// The same, keeping only the graphics that take rays at a screen point and contain it
// (raycastTarget, no canvas group above letting rays through, no canvas above taking none).
// Their alpha is left at 1: rays do not care.
std::vector<UiElement> CollectUiElementsAt(glm::vec2 screen);

}  // namespace engine
