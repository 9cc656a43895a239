#pragma once

// The form of the reward popup: showing an item already given (wheel, gift) or offering the
// end-of-level reward for a video.
enum class TypeDialogReward { LUCKY_WHEEL = 0, END_GAME = 1 };
