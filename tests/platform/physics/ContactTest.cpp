/*
 * Checks which contact callbacks colliders deliver, to whom and how often, including when
 * colliders are disabled or destroyed midway. Recorder components on the objects involved turn
 * callbacks into strings, and the tests compare these lists after a number of physics steps. An
 * optional hook in Recorder lets a test change the world from within a callback.
 */
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

struct Recorder : Component {
  std::vector<std::string> events;
  // Runs after the event is recorded, so the entry is kept even when the hook destroys the other
  // object.
  std::function<void(Collider*)> onEnter;
  void OnTriggerEnter(Collider* other) override {
    events.push_back("enter " + other->name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider* other) override {
    // Consecutive stays from the same collider fold into one entry, so the expected lists do not
    // depend on how many steps an overlap lasts. With two colliders overlapping in turn, the
    // entries would alternate and not fold.
    if (events.empty() || events.back() != "stay " + other->name())
      events.push_back("stay " + other->name());
  }
  void OnTriggerExit(Collider* other) override { events.push_back("exit " + other->name()); }
  void OnCollisionEnter(Collider* other) override { events.push_back("hit " + other->name()); }
};

using ContactTest = PhysicsTest;

TEST_F(ContactTest, TriggerEnterAndExitReachBothSidesOnce) {
  struct Case {
    const char* what;
    bool kinematic;
  } cases[] = {{"kinematic moved by its transform", true}, {"dynamic falling through", false}};
  // Earlier cases leave their zone and mover in the world, so each case is set up 20 units further
  // along x.
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* zone = Box("zone", {x, 5, 0}, {3, 1, 3});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    Rigidbody* mover = Ball("mover", {x, 8, 0}, 0.25f);
    mover->SetIsKinematic(c.kinematic);
    auto* moverLog = mover->gameObject()->AddComponent<Recorder>();
    for (int i = 0; i < 100; ++i) {
      // 100 steps of 0.1 take the ball from y = 8 to -2, right through the zone between 4.5 and
      // 5.5.
      if (c.kinematic) mover->transform()->Translate({0, -0.1f, 0});
      Steps(1);
    }
    ASSERT_LT(mover->transform()->position().y, 2.0f);
    std::vector<std::string> zoneSaw{"enter mover", "stay mover", "exit mover"};
    std::vector<std::string> moverSaw{"enter zone", "stay zone", "exit zone"};
    EXPECT_EQ(zoneLog->events, zoneSaw);
    EXPECT_EQ(moverLog->events, moverSaw);
    x += 20;
  }
}

// Neither object has a Rigidbody, so even a full overlap with a trigger must stay silent.
TEST_F(ContactTest, TwoStaticCollidersReportNothing) {
  BoxCollider* zone = Box("zone", {0, 0, 0}, {3, 3, 3});
  zone->SetIsTrigger(true);
  auto* log = zone->gameObject()->AddComponent<Recorder>();
  Box("wall", {0, 0, 0}, {1, 1, 1});
  Steps(10);
  EXPECT_TRUE(log->events.empty());
}

TEST_F(ContactTest, LandingIsOneCollisionEnterForBoth) {
  BoxCollider* floor = Floor();
  auto* floorLog = floor->gameObject()->AddComponent<Recorder>();
  Rigidbody* ball = Ball("ball", {0, 2, 0});
  auto* ballLog = ball->gameObject()->AddComponent<Recorder>();
  Steps(200);  // lands, rolls to rest, falls asleep
  // Collision stays and exits are not recorded, but a second enter would be, so bouncing or
  // rolling must not count as a new contact.
  EXPECT_EQ(floorLog->events, std::vector<std::string>{"hit ball"});
  EXPECT_EQ(ballLog->events, std::vector<std::string>{"hit Floor"});
}

TEST_F(ContactTest, ColliderLeavesTheWorldAtOnce) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider*)> remove;
    bool endOfFrame;  // destruction waits for the frame's end
  } cases[] = {
      {"component disabled", [](BoxCollider* b) { b->SetEnabled(false); }, false},
      {"object deactivated", [](BoxCollider* b) { b->gameObject()->SetActive(false); }, false},
      {"object destroyed", [](BoxCollider* b) { Destroy(b->gameObject()); }, true},
      {"component destroyed", [](BoxCollider* b) { Destroy(b); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* zone = Box("zone", {0, 0, 0}, {3, 3, 3});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    Rigidbody* body = Ball("body", {0, 0, 0});
    body->SetIsKinematic(true);
    BoxCollider* box = body->gameObject()->AddComponent<BoxCollider>();
    // Leaves the box as the body's only active collider, so removing it takes the body out of the
    // zone entirely.
    body->GetComponent<SphereCollider>()->SetEnabled(false);
    Steps(2);
    // The first step reports the enter and the second the stay.
    ASSERT_EQ(zoneLog->events, (std::vector<std::string>{"enter body", "stay body"}));
    int before = world().bulletObjectCount();
    Ref<GameObject> bodyObject = body->gameObject();
    c.remove(box);
    if (c.endOfFrame) Steps(1);
    RaycastHit hit;
    // Triggers are ignored, otherwise the ray would hit the zone; as it is, a hit could come only
    // from the removed box.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 100.0f, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
    Steps(3);
    EXPECT_EQ(zoneLog->events.back(), "stay body");  // gone without an exit
    // The zone alone is left, since the body's sphere was disabled earlier.
    EXPECT_EQ(world().colliderCount(), 1);
    EXPECT_LE(world().bulletObjectCount(), before);
    Destroy(zone->gameObject());
    // Where the case already destroyed the body's object, the Ref has turned null and Destroy
    // receives a null pointer.
    Destroy(bodyObject.get());
    Steps(1);
    EXPECT_EQ(world().bulletObjectCount(), 0);
  }
}

TEST_F(ContactTest, CallbacksMayDestroyWhatTheyTouch) {
  BoxCollider* zone = Box("zone", {0, 0, 0}, {3, 3, 3});
  zone->SetIsTrigger(true);
  auto* log = zone->gameObject()->AddComponent<Recorder>();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 3; ++i) {
    bodies.push_back(Ball("b" + std::to_string(i), {0.1f * i, 0, 0}, 0.2f));
    bodies.back()->SetIsKinematic(true);
  }
  // The first enter switches every body's collider off at once.
  log->onEnter = [&](Collider*) {
    for (Rigidbody* b : bodies) b->GetComponent<SphereCollider>()->SetEnabled(false);
  };
  Steps(3);
  // All three balls overlap the zone in the same step, but the first callback disables them all.
  // The enters still due for b1 and b2 must be dropped, and b0 must not go on to report a stay.
  EXPECT_EQ(log->events, std::vector<std::string>{"enter b0"});
  log->onEnter = nullptr;
  for (Rigidbody* b : bodies) b->GetComponent<SphereCollider>()->SetEnabled(true);
  // This time each body is destroyed from within its own enter callback while the others' contacts
  // are still being reported; only the zone's collider may remain.
  log->onEnter = [&](Collider* other) { Destroy(other->gameObject()); };
  Steps(3);
  EXPECT_EQ(world().colliderCount(), 1);
}

}  // namespace
