/*
 * Draws a weapon flat on the screen by projecting its grip and a point one unit along its local
 * up, which give the place and the direction of the blade.
 */
#include "content/items/WeaponModel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"
#include "platform/render/StickGear.h"

void WeaponModel::Draw(engine::RenderContext& c) {
  const engine::WeaponLook weapon = engine::WeaponLookFor(look);
  const glm::vec4 tint = drawColor();
  if (weapon.kind == engine::WeaponKind::None || tint.a <= 0.0f) return;
  const glm::vec3 grip = transform()->position();
  const glm::vec2 g(c.view.WorldToScreen(grip));
  glm::vec2 d = glm::vec2(c.view.WorldToScreen(grip + transform()->up())) - g;
  // A zero length can't be normalised; it also occurs when the weapon points straight along the
  // view.
  if (glm::length(d) < 1e-4f) return;  // shrunk to nothing
  const float unit = c.view.PixelsPerUnit(grip) * std::abs(transform()->lossyScale().y);
  if (unit < 0.5f) return;
  // The outline is 4% of a unit, but no thinner than 1.5 times the painter's aa value.
  const float outline = std::max(c.painter.aa() * 1.5f, 0.04f * unit);
  // Half the look's own colours, half the tint, so the kinds stay readable.
  engine::DrawWeapon(
      c.painter, weapon, g, glm::normalize(d), unit, outline, [this, tint](glm::vec4 col) {
        return Dissolved(
            glm::vec4(glm::vec3(col) * (0.5f + 0.5f * glm::vec3(tint)), col.a * tint.a));
      });
}
