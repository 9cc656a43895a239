#pragma once

#include "customisation/RewardEndGame.h"

namespace engine {
class DataReader;
}

// Reads one item reward of a data asset: {"type": "Skin", "id": 3, "numberWin": 3,
// "numberCoinReplace": 300}; the item id must name an icon of the looks.
RewardEndGame ReadRewardEndGame(const engine::DataReader& reader);
