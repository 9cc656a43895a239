#pragma once

// The castle's enumerations as the settings store keeps them (by integer value).
enum class BrothelRoomUnlockType { COIN = 0, VIDEO = 1 };
enum class BrothelGirlType { HotGirl = 0 };
enum class CustomerType { StickMan = 0 };
