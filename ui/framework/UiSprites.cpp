/*
 * Turns a name into a sprite, adding the size and border from the sprite library that UiFactory
 * uses to choose slicing.
 */
#include "ui/framework/UiSprites.h"

#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteNames.h"

engine::Sprite UiSprites::Get(const std::string& name) {
  if (const engine::SpriteDefinition* def = engine::SpriteLibrary::Find(name))
    return engine::Sprite(name, def->size, def->border);
  return engine::Sprite(name);
}

engine::Sprite UiSprites::KeyIcon(bool full) {
  return Get(full ? engine::sprites::kKey : engine::sprites::kKeyEmpty);
}
