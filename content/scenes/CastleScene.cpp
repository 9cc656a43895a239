/*
 * Fills the castle scene with a single bare root object.
 */
#include "content/scenes/CastleScene.h"

#include "platform/core/GameObject.h"

void BuildCastleScene(engine::Scene&) { engine::GameObject::Create("Castle"); }
