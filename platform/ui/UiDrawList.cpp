#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

struct Bucket {
  bool world;
  int order;
  int seq;
  std::vector<UiElement> elements;
};

struct Walker {
  std::vector<Bucket> buckets;

  bool ScreenCorners(Canvas* canvas, RectTransform* rt, std::array<glm::vec2, 4>& out) {
    auto world = rt->GetWorldCorners();
    for (int i = 0; i < 4; ++i)
      if (!canvas->WorldToScreen(world[i], out[i])) return false;
    return true;
  }

  static Rect Bounds(const std::array<glm::vec2, 4>& c) {
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
  }

  void Visit(GameObject* go, Canvas* root, size_t bucket, bool clipped, Rect clip) {
    if (!go->activeSelf()) return;
    if (auto* c = go->GetComponent<Canvas>();
        c && c->enabled() && c != root && c->overrideSorting()) {
      buckets.push_back(
          {buckets[bucket].world, c->sortingOrder(), static_cast<int>(buckets.size()), {}});
      bucket = buckets.size() - 1;
    }
    RectTransform* rt = go->GetComponent<RectTransform>();
    Mask* mask = go->GetComponent<Mask>();
    bool maskOn = mask && mask->enabled();
    for (auto* g : go->GetComponents<Graphic>()) {
      if (!g->enabled() || !rt) continue;
      UiElement e;
      e.graphic = g;
      e.sortingCanvas = nullptr;
      if (!ScreenCorners(root, rt, e.corners)) continue;
      e.alpha = CanvasGroup::EffectiveAlpha(go);
      e.clipped = clipped;
      e.clipRect = clip;
      e.drawn = !(maskOn && !mask->showMaskGraphic());
      e.worldSpace = buckets[bucket].world;
      e.sortingOrder = buckets[bucket].order;
      buckets[bucket].elements.push_back(e);
    }
    bool clipsChildren = maskOn;
    if (auto* m2 = go->GetComponent<RectMask2D>(); m2 && m2->enabled()) clipsChildren = true;
    if (clipsChildren && rt) {
      std::array<glm::vec2, 4> c;
      if (ScreenCorners(root, rt, c)) {
        Rect r = Bounds(c);
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
      }
    }
    // Index loop: a child list does not change while we walk, but stay safe if it grows.
    auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i)
      Visit(children[i]->gameObject(), root, bucket, clipped, clip);
  }
};

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

bool UiElement::Contains(glm::vec2 p) const {
  if (clipped && !clipRect.Contains(p)) return false;
  // Inside the (convex) quad when on the same side of all four edges.
  int pos = 0, neg = 0;
  for (int i = 0; i < 4; ++i) {
    float s = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
    if (s > 1e-4f) ++pos;
    if (s < -1e-4f) ++neg;
  }
  return pos == 0 || neg == 0;
}

std::vector<UiElement> CollectUiElements() {
  Walker w;
  std::vector<Canvas*> roots;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) roots.push_back(c);
  for (Canvas* c : roots) {
    c->Refresh();
    bool world = c->renderMode() == RenderMode::WorldSpace;
    w.buckets.push_back({world, c->sortingOrder(), static_cast<int>(w.buckets.size()), {}});
    w.Visit(c->gameObject(), c, w.buckets.size() - 1, false, {});
  }
  std::stable_sort(w.buckets.begin(), w.buckets.end(), [](const Bucket& a, const Bucket& b) {
    if (a.world != b.world) return a.world;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
  std::vector<UiElement> out;
  for (auto& b : w.buckets) out.insert(out.end(), b.elements.begin(), b.elements.end());
  return out;
}

glm::vec2 UiDrawItem::ToScreen(glm::vec2 u) const {
  return corners[0] + u.x * (corners[3] - corners[0]) + u.y * (corners[1] - corners[0]);
}

std::vector<UiVertex> UiDrawItem::Triangles() const {
  std::vector<UiVertex> tris;
  if (kind == Graphic::Kind::Text) return tris;
  if (kind == Graphic::Kind::RawImage) {
    tris = UiGeometry::Quad({0, 0, 1, 1}, uvRect);
  } else if (imageType == Image::Type::Sliced && sprite.hasSize() &&
             sprite.border != glm::vec4(0)) {
    tris = UiGeometry::Sliced(sprite.border, sprite.size, rectSize, fillCenter);
  } else {
    Rect area{0, 0, 1, 1};
    if (preserveAspect && sprite.hasSize() &&
        (imageType == Image::Type::Simple || imageType == Image::Type::Filled))
      area = UiGeometry::PreserveAspect(sprite.size, rectSize, pivot);
    tris = imageType == Image::Type::Filled
               ? UiGeometry::Filled(fillMethod, fillOrigin, fillAmount, fillClockwise)
               : UiGeometry::Quad({0, 0, 1, 1});
    for (auto& v : tris) v.position = area.position() + v.position * area.size();
  }
  for (auto& v : tris) v.position = ToScreen(v.position);
  return tris;
}

UiDrawList UiDrawList::Build() {
  UiDrawList list;
  // Buttons tint their target graphic by state.
  std::vector<std::pair<const Graphic*, glm::vec4>> tints;
  for (Selectable* s : FindObjectsOfType<Selectable>())
    if (Graphic* g = s->targetGraphic()) tints.emplace_back(g, s->TintColor());

  for (const UiElement& e : CollectUiElements()) {
    if (!e.drawn) continue;
    Graphic* g = e.graphic;
    UiDrawItem item;
    item.kind = g->kind();
    item.graphic = g;
    item.name = g->gameObject()->name();
    item.corners = e.corners;
    item.bounds = Walker::Bounds(e.corners);
    if (e.clipped) {
      if (!e.clipRect.Overlaps(item.bounds)) continue;
      item.clipped = true;
      item.clipRect = e.clipRect;
    }
    RectTransform* rt = g->rectTransform();
    Rect r = rt->rect();
    item.rectSize = r.size();
    item.pivot = rt->pivot();
    glm::vec2 bottom = e.corners[3] - e.corners[0];
    item.rotation = glm::degrees(std::atan2(bottom.y, bottom.x));
    item.pixelScale = r.width > 0    ? glm::length(bottom) / r.width
                      : r.height > 0 ? glm::length(e.corners[1] - e.corners[0]) / r.height
                                     : 1.0f;
    item.color = g->color();
    for (auto& [tg, tint] : tints)
      if (tg == g) item.color *= tint;
    // Colours may be tweened past 1 (an alpha aimed at 255): the screen shows them clamped.
    item.color = glm::clamp(item.color, glm::vec4(0.0f), glm::vec4(1.0f));
    item.color.a *= e.alpha;
    if (item.color.a <= 0.0f) continue;
    item.worldSpace = e.worldSpace;
    item.sortingOrder = e.sortingOrder;
    if (auto* img = dynamic_cast<Image*>(g)) {
      item.sprite = img->sprite();
      item.imageType = img->type();
      item.fillMethod = img->fillMethod();
      item.fillOrigin = img->fillOrigin();
      item.fillAmount = img->fillAmount();
      item.fillClockwise = img->fillClockwise();
      item.fillCenter = img->fillCenter();
      item.preserveAspect = img->preserveAspect();
      if (item.imageType == Image::Type::Filled && item.fillAmount <= 0.0f) continue;
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
      item.texture = raw->texture();
      item.textureId = raw->textureId();
      item.uvRect = raw->uvRect();
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      if (text->text().empty()) continue;
      item.text = text->text();
      item.font = text->font();
      item.fontSize = text->fontSize();
      item.fontStyle = text->fontStyle();
      item.alignment = text->alignment();
      item.lineSpacing = text->lineSpacing();
      item.richText = text->supportRichText();
      item.horizontalOverflow = text->horizontalOverflow();
      item.verticalOverflow = text->verticalOverflow();
      item.bestFit = text->resizeTextForBestFit();
      item.bestFitMin = text->resizeTextMinSize();
      item.bestFitMax = text->resizeTextMaxSize();
    }
    list.items_.push_back(std::move(item));
  }
  return list;
}

const UiDrawItem* UiDrawList::Find(const std::string& name) const {
  for (auto& i : items_)
    if (i.name == name) return &i;
  return nullptr;
}

}  // namespace engine
