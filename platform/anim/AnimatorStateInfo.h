#pragma once

#include <string>

namespace engine {

// Where a layer is: the state, how far into it (1 = one full play of the clip; it keeps
// growing past 1, each loop adding one, and a clip that does not loop holds its last pose),
// and the clip's length.
struct AnimatorStateInfo {
  std::string name;      // "Attack"
  std::string fullPath;  // "Base Layer.Attack"
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;

  bool IsName(const std::string& stateName) const {
    return !name.empty() && (stateName == name || stateName == fullPath);
  }
};

}  // namespace engine
