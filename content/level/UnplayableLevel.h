#pragma once

#include <string>

#include "platform/core/Component.h"

// Stands in for the level manager of a level that cannot be played: it reports why and sends
// the game back to the lobby instead of leaving it on an empty scene.
class UnplayableLevel : public engine::Component {
 public:
  std::string why;

  void Start() override;
};
