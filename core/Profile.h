#pragma once

#include <string>

// The player's coins and keys, over the player data store. Changes refresh the top bar through
// the store's actionUITop event.
class Profile {
 public:
  int GetGold() const;
  // Negative to spend. Always raises actionUITop with Coin. `analytic` is not used.
  void AddGold(int goldBonus, const std::string& analytic);
  int GetKey() const;
  // Negative to spend. Raises actionUITop with Key only for a gain of exactly one key, so
  // spending keys does not replay the key row. `analytic` is not used.
  void AddKey(int amount, const std::string& analytic);
};
