#pragma once

#include <string>
#include <vector>

struct LevelData;

// One broken rule of a level: the field it sits at (a path into the level file such as
// "towers[1].floors[0][2].power"; empty for the level as a whole) and what is wrong.
struct LevelProblem {
  std::string field;
  std::string message;
};

// The rules the battle puts on level data beyond what the loader already refuses: what the
// towers, floors, locks and keys need so that every floor can be played, that each template
// stands for its declared type, and that the level's goal exists.
class LevelCheck {
 public:
  static std::vector<LevelProblem> Rules(const LevelData& level);
};
