/*
 * Shows a weapon either held or dropped. Enabling it hands its look to the figure, which then
 * draws it; Draw does nothing until the weapon's own body stops being kinematic, and from then on
 * paints the weapon where that body lies.
 */
#include "content/hero/StickWeapon.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"
#include "platform/render/StickFigure.h"
#include "platform/render/StickGear.h"

void StickWeapon::OnEnable() {
  if (figure) figure->SetWeapon(look);
}

void StickWeapon::OnDisable() {
  // Another weapon may already have been enabled; clearing only its own look keeps the newer one
  // in the hand.
  if (figure && figure->weapon() == look) figure->SetWeapon("");
}

bool StickWeapon::Loose() const {
  auto* body = GetComponent<engine::Rigidbody>();
  return body && !body->isKinematic();
}

void StickWeapon::Draw(engine::RenderContext& c) {
  if (!Loose()) return;
  engine::WeaponLook weapon = engine::WeaponLookFor(look);
  if (weapon.kind == engine::WeaponKind::None) return;
  glm::vec3 grip = transform()->position();
  // The blade points on from the hand, away from the elbow the forearm's up points to.
  glm::vec3 blade = -transform()->up();
  glm::vec2 g(c.view.WorldToScreen(grip));
  glm::vec2 d = glm::vec2(c.view.WorldToScreen(grip + blade)) - g;
  // A blade pointing straight at the camera projects to almost no length, and normalizing that
  // would divide by zero.
  if (glm::length(d) < 1e-4f) d = {0.0f, -1.0f};
  float unit = c.view.PixelsPerUnit(grip) * std::abs(transform()->lossyScale().y);
  if (unit < 0.5f) return;
  // At 100 pixels per unit the outline is 0.17 * 100 * 0.22 = 3.74 pixels; the aa term takes over
  // at small sizes.
  float ow = std::max(c.painter.aa() * 1.5f, 0.17f * unit * 0.22f);
  engine::DrawWeapon(c.painter, weapon, g, glm::normalize(d), unit, ow,
                     [this](glm::vec4 col) { return Dissolved(col); });
}
