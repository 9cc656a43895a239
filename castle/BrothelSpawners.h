#pragma once

#include <string>

// The record of one girl slot of a room: the template of the girl in it (empty when free).
struct HotGirlSpawner {
  std::string prefab;
  int Position = 0;
  bool IsOccupied = false;
  HotGirlSpawner(std::string _prefab, int position, bool isOccupied)
      : prefab(std::move(_prefab)), Position(position), IsOccupied(isOccupied) {}
};

// The record of one customer slot of a room.
struct CustomerSpawner {
  std::string prefab;
  int Position = 0;
  bool IsOccupied = false;
  CustomerSpawner(std::string _prefab, int position, bool isOccupied)
      : prefab(std::move(_prefab)), Position(position), IsOccupied(isOccupied) {}
};
