#pragma once

namespace engine {
class Transform;
}
class UiCastle;

// The castle's screen, in the master scene with the others.
UiCastle* BuildUiCastle(engine::Transform* parent);
