#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

struct Counts {
  int update = 0, late = 0, fixed = 0;
};

struct Drawn : Component {};  // overrides no frame call

struct Ticking : Component {
  Counts* counts = nullptr;
  void Update() override { ++counts->update; }
};

// The override is in a base; the concrete type adds none of its own.
struct Inherited : Ticking {};

struct Hidden : Component {
  Counts* counts = nullptr;

 private:
  void LateUpdate() override { ++counts->late; }
  void FixedUpdate() override { ++counts->fixed; }
};

static_assert(Component::FrameCallsOf<Drawn>() == 0);
static_assert(Component::FrameCallsOf<Ticking>() == Component::kUpdate);
static_assert(Component::FrameCallsOf<Inherited>() == Component::kUpdate);
// Overrides the check cannot see are called anyway.
static_assert(Component::FrameCallsOf<Hidden>() ==
              (Component::kLateUpdate | Component::kFixedUpdate));

}  // namespace

TEST(FrameCalls, EveryOverrideIsCalledWhereverItIsDeclared) {
  Engine engine;
  Counts counts;
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Drawn>();
  go->AddComponent<Inherited>()->counts = &counts;
  go->AddComponent<Hidden>()->counts = &counts;
  // Components destroyed before the frame's compaction keep the others' calls in step.
  GameObject* gone = GameObject::Create("gone");
  gone->AddComponent<Drawn>();
  engine.Step(0.02);
  engine.Destroy(gone);
  go->AddComponent<Drawn>();
  engine.Step(0.02);
  engine.Step(0.02);
  EXPECT_EQ(counts.update, 3);
  EXPECT_EQ(counts.late, 3);
  EXPECT_EQ(counts.fixed, 3);
}
