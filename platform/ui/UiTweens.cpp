/*
 * Animates single properties of UI widgets by giving the generic Tweens::To a target, a getter, a
 * setter, an end value and a duration. Each shortcut first passes its widget through Check and
 * returns a default-constructed Tween when the pointer is null. The lambdas hold the raw widget
 * pointer, so they rely on the tween being bound to the widget given as the first argument.
 */
#include "platform/ui/UiTweens.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// `what` is the shortcut's name, so a null graphic logs "UiTweens::Fade: no widget". The pointer
// is only tested, which lets one template serve all the widget types.
template <class W>
bool Check(W* widget, const char* what) {
  if (widget) return true;
  Debug::LogWarning(std::string("UiTweens::") + what + ": no widget");
  return false;
}
}  // namespace

Tween UiTweens::Fade(Graphic* g, float endAlpha, float duration) {
  if (!Check(g, "Fade")) return Tween();
  return Tweens::To(
      g, [g] { return g->color().a; }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

Tween UiTweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
  if (!Check(group, "Fade")) return Tween();
  return Tweens::To(
      group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha,
      duration);
}

// Writes all four components, alpha included, so running it together with Fade on the same graphic
// makes both write the alpha.
Tween UiTweens::Color(Graphic* g, glm::vec4 endColor, float duration) {
  if (!Check(g, "Color")) return Tween();
  return Tweens::To(
      g, [g] { return g->color(); }, [g](glm::vec4 c) { g->SetColor(c); }, endColor, duration);
}

Tween UiTweens::FillAmount(Image* image, float endAmount, float duration) {
  if (!Check(image, "FillAmount")) return Tween();
  return Tweens::To(
      image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
      endAmount, duration);
}

Tween UiTweens::AnchorPos(RectTransform* rt, glm::vec2 end, float duration) {
  if (!Check(rt, "AnchorPos")) return Tween();
  return Tweens::To(
      rt, [rt] { return rt->anchoredPosition(); },
      [rt](glm::vec2 p) { rt->SetAnchoredPosition(p); }, end, duration);
}

Tween UiTweens::AnchorPosX(RectTransform* rt, float end, float duration) {
  if (!Check(rt, "AnchorPosX")) return Tween();
  return Tweens::To(
      rt, [rt] { return rt->anchoredPosition().x; },
      [rt](float x) {
        // Y is read again on each step rather than captured at the start, so AnchorPosY or other
        // code can move it while this tween runs.
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
      },
      end, duration);
}

Tween UiTweens::AnchorPosY(RectTransform* rt, float end, float duration) {
  if (!Check(rt, "AnchorPosY")) return Tween();
  return Tweens::To(
      rt, [rt] { return rt->anchoredPosition().y; },
      [rt](float y) {
        // X is read afresh here for the same reason as Y in AnchorPosX.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
      },
      end, duration);
}

Tween UiTweens::SizeDelta(RectTransform* rt, glm::vec2 end, float duration) {
  if (!Check(rt, "SizeDelta")) return Tween();
  return Tweens::To(
      rt, [rt] { return rt->sizeDelta(); }, [rt](glm::vec2 s) { rt->SetSizeDelta(s); }, end,
      duration);
}

}  // namespace engine
