#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

class btCollisionDispatcher;

namespace engine {

class Collider;

// Tracks which colliders touch from one step to the next. Triggers report enter, stay and
// exit; solid pairs with a dynamic body report enter.
class ContactReporter {
 public:
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Event {
    Kind kind;
    Ref<Collider> a;
    Ref<Collider> b;
  };

  // Reads the contacts the last step left in the dispatcher; events come in a fixed order.
  std::vector<Event> Update(btCollisionDispatcher& dispatcher);
  // A collider leaving the world takes its pairs with it; nobody hears an exit.
  void Forget(const Collider* c);

 private:
  struct Pair {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
  };
  using Key = std::pair<uint64_t, uint64_t>;
  std::map<Key, Pair> touching_;
};

}  // namespace engine
