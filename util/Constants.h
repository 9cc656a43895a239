/*
 * Holds two compile-time game values and no state.
 */
#pragma once

struct Constants {
  static constexpr int GOLD_WIN = 100;
  static constexpr float REVIVE_CHOOSING_TIME = 10.0f;  // seconds
};
