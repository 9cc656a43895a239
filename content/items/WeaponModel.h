#pragma once

#include <string>

#include "platform/render/Renderer.h"

// A weapon model on its own (the pick-ups' models): the look the hero holds, gripped at the
// object's position with the blade along its local up, tinted by the draw colour (a property
// block's "_Color" sets it).
class WeaponModel : public engine::Renderer {
 public:
  std::string look;  // "Weapon_12"

  void Draw(engine::RenderContext& context) override;
};
