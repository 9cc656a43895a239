#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleRules.h"

struct LevelData;

// What searching every sequence of the player's drops found.
struct LevelSolution {
  // One drop and everything it set off (the encounters the hero went through by itself follow
  // the dropped one).
  struct Step {
    int floor = -1;  // index in the current tower's floor list, as the drop command takes it
    std::vector<BattleRules::Encounter> encounters;
  };

  bool winnable = false;
  std::vector<Step> line;  // a winning sequence (the first one in floor-list order)
  int finalPower = 0;      // the hero's power at the end of that sequence
  // Distinct winning drop sequences, and every distinct sequence that plays the level out (won,
  // lost or stuck); both saturate at UINT64_MAX.
  uint64_t winningSequences = 0;
  uint64_t sequences = 0;
  int firstChoices = 0;        // floors the first drop can go to
  int losingFirstChoices = 0;  // of them, those after which the level can no longer be won
  // A drop that met nothing new (the level would let the player farm or stall): such a branch
  // counts as lost.
  bool stalls = false;
  size_t states = 0;  // distinct play states visited
  // The search stopped at a limit before it finished (nothing else above is then known); what
  // limit, in words.
  bool gaveUp = false;
  std::string gaveUpReason;
};

// Proves a level winnable by trying every drop the player can make, with the battle's own fight
// rules. Play states that recur (the same floors left at the same power) are solved once.
class LevelSolver {
 public:
  // Bounds on one level's search; 0 leaves a bound off.
  struct Limits {
    double maxSeconds = 0;
    size_t maxStates = 0;
  };
  static LevelSolution Solve(const LevelData& level) { return Solve(level, Limits()); }
  static LevelSolution Solve(const LevelData& level, const Limits& limits);
};
