#include <string>
#include <vector>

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

namespace {
struct Named : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Update() override { log->push_back("u" + tag); }
  void LateUpdate() override { log->push_back("l" + tag); }
};
}  // namespace

// Destroyed components leave holes that are closed only now and then: the frame calls must
// keep creation order and reach exactly the living, before and after the holes close.
TEST(FrameCalls, DestroyingKeepsTheOrderOfTheRest) {
  Engine engine;
  std::vector<std::string> log;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 8; ++i) {
    GameObject* go = GameObject::Create("o" + std::to_string(i));
    go->AddComponent<Drawn>();
    auto* n = go->AddComponent<Named>();
    n->log = &log;
    n->tag = std::to_string(i);
    objects.push_back(go);
  }
  engine.Step(1.0 / 60);
  struct Case {
    std::vector<int> destroy;
    std::vector<std::string> frame;
  };
  for (const Case& c : {
           Case{{3},
                {"u0", "u1", "u2", "u4", "u5", "u6", "u7", "l0", "l1", "l2", "l4", "l5", "l6",
                 "l7"}},
           Case{{0, 7}, {"u1", "u2", "u4", "u5", "u6", "l1", "l2", "l4", "l5", "l6"}},
           Case{{5, 1, 2}, {"u4", "u6", "l4", "l6"}},
       }) {
    for (int i : c.destroy) Destroy(objects[i]);
    engine.Step(1.0 / 60);  // destroyed at the end of this frame
    log.clear();
    auto* late = GameObject::Create("late")->AddComponent<Named>();
    late->log = &log;
    late->tag = "+";
    engine.Step(1.0 / 60);
    std::vector<std::string> want = c.frame;
    want.insert(want.begin() + want.size() / 2, "u+");
    want.push_back("l+");
    EXPECT_EQ(log, want);
    Destroy(late->gameObject());
    engine.Step(1.0 / 60);
  }
}

namespace {

// Sleeps after its first Update; `wakes` is woken from its own Update, as a hit wakes a target.
struct Sleeper : Component {
  std::vector<std::string>* log = nullptr;
  Sleeper* wakes = nullptr;
  void Update() override {
    log->push_back(gameObject()->name());
    if (wakes) wakes->SetUpdateAsleep(false);
    wakes = nullptr;
    SetUpdateAsleep(true);
  }
};

}  // namespace

TEST(FrameCalls, ASleepingUpdateIsSkippedAndWokenInItsPlace) {
  // a, b, c in creation order: all sleep after the first frame. Woken from b's Update, c
  // (after b) is called in the same frame and a (passed already) from the next one.
  Engine engine;
  std::vector<std::string> log;
  std::vector<Sleeper*> s;
  for (const char* name : {"a", "b", "c"}) {
    s.push_back(GameObject::Create(name)->AddComponent<Sleeper>());
    s.back()->log = &log;
  }
  engine.Step(1.0 / 60.0);
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  s[1]->SetUpdateAsleep(false);
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "b"}));
  log.clear();
  s[1]->SetUpdateAsleep(false);
  s[1]->wakes = s[2];
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
  log.clear();
  s[1]->SetUpdateAsleep(false);
  Sleeper* later = GameObject::Create("d")->AddComponent<Sleeper>();
  later->log = &log;
  s[1]->wakes = s[0];
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "d"}));
  log.clear();
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

namespace {

// Logs its LateUpdate; switches `toggles` on or off from it, as a screen shows or hides another.
struct Switcher : Component {
  std::vector<std::string>* log = nullptr;
  Component* toggles = nullptr;
  bool to = false;
  void LateUpdate() override {
    log->push_back(gameObject()->name());
    if (toggles) toggles->SetEnabled(to);
    toggles = nullptr;
  }
};

}  // namespace

TEST(FrameCalls, SwitchedOnOrOffMidWalkIsCalledAsInItsPlace) {
  Engine engine;
  std::vector<std::string> log;
  std::vector<Switcher*> s;
  for (const char* name : {"a", "b", "c"}) {
    s.push_back(GameObject::Create(name)->AddComponent<Switcher>());
    s.back()->log = &log;
  }
  engine.Step(1.0 / 60.0);
  s[0]->SetEnabled(false);
  s[2]->SetEnabled(false);
  log.clear();
  // b switches c (ahead) on: called this frame; then a (behind): from the next one.
  s[1]->toggles = s[2];
  s[1]->to = true;
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
  s[2]->toggles = s[0];
  s[2]->to = true;
  log.clear();
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
  log.clear();
  // a switches c (ahead) off: skipped this frame.
  s[0]->toggles = s[2];
  s[0]->to = false;
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}
