#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace engine {
class Animator;
}

// A hat on a block figure's head: the hat's picture drawn about the object's position (the
// head's centre), `headRadius` world units to the head's edge, upright along its local up.
class HatModel : public engine::Renderer {
 public:
  std::string look;  // "crown", "basic", …
  float headRadius = 0.36f;

  void Draw(engine::RenderContext& context) override;
};

// A pet drawn from its animator's state: bobbing while "Run", a hop and a spin-less squash
// for "Action", breathing and a blink at rest. Stands on the object's position, about 0.9
// world units tall at scale 1.
class PetModel : public engine::Renderer {
 public:
  std::string look;  // "cat", "dog", …
  float height = 0.9f;
  engine::Ref<engine::Animator> animator;

  void Draw(engine::RenderContext& context) override;
};

// A block figure's mask: the helmet of the armour set whose icon its "_BaseMap" names
// ("armor_icon_3"), drawn like a hat.
class MaskModel : public engine::Renderer {
 public:
  float headRadius = 0.36f;

  void Draw(engine::RenderContext& context) override;
};
