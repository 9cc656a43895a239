/*
 * Remembers whether a dot marks the current page and picks its sprite accordingly.
 */
#include "customisation/PageIndicator.h"

#include "platform/ui/Image.h"

void PageIndicator::Setup(bool isActiveTab) {
  current = isActiveTab;
  const size_t i = isActiveTab ? 0 : 1;
  if (engine::Image* img = imgIcon.get())
    if (i < listSprTab.size()) img->SetSprite(listSprTab[i]);
}
