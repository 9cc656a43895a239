/*
 * Walks the UI draw list in order and emits a mesh or a text item for each entry. Paint sets the
 * clip, picks the texture reference and passes images to Triangles and text to Label; both ask
 * LookOf how the enclosing Selectable changes the item. The y axis is flipped here, with `H` as
 * the screen height: a point at height y lands at H - y. State is not kept between items, and the
 * clip pushed for one is popped before the next.
 */
#include "platform/sdl/UiCanvasPainter.h"

#include <algorithm>

#include "platform/render/ColorMath.h"
#include "platform/render/Painter.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

namespace {

// How a widget looks by the button it belongs to: pressed buttons sink a little with all
// they hold, disabled ones fade their icons and labels to grey (the button's own image gets
// the disabled tint from its colour block).
struct Look {
  glm::vec2 offset{0.0f};
  bool disabled = false;
};

// Uses the nearest Selectable at or above the graphic. Items without a graphic, or whose
// Selectable is inactive or disabled as a component, keep the plain look.
Look LookOf(const UiDrawItem& item) {
  Look look;
  Graphic* g = item.graphic.get();
  if (!g) return look;
  auto* sel = g->GetComponentInParent<Selectable>();
  if (!sel || !sel->isActiveAndEnabled()) return look;
  SelectionState st = sel->currentSelectionState();
  // Added after the y flip, so a positive y moves the item down the screen.
  if (st == SelectionState::Pressed) look.offset = {0.0f, 6.0f * item.pixelScale};
  if (st == SelectionState::Disabled && sel->targetGraphic() != g) look.disabled = true;
  return look;
}

// Luma with a slight lift and a blue cast, at three quarters of the alpha: white becomes (0.95,
// 0.95, 0.98) and black (0.05, 0.05, 0.08).
glm::vec4 Greyed(glm::vec4 c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l * 0.9f + 0.05f, l * 0.9f + 0.05f, l * 0.9f + 0.08f, c.a * 0.75f};
}

// A bar filled along its length with a nine-slice sprite: the filled part is drawn as a
// shorter sliced bar, so its ends stay round instead of stretching the sprite's corners.
bool IsSlicedBarFill(const UiDrawItem& item) {
  // Without a border there are no corners to protect, and a rect with no extent has nothing to
  // slice, so those cases keep the item's ordinary triangles.
  return item.kind == Graphic::Kind::Image && item.imageType == Image::Type::Filled &&
         (item.fillMethod == Image::FillMethod::Horizontal ||
          item.fillMethod == Image::FillMethod::Vertical) &&
         !item.preserveAspect && item.sprite.hasSize() && item.sprite.border != glm::vec4(0) &&
         item.rectSize.x > 0 && item.rectSize.y > 0;
}

// Slices a rect of the filled length, then squeezes its positions, taken as fractions of that
// rect, into the filled share of the whole. A bar 200 wide at 0.25 is sliced as 50 wide and its 0
// … 1 becomes 0 … 0.25, or 0.75 … 1 with origin 1. An amount of zero yields no vertices, so
// Triangles draws nothing.
std::vector<UiVertex> SlicedBarFill(const UiDrawItem& item) {
  float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  bool horizontal = item.fillMethod == Image::FillMethod::Horizontal;
  glm::vec2 part = item.rectSize;
  (horizontal ? part.x : part.y) *= amount;
  std::vector<UiVertex> tris =
      UiGeometry::Sliced(item.sprite.border, item.sprite.size, part, item.fillCenter);
  // Origin 1 fills from the right (horizontal) or the top (vertical).
  float start = item.fillOrigin == 1 ? 1.0f - amount : 0.0f;
  for (UiVertex& v : tris) {
    float& along = horizontal ? v.position.x : v.position.y;
    along = start + along * amount;
    v.position = item.ToScreen(v.position);
  }
  return tris;
}

void Triangles(const UiDrawItem& item, Painter& p, float H, const TextureRef& tex) {
  std::vector<UiVertex> tris = IsSlicedBarFill(item) ? SlicedBarFill(item) : item.Triangles();
  if (tris.size() < 3) return;
  DrawList& list = p.list();
  Look look = LookOf(item);
  glm::u8vec4 col = color::ToRgba8(look.disabled ? Greyed(item.color) : item.color);
  int base = list.BeginMesh(tex);
  // The v coordinate is flipped along with y, so the picture stays upright.
  for (const UiVertex& v : tris)
    list.AddVertex({v.position.x + look.offset.x, H - v.position.y + look.offset.y}, col,
                   {v.uv.x, 1.0f - v.uv.y});
  // The vertices were added in order, three to a triangle, so the index is simply base + i.
  // Left-over vertices short of a full triple are not drawn.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    int k = base + static_cast<int>(i);
    list.AddTriangle(k, k + 1, k + 2);
  }
}

void Label(const UiDrawItem& item, Painter& p, float H) {
  std::vector<Text::Run> runs = item.richText
                                    ? Text::ParseRichText(item.text, item.color)
                                    : std::vector<Text::Run>{{item.text, item.color, false, false}};
  TextItem t;
  // Bold tags count only if they cover the whole text, since the label is drawn in one weight; one
  // plain run turns this off.
  bool allBold = !runs.empty();
  for (const Text::Run& r : runs) {
    t.text += r.text;
    allBold = allBold && r.bold;
  }
  if (t.text.empty()) return;
  // One colour per label: the first run's (tags mostly colour a whole label).
  t.color = runs.empty() ? item.color : runs.front().color;
  Look look = LookOf(item);
  if (look.disabled) t.color = Greyed(t.color);
  // The item's top edge becomes its y: with H = 960, a box at y 100 and 40 high starts at 820.
  t.position = glm::vec2(item.bounds.x, H - (item.bounds.y + item.bounds.height)) + look.offset;
  t.size = {std::max(item.bounds.width, 1.0f), std::max(item.bounds.height, 1.0f)};
  // With best fit the largest size is the starting point and fitMinSize the lower limit; both are
  // scaled to the screen and kept to at least 2.
  float size = static_cast<float>(item.bestFit ? item.bestFitMax : item.fontSize);
  t.pixelSize = std::max(2.0f, size * item.pixelScale);
  if (item.bestFit) t.fitMinSize = std::max(2.0f, item.bestFitMin * item.pixelScale);
  t.bold =
      allBold || item.fontStyle == FontStyle::Bold || item.fontStyle == FontStyle::BoldAndItalic;
  t.wrap = item.horizontalOverflow == HorizontalWrapMode::Wrap;
  // The alignment value counts across rows of three, top row first: 5 gives 5 % 3 = 2, right, and
  // 5 / 3 = 1, middle.
  int a = static_cast<int>(item.alignment);
  t.align = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
  t.valign = a / 3 == 0 ? TextVAlign::Top : a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
  // Measured after greying, so a disabled white label (about 0.95) keeps its outline, while pure
  // green (0.59) gets none.
  float luma = 0.3f * t.color.r + 0.59f * t.color.g + 0.11f * t.color.b;
  if (luma > 0.72f) {
    t.outlineColor = color::WithAlpha(palette::kInk, t.color.a);
    // At 40 pixels the outline is 3.2 wide and the shadow drops 2.4; at 10 pixels the minimums of
    // 1.5 and 2 apply. Both take the text's alpha, so they fade with it.
    t.outlineWidth = std::max(1.5f, t.pixelSize * 0.08f);
    t.shadowColor = color::WithAlpha(palette::kShadow, palette::kShadow.a * t.color.a);
    t.shadowOffset = {0.0f, std::max(2.0f, t.pixelSize * 0.06f)};
  }
  p.Text(std::move(t));
}

}  // namespace

void UiCanvasPainter::Paint(const UiDrawList& ui, Painter& p, float H) {
  for (const UiDrawItem& item : ui.items()) {
    if (item.clipped) {
      const Rect& r = item.clipRect;
      p.list().PushClip({{r.x, H - (r.y + r.height)}, {r.x + r.width, H - r.y}});
    }
    switch (item.kind) {
      case Graphic::Kind::Image: {
        TextureRef tex;
        if (item.sprite) {
          tex.sprite = item.sprite.name;
          // Sliced: the size the sprite's own pixels are drawn at, which its borders follow.
          bool sliced = (item.imageType == Image::Type::Sliced && item.sprite.hasSize()) ||
                        IsSlicedBarFill(item);
          // The longer side times the scale: a 48-pixel sprite at scale 2 gives 96, which
          // TextureCache::SlicedBucket divides by 48 again to recover the 2. The widget's own size
          // would give the borders a wrong scale.
          tex.pixels = sliced ? std::max(item.sprite.size.x, item.sprite.size.y) * item.pixelScale
                              : std::max(item.bounds.width, item.bounds.height);
        }
        Triangles(item, p, H, tex);
        break;
      }
      case Graphic::Kind::RawImage: {
        TextureRef tex;
        if (!item.texture.empty()) {
          // A name the sprite library knows wins; anything else is taken as a file path.
          if (SpriteLibrary::Has(item.texture))
            tex.sprite = item.texture;
          else
            tex.file = item.texture;
          tex.pixels = std::max(item.bounds.width, item.bounds.height);
        }
        Triangles(item, p, H, tex);
        break;
      }
      case Graphic::Kind::Text:
        Label(item, p, H);
        break;
    }
    if (item.clipped) p.list().PopClip();
  }
}

}  // namespace engine
