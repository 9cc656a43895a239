/*
 * Three renderers that draw hats, pets and masks as flat pictures standing in the world. Each
 * gives up early when it is fully transparent or Place refuses, then fetches its picture and hands
 * it to DrawFlat, with Dissolved applied to the colours. The pet also turns its animator's state
 * into lift and squash.
 */
#include "content/shop/ItemModels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/shop/ShopLooks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"

namespace {
struct Placement {
  glm::vec2 origin, up;
  float unit;
};

// Projects the position and a point one unit up to get the screen direction. It returns false when
// up points almost along the view or a picture unit is under half a pixel; `out` is usable only on
// true.
bool Place(engine::RenderContext& c, const engine::Transform* t, float worldSize, Placement& out) {
  const glm::vec3 at = t->position();
  out.origin = glm::vec2(c.view.WorldToScreen(at));
  glm::vec2 d = glm::vec2(c.view.WorldToScreen(at + t->up())) - out.origin;
  if (glm::length(d) < 1e-4f) return false;
  out.up = glm::normalize(d);
  out.unit = c.view.PixelsPerUnit(at) * std::abs(t->lossyScale().y) * worldSize;
  return out.unit >= 0.5f;
}
}  // namespace

void HatModel::Draw(engine::RenderContext& c) {
  const glm::vec4 tint = drawColor();
  Placement p;
  if (tint.a <= 0.0f || !Place(c, transform(), headRadius, p)) return;
  // 9% of the unit, but never thinner than 1.5 times the painter's aa value.
  const float outline = std::max(c.painter.aa() * 1.5f, 0.09f * p.unit);
  DrawFlat(c.painter, HatPicture(look), p.origin, p.up, p.unit, outline,
           [this](glm::vec4 col) { return Dissolved(col); });
}

void PetModel::Draw(engine::RenderContext& c) {
  const glm::vec4 tint = drawColor();
  Placement p;
  // The picture is about 2.3 units tall.
  if (tint.a <= 0.0f || !Place(c, transform(), height / 2.3f, p)) return;
  std::string state = "Idle";
  float phase = 0.0f;
  if (engine::Animator* a = animator.get()) {
    engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    state = info.name;
    // Keeps only the place within the current loop: 2.25 becomes 0.25.
    phase = info.normalizedTime - std::floor(info.normalizedTime);
  }
  const float t = engine::Time::time();
  float lift = 0.0f, squash = 0.0f;
  if (state == "Run") {
    // The absolute sine gives two bobs per loop, each 0.35 units high.
    lift = std::abs(std::sin(phase * 6.2832f)) * 0.35f;
  } else if (state == "Action") {
    // Two hops with a squash at each landing.
    const float h = std::sin(std::fmod(phase * 2.0f, 1.0f) * 3.1416f);
    // At phase 0.25 h is 1 and the lift 1.1; near the ground h falls below 0.35 and the squash
    // grows to 0.42.
    lift = h * 1.1f;
    squash = std::max(0.0f, 0.35f - h) * 1.2f;
  } else {
    squash = 0.06f + 0.06f * std::sin(t * 3.0f);
  }
  // Eyes shut for 0.13 of every 3.2 seconds, shifted by the name's length so that looks differ.
  const bool blink = state != "Action" && std::fmod(t + 0.37f * look.size(), 3.2f) < 0.13f;
  const float outline = std::max(c.painter.aa() * 1.5f, 0.07f * p.unit);
  // Its shadow stays on the ground while it hops.
  c.painter.FillEllipse(p.origin, {p.unit * 0.75f, p.unit * 0.22f}, 0.0f,
                        Dissolved(glm::vec4(0.1f, 0.08f, 0.19f, 0.22f)));
  DrawFlat(c.painter, PetPicture(look, squash, blink), p.origin + p.up * (lift * p.unit), p.up,
           p.unit, outline, [this](glm::vec4 col) { return Dissolved(col); });
}

void MaskModel::Draw(engine::RenderContext& c) {
  const std::string texture = propertyBlock().GetTexture("_BaseMap");
  // Finds the last non-digit: in "armor_icon_3" that is index 10, so the id is read from index 11.
  // Names without a prefix or a trailing number draw nothing.
  const size_t digits = texture.find_last_not_of("0123456789");
  if (texture.empty() || digits == std::string::npos || digits + 1 >= texture.size()) return;
  const int id = std::atoi(texture.c_str() + digits + 1);
  Placement p;
  if (drawColor().a <= 0.0f || !Place(c, transform(), headRadius, p)) return;
  const float outline = std::max(c.painter.aa() * 1.5f, 0.09f * p.unit);
  DrawFlat(c.painter, HelmetPicture(id), p.origin, p.up, p.unit, outline,
           [this](glm::vec4 col) { return Dissolved(col); });
}
