#include "platform/physics/ContactReporter.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

std::vector<ContactReporter::Event> ContactReporter::Update(btCollisionDispatcher& dispatcher) {
  std::map<Key, Pair> now;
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
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->isTrigger() || c1->isTrigger();
      if (trigger) {
        // Manifolds keep points a little apart; a trigger needs a real overlap.
        if (pt.getDistance() >= 0.0f) continue;
      } else if (!b0->dynamic && !b1->dynamic) {
        continue;
      }
      if (c0->InstanceId() > c1->InstanceId()) std::swap(c0, c1);
      now.try_emplace(Key{c0->InstanceId(), c1->InstanceId()}, Pair{c0, c1, trigger});
    }
  }

  std::vector<Event> events;
  for (auto& [key, pair] : now)
    if (!touching_.count(key))
      events.push_back(
          {pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair.a, pair.b});
  for (auto& [key, pair] : now)
    if (pair.trigger && touching_.count(key)) events.push_back({Kind::TriggerStay, pair.a, pair.b});
  for (auto& [key, pair] : touching_)
    if (pair.trigger && !now.count(key)) events.push_back({Kind::TriggerExit, pair.a, pair.b});
  touching_ = std::move(now);
  return events;
}

void ContactReporter::Forget(const Collider* c) {
  uint64_t id = c->InstanceId();
  for (auto it = touching_.begin(); it != touching_.end();)
    it = it->first.first == id || it->first.second == id ? touching_.erase(it) : std::next(it);
}

}  // namespace engine
