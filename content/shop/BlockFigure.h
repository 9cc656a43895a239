#pragma once

class ShopSkinChangerSample;
namespace engine {
class Transform;
}

// Registers the block figures' templates: "Block/Face" (the face a skin changer puts on the
// head) and one "Pets/<look>" per pet look.
void RegisterBlockFigureTemplates();

// The shop's preview model: the player's own block figure (bones
// "Armature/body_d/body_u/neck/head", the hats as the head's children in id order, a mask)
// with the spot where its pet stands. Inactive until the shop shows it.
ShopSkinChangerSample* BuildShopPreviewModel(engine::Transform* parent);
