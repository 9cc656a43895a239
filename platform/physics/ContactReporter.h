#pragma once

#include <cstdint>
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

  // Reads the contacts the last step left in the dispatcher; events come in a fixed order
  // (enters, stays, exits; within each by the colliders' creation).
  std::vector<Event> Update(btCollisionDispatcher& dispatcher);
  // A collider leaving the world takes its pairs with it; nobody hears an exit.
  void Forget(const Collider* c);

 private:
  using Key = std::pair<uint64_t, uint64_t>;  // instance ids, lower first
  struct Pair {
    Key key;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
  };
  std::vector<Pair> touching_;  // sorted by key
};

}  // namespace engine
