#pragma once

class ShopCharacter;
namespace engine {
class Transform;
}

// The skin shop's screen: the back button, one tab per kind (skins first), each kind's pages
// of six cards in a snapping page view, the page dots and the not-enough-gold note.
ShopCharacter* BuildShopCharacter(engine::Transform* parent);
