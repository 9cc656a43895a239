#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;

// What outside services lay over the game's screen (a banner along the bottom, a full-screen
// ad): the screens keep their buttons clear of it, and a press meant for a button under it
// does not go through. Logical screen pixels, origin top left. One per engine.
class ScreenCovers : public EngineSystem {
 public:
  struct Cover {
    std::string name;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };

  explicit ScreenCovers(Engine&) {}

  // Replaces the covers of `owner` (an empty list clears them).
  void Set(const std::string& owner, std::vector<Cover> covers);
  // The topmost cover over the point, or null.
  const Cover* At(glm::vec2 position) const;
  // How much of the bottom edge the covers along it take, across the whole width: screens
  // lay themselves out above it.
  float bottomInset() const;

 private:
  struct Owned {
    std::string owner;
    std::vector<Cover> covers;
  };
  std::vector<Owned> owners_;
};

}  // namespace engine
