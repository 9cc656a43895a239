#include "app/DriverComponents.h"

#include <algorithm>

void DriverComponents::Scan(TypeList& list, size_t from) {
  const std::vector<engine::Component*>& all = engine_.components();
  for (size_t i = from; i < all.size(); ++i)
    if (all[i])
      if (void* typed = list.cast(all[i])) list.items.push_back({all[i], typed});
}

void DriverComponents::Refresh() {
  const std::vector<engine::Component*>& all = engine_.components();
  const int64_t frame = static_cast<int64_t>(engine_.clock().frameCount);
  // Components come between frames only from the driver's own commands, which add them at the
  // end of the registry; one that goes between frames turns its handle null.
  if (frame == seenFrame_ && all.size() == seen_.size()) return;
  // The registry only grows at its end, and a component that goes leaves a null behind until
  // the engine closes the gaps; after that (or on anything else unexpected) every list is
  // built afresh.
  bool grown = seen_.size() <= all.size();
  removed_.clear();
  for (size_t i = 0; grown && i < seen_.size(); ++i)
    if (all[i] != seen_[i]) {
      if (all[i])
        grown = false;
      else
        removed_.push_back(seen_[i]);
    }
  std::sort(removed_.begin(), removed_.end());
  for (auto& [type, list] : lists_) {
    if (!grown) {
      list.items.clear();
      Scan(list, 0);
      continue;
    }
    std::erase_if(list.items, [this](const Item& item) {
      return !item.component ||
             std::binary_search(removed_.begin(), removed_.end(), item.component.get());
    });
    Scan(list, seen_.size());
  }
  seen_.assign(all.begin(), all.end());
  seenFrame_ = frame;
}
