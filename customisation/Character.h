#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SkinChangerKubrin;

// A block-figure character. The player's own wears the equipped items; others get random
// looks.
class Character : public engine::Component {
 public:
  bool IsPlayer = false;

  void Awake() override;
  void Start() override;
  ::SkinChangerKubrin* SkinCharacter() const { return skin.get(); }

 private:
  engine::Ref<::SkinChangerKubrin> skin;
};
