/*
 * Assembles widgets from a few building blocks. Node creates and places a rect, Image and Label
 * add a graphic to it, and Icon, Caption, Button and Dimmer refine those. Each call returns the
 * new component, whose transform can serve as the parent of the next.
 */
#include "ui/framework/UiFactory.h"

#include "platform/render/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/UiSprites.h"

engine::Canvas* UiFactory::RootCanvas(const std::string& name, int sortingOrder,
                                      engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::RectTransform::Of(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({1080.0f, 1920.0f});
  // Halfway between following the width and following the height, so screens of other proportions
  // weigh both.
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

engine::RectTransform* UiFactory::Node(engine::Transform* parent, const std::string& name,
                                       const UiLayout& layout) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->SetAnchors(layout.anchorMin, layout.anchorMax);
  rt->SetPivot(layout.pivot);
  // The size is added to the span between the anchors. With both anchors at one point it is the
  // widget's full size; with Stretch(12) it is -24, which leaves 12 free on each side.
  rt->SetSizeDelta(layout.size);
  rt->SetAnchoredPosition(layout.pos);
  return rt;
}

engine::Image* UiFactory::Image(engine::Transform* parent, const std::string& name,
                                const std::string& sprite, const UiLayout& layout,
                                glm::vec4 color) {
  engine::RectTransform* rt = Node(parent, name, layout);
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  if (!sprite.empty()) {
    engine::Sprite s = UiSprites::Get(sprite);
    // The border is read here because the sprite is moved away on the next line. A sprite without
    // a border keeps the image's default type.
    if (s.border != glm::vec4(0.0f)) image->SetType(engine::Image::Type::Sliced);
    image->SetSprite(std::move(s));
  }
  // Set whether or not a sprite was given, so an image without one still gets its colour.
  image->SetColor(color);
  return image;
}

engine::Image* UiFactory::Icon(engine::Transform* parent, const std::string& name,
                               const std::string& sprite, const UiLayout& layout, glm::vec4 color) {
  engine::Image* image = Image(parent, name, sprite, layout, color);
  image->SetPreserveAspect(true);
  // Image leaves the raycast setting alone, so a decoration has to opt out here or it could take
  // taps meant for what lies beneath.
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* UiFactory::Caption(engine::Transform* parent, const std::string& name,
                                 const std::string& text, const UiLayout& layout, int fontSize,
                                 glm::vec4 color) {
  engine::Text* label = Label(parent, name, text, layout, fontSize, color);
  label->SetRaycastTarget(false);
  return label;
}

engine::Text* UiFactory::Label(engine::Transform* parent, const std::string& name,
                               const std::string& text, const UiLayout& layout, int fontSize,
                               glm::vec4 color) {
  engine::RectTransform* rt = Node(parent, name, layout);
  auto* label = rt->gameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetFontStyle(engine::FontStyle::Bold);
  // Text never takes the pointer, so a tap on a button's caption goes to the frame under it.
  label->SetRaycastTarget(false);
  return label;
}

engine::Button* UiFactory::Button(engine::Transform* parent, const std::string& name,
                                  const std::string& sprite, const UiLayout& layout,
                                  const std::string& caption, int fontSize) {
  // The frame image keeps its raycast setting, unlike an icon, because it is the surface that
  // receives the button's taps.
  engine::Image* frame = Image(parent, name, sprite, layout);
  auto* button = frame->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  // The caption is a child of the frame, inset by 12 on every side, so it follows the button's
  // size. Without a caption no text object is created, and fontSize has no effect.
  if (!caption.empty())
    Label(frame->transform(), "Caption", caption, UiLayout::Stretch(12.0f), fontSize, White());
  return button;
}

engine::Image* UiFactory::Dimmer(engine::Transform* parent, float alpha) {
  // A copy of the palette colour; only its alpha is replaced.
  glm::vec4 shade = engine::palette::kInk;
  shade.a = alpha;
  return Image(parent, "Dimmer", "", UiLayout::Stretch(), shade);
}

glm::vec4 UiFactory::Ink() { return engine::palette::kInk; }
glm::vec4 UiFactory::White() { return engine::palette::kWhite; }
