/*
 * Turns the contact points in Bullet's dispatcher into a sorted list of touching collider pairs
 * without duplicates, then compares it with the list kept from the previous call to produce
 * events. Update replaces that list each time, so it belongs once after each step. Forget edits
 * the same list between calls.
 */
#include "platform/physics/ContactReporter.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

std::vector<ContactReporter::Event> ContactReporter::Update(btCollisionDispatcher& dispatcher) {
  std::vector<Pair> now;
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    PhysicsBody* b0 = PhysicsBody::Of(m->getBody0());
    PhysicsBody* b1 = PhysicsBody::Of(m->getBody1());
    if (!b0 || !b1) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* c0 = b0->ColliderAt(pt.m_index0);
      Collider* c1 = b1->ColliderAt(pt.m_index1);
      // A body without colliders yields null here, and such a contact has nobody to report.
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->isTrigger() || c1->isTrigger();
      if (trigger) {
        // Manifolds keep points a little apart; a trigger needs a real overlap.
        if (pt.getDistance() >= 0.0f) continue;
      } else if (!b0->dynamic && !b1->dynamic) {
        continue;
      }
      // Bullet may list a pair either way round; ordering by id gives both the same key, so ids 7
      // and 3 become {3, 7}.
      if (c0->InstanceId() > c1->InstanceId()) std::swap(c0, c1);
      now.push_back({Key{c0->InstanceId(), c1->InstanceId()}, c0, c1, trigger});
    }
  }
  auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  // Several contact points give the same key several times. Sorting puts them side by side for
  // unique, which keeps the first of each run; the merge below relies on the order too.
  std::stable_sort(now.begin(), now.end(), byKey);
  now.erase(std::unique(now.begin(), now.end(),
                        [](const Pair& x, const Pair& y) { return x.key == y.key; }),
            now.end());

  // Both lists are sorted: one merge tells new, kept and ended pairs apart.
  std::vector<Event> enters, stays, exits;
  auto was = touching_.begin();
  auto is = now.begin();
  while (was != touching_.end() || is != now.end()) {
    // With old keys {1,2}, {1,5} and new keys {1,5}, {2,3}, this branch ends {1,2}, the last one
    // keeps {1,5}, and the middle one starts {2,3}.
    if (is == now.end() || (was != touching_.end() && was->key < is->key)) {
      // A solid pair ends without an event.
      if (was->trigger) exits.push_back({Kind::TriggerExit, was->a, was->b});
      ++was;
    } else if (was == touching_.end() || is->key < was->key) {
      enters.push_back({is->trigger ? Kind::TriggerEnter : Kind::CollisionEnter, is->a, is->b});
      ++is;
    } else {
      if (is->trigger) stays.push_back({Kind::TriggerStay, is->a, is->b});
      ++was;
      ++is;
    }
  }
  touching_ = std::move(now);
  enters.insert(enters.end(), stays.begin(), stays.end());
  enters.insert(enters.end(), exits.begin(), exits.end());
  return enters;
}

void ContactReporter::Forget(const Collider* c) {
  uint64_t id = c->InstanceId();
  touching_.erase(
      std::remove_if(touching_.begin(), touching_.end(),
                     [id](const Pair& p) { return p.key.first == id || p.key.second == id; }),
      touching_.end());
}

}  // namespace engine
