#pragma once

#include <vector>

#include "castle/BrothelRoomData.h"

namespace engine {
class Scene;
}

// The castle's shape, which its data must cover.
inline constexpr int kCastleTowerCount = 2;
inline constexpr int kCastleRoomsPerTower = 10;

// Build index 3: the idle castle, loaded on top of the master scene.
void BuildCastleScene(engine::Scene& scene, const std::vector<D_BrothelRoom>& rooms);
