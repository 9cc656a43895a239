/*
 * Finds the skin changer on the same object and has it initialise for this character.
 */
#include "customisation/Character.h"

#include "customisation/SkinChangerKubrin.h"

void Character::Awake() { skin = GetComponent<SkinChangerKubrin>(); }

void Character::Start() {
  if (!skin) skin = GetComponent<SkinChangerKubrin>();  // added after this component
  if (SkinChangerKubrin* s = skin.get()) s->Init(this);
}
