#pragma once

// The hats, by id. Basic_Hat is what a player character wears when no valid hat is equipped.
enum class TypeHat : int {
  Crown_Hat = 0,
  Cap_Hat = 1,
  Top_Hat = 2,
  Wizard_Hat = 3,
  Cowboy_Hat = 4,
  Party_Hat = 5,
  Beanie_Hat = 6,
  Chef_Hat = 7,
  Pirate_Hat = 8,
  Halo_Hat = 9,
  Horns_Hat = 10,
  Basic_Hat = 11,
  Bunny_Hat = 12,
  Santa_Hat = 13,
  Viking_Hat = 14,
  Flower_Hat = 15,
  Headband_Hat = 16,
  Helmet_Hat = 17,
};
inline constexpr int kTypeHatCount = 18;
