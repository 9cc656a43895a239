#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
}

// One dot of the shop's page row.
class PageIndicator : public engine::Component {
 public:
  engine::Ref<engine::Image> imgIcon;
  std::vector<engine::Sprite> listSprTab;  // 0: current page, 1: another page

  void Setup(bool isActiveTab);
  bool IsCurrent() const { return current; }

 private:
  bool current = false;
};
