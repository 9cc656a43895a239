#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>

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

// What a component is to the UI walk. Fixed by its dynamic type, so it is worked out once per
// type instead of with a dynamic_cast per component and question on every walk.
enum UiRole : uint8_t {
  kCanvas = 1,
  kRectTransform = 2,
  kMask = 4,
  kRectMask2D = 8,
  kGraphic = 16,
  kCanvasGroup = 32,
  kSelectable = 64,
};

uint8_t RolesOfType(const Component* c) {
  uint8_t roles = (dynamic_cast<const Canvas*>(c) ? kCanvas : 0) |
                  (dynamic_cast<const RectTransform*>(c) ? kRectTransform : 0) |
                  (dynamic_cast<const Mask*>(c) ? kMask : 0) |
                  (dynamic_cast<const RectMask2D*>(c) ? kRectMask2D : 0) |
                  (dynamic_cast<const Graphic*>(c) ? kGraphic : 0) |
                  (dynamic_cast<const CanvasGroup*>(c) ? kCanvasGroup : 0) |
                  (dynamic_cast<const Selectable*>(c) ? kSelectable : 0);
  return roles;
}

struct RoleSlot {
  const std::type_info* type = nullptr;
  uint8_t roles = 0;
};
// Open addressing over the type's address, filled once per type and never evicted, so a
// lookup is a multiply and a compare or two.
constexpr size_t kRoleSlots = 1024;
constexpr size_t kRoleProbes = 8;
thread_local RoleSlot roleTable[kRoleSlots];

size_t RoleSlotOf(const std::type_info* type) {
  uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 54);  // the top 10 bits
}

// Past the type's first slot: probes on, learning the type at the first free slot.
[[gnu::noinline]] uint8_t ProbeRoles(const Component* c, size_t i) {
  const std::type_info* type = &typeid(*c);
  for (size_t n = 1; n < kRoleProbes; ++n) {
    RoleSlot& slot = roleTable[(i + n) % kRoleSlots];
    if (slot.type == type) return slot.roles;
    if (!slot.type) {
      slot = {type, RolesOfType(c)};
      return slot.roles;
    }
  }
  return RolesOfType(c);  // a crowded run: work it out every time
}

inline uint8_t RoleOf(const Component* c) {
  const std::type_info* type = &typeid(*c);
  size_t i = RoleSlotOf(type);
  RoleSlot& slot = roleTable[i];
  if (slot.type == type) return slot.roles;
  if (!slot.type) {
    slot = {type, RolesOfType(c)};
    return slot.roles;
  }
  return ProbeRoles(c, i);
}

// The enabled components of one role on active objects, in creation order, as
// FindObjectsOfType finds them. Its per-type list is rebuilt with a dynamic_cast per component
// whenever any component comes or goes, which in play happens between most presses.
template <class T>
std::vector<T*> FindActive(UiRole role) {
  std::vector<T*> out;
  for (Component* c : Engine::Current().components())
    if (c && (RoleOf(c) & role) && c->isActiveAndEnabled()) out.push_back(static_cast<T*>(c));
  return out;
}

// The parts of one object the walk looks at: the first of each kind, as GetComponent finds.
struct Parts {
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  uint8_t roles = 0;  // every role some component of the object has

  explicit Parts(const GameObject* go) {
    for (auto& owned : go->components()) {
      Component* c = owned.get();
      uint8_t r = RoleOf(c);
      if (!r) continue;
      if ((r & kCanvas) && !canvas) canvas = static_cast<Canvas*>(c);
      if ((r & kRectTransform) && !rect) rect = static_cast<RectTransform*>(c);
      if ((r & kMask) && !mask) mask = static_cast<Mask*>(c);
      if ((r & kRectMask2D) && !rectMask) rectMask = static_cast<RectMask2D*>(c);
      roles |= r;
    }
  }
};

struct Bucket {
  bool world;
  int order;
  int seq;
  std::vector<UiElement> elements;
};

// Walks a root canvas's tree in draw order. With a point it collects only the graphics that
// take rays there, and skips what cannot: subtrees under a canvas that takes no rays or
// clipped away from the point, and graphics rays pass through.
struct Walker {
  std::vector<Bucket> buckets;
  const glm::vec2* point = nullptr;

  static bool ScreenCorners(Canvas* canvas, RectTransform* rt, std::array<glm::vec2, 4>& out) {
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

  // Whether rays reach the object past its own groups and its ancestors', the same rule as
  // CanvasGroup::AllowsRaycasts, from what its parent was given.
  static bool GroupsLetRaysIn(const GameObject* go, bool parentAllows) {
    bool all = true, ignoreParents = false;
    for (auto& owned : go->components()) {
      Component* c = owned.get();
      if (!(RoleOf(c) & kCanvasGroup) || !c->enabled()) continue;
      auto* g = static_cast<CanvasGroup*>(c);
      all = all && g->blocksRaycasts();
      ignoreParents = ignoreParents || g->ignoreParentGroups();
    }
    return all && (ignoreParents || parentAllows);
  }

  void Visit(GameObject* go, Canvas* root, size_t bucket, bool clipped, Rect clip,
             bool raysAllowed) {
    if (!go->activeSelf()) return;
    Parts parts(go);
    if (Canvas* c = parts.canvas; c && c->enabled()) {
      // Nothing under a canvas that takes no rays can be hit.
      if (point && !c->raycastEnabled()) return;
      if (c != root && c->overrideSorting()) {
        buckets.push_back(
            {buckets[bucket].world, c->sortingOrder(), static_cast<int>(buckets.size()), {}});
        bucket = buckets.size() - 1;
      }
    }
    if (point && (parts.roles & kCanvasGroup)) raysAllowed = GroupsLetRaysIn(go, raysAllowed);
    RectTransform* rt = parts.rect;
    Mask* mask = parts.mask;
    bool maskOn = mask && mask->enabled();
    if ((parts.roles & kGraphic) && rt)
      AddGraphics(go, root, rt, bucket, clipped, clip, maskOn, mask, raysAllowed);
    bool clipsChildren = maskOn || (parts.rectMask && parts.rectMask->enabled());
    if (clipsChildren && rt) {
      std::array<glm::vec2, 4> c;
      if (ScreenCorners(root, rt, c)) {
        Rect r = Bounds(c);
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
      }
    }
    // Every descendant is clipped to this: none can be hit outside it.
    if (point && clipped && !clip.Contains(*point)) return;
    // Index loop: a child list does not change while we walk, but stay safe if it grows.
    auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i)
      Visit(children[i]->gameObject(), root, bucket, clipped, clip, raysAllowed);
  }

  void AddGraphics(GameObject* go, Canvas* root, RectTransform* rt, size_t bucket, bool clipped,
                   Rect clip, bool maskOn, const Mask* mask, bool raysAllowed) {
    if (point && !raysAllowed) return;
    bool haveAlpha = false;
    float alpha = 1.0f;
    for (auto& owned : go->components()) {
      Component* c = owned.get();
      if (!(RoleOf(c) & kGraphic)) continue;
      auto* g = static_cast<Graphic*>(c);
      if (!g->enabled()) continue;
      if (point && !g->raycastTarget()) continue;
      UiElement e;
      e.graphic = g;
      e.sortingCanvas = nullptr;
      if (!ScreenCorners(root, rt, e.corners)) continue;
      e.clipped = clipped;
      e.clipRect = clip;
      if (point) {
        if (!e.Contains(*point)) continue;
      } else {
        if (!haveAlpha) {
          alpha = CanvasGroup::EffectiveAlpha(go);
          haveAlpha = true;
        }
        e.alpha = alpha;
      }
      e.drawn = !(maskOn && !mask->showMaskGraphic());
      e.worldSpace = buckets[bucket].world;
      e.sortingOrder = buckets[bucket].order;
      buckets[bucket].elements.push_back(e);
    }
  }

  std::vector<UiElement> Run() {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindActive<Canvas>(kCanvas))
      if (c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
      c->Refresh();
      bool world = c->renderMode() == RenderMode::WorldSpace;
      buckets.push_back({world, c->sortingOrder(), static_cast<int>(buckets.size()), {}});
      // Groups above the root canvas count for rays as well.
      Transform* above = c->transform()->parent();
      bool raysAllowed = !point || !above || CanvasGroup::AllowsRaycasts(above->gameObject());
      Visit(c->gameObject(), c, buckets.size() - 1, false, {}, raysAllowed);
    }
    std::stable_sort(buckets.begin(), buckets.end(), [](const Bucket& a, const Bucket& b) {
      if (a.world != b.world) return a.world;
      if (a.order != b.order) return a.order < b.order;
      return a.seq < b.seq;
    });
    std::vector<UiElement> out;
    for (auto& b : buckets) out.insert(out.end(), b.elements.begin(), b.elements.end());
    return out;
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

std::vector<UiElement> CollectUiElements() { return Walker{}.Run(); }

std::vector<UiElement> CollectUiElementsAt(glm::vec2 screen) {
  Walker w;
  w.point = &screen;
  return w.Run();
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
  for (Selectable* s : FindActive<Selectable>(kSelectable))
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
