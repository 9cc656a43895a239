#pragma once

// What the top bar refreshes after a change of the player's currency.
enum class TypeItem { Coin = 0, Key = 1 };
