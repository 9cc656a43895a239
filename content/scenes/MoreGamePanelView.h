#pragma once

#include "ui/framework/UiFactory.h"

class MoreGamePanel;
namespace engine {
class Transform;
}

// A row of three cross-promotion slots in `layout` under `parent`: each a card with the
// game's icon, name and a line of description, the card itself the button to the store.
MoreGamePanel* BuildMoreGamePanel(engine::Transform* parent, const UiLayout& layout);
