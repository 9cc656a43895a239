#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace engine {
class StickFigure;
}

// A weapon a stick figure can hold. While its object is active the figure draws it in the
// front hand; once its body is loose (the holder went limp) it draws itself where the body is.
class StickWeapon : public engine::Renderer {
 public:
  engine::Ref<engine::StickFigure> figure;
  std::string look;  // "Weapon_12", or a plain kind name

  void OnEnable() override;
  void OnDisable() override;
  void Draw(engine::RenderContext& context) override;

  bool Loose() const;
};
