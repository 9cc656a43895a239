/*
 * Checks when the engine calls a component's lifecycle methods, how coroutines wait and stop, and
 * how references and type lookups follow objects that are destroyed. The components here only log
 * or count, and each test steps a fresh Engine by hand and compares what they noted. Much rests on
 * timing: AddComponent wakes a component at once unless construction is open, Start waits for the
 * first step, and Destroy takes effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

struct Recorder : Component {
  // Not owned. It must outlive the engine, because OnDestroy still writes to it at shutdown.
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update() override { log->push_back("Update"); }
  void OnDisable() override { log->push_back("OnDisable"); }
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

struct Waiter : Component {
  int stage = 0;
  bool real = false;
  // StartCoroutine runs this up to the first wait at once, so stage is 1 straight away and `real`
  // must be set before the start.
  Routine Run() {
    stage = 1;
    if (real)
      co_await WaitForSecondsRealtime{0.75};
    else
      co_await WaitForSeconds{0.75};
    stage = 2;
  }
};

}  // namespace

TEST(Lifecycle, OrderFromCreationToDestruction) {
  std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
  Engine engine;
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
  engine.Step(1 / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
  Ref<GameObject> ref = go;
  Destroy(go);
  EXPECT_TRUE(ref);  // deferred to the end of the frame
  engine.Step(1 / 60.0f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.back(), "OnDestroy");
  // OnDisable comes before OnDestroy, also when the object is destroyed while enabled.
  EXPECT_EQ(log[log.size() - 2], "OnDisable");
}

TEST(Lifecycle, ConstructionDefersAwakeUntilConfigured) {
  std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
  Engine engine;
  engine.BeginConstruction();
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&log);
  EXPECT_TRUE(log.empty());
  // Marks the point between creation and EndConstruction, so the log shows that Awake came after
  // the set-up.
  r->log->push_back("configured");
  engine.EndConstruction();
  EXPECT_EQ(log, (std::vector<std::string>{"configured", "Awake", "OnEnable"}));
}

TEST(Routines, ScaledWaitStopsUnderZeroTimeScaleRealtimeDoesNot) {
  Engine engine;
  auto* scaled = GameObject::Create("s")->AddComponent<Waiter>();
  auto* real = GameObject::Create("r")->AddComponent<Waiter>();
  real->real = true;
  scaled->StartCoroutine(scaled->Run());
  real->StartCoroutine(real->Run());
  EXPECT_EQ(scaled->stage, 1);
  Time::SetTimeScale(0);
  // One real second passes the 0.75 s wait, while scaled time stands still.
  engine.Advance(1.0);
  EXPECT_EQ(scaled->stage, 1);
  EXPECT_EQ(real->stage, 2);
  Time::SetTimeScale(1);
  // The scaled wait has used up nothing so far: 0.74 s falls just short of 0.75 s, and 0.02 s more
  // completes it.
  engine.Advance(0.74);
  EXPECT_EQ(scaled->stage, 1);
  engine.Advance(0.02);
  EXPECT_EQ(scaled->stage, 2);
}

TEST(Routines, DisablingTheOwnerStopsThem) {
  Engine engine;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Run());
  EXPECT_EQ(engine.routineCount(), 1);
  // Deactivating the object drops the routine for good. After reactivation, 2 s would be ample for
  // the 0.75 s wait, yet stage stays at 1.
  w->gameObject()->SetActive(false);
  EXPECT_EQ(engine.routineCount(), 0);
  w->gameObject()->SetActive(true);
  engine.Advance(2.0);
  EXPECT_EQ(w->stage, 1);
}

TEST(Refs, ATransformRefTurnsNullWithItsObject) {
  Engine engine;
  GameObject* go = GameObject::Create("t");
  Ref<Transform> t = go->transform();
  EXPECT_EQ(t.get(), go->transform());
  Destroy(go);
  engine.Step(1 / 60.0);
  EXPECT_FALSE(t);
}

namespace {
struct Marked : Component {
  int mark = 0;
};
struct MarkedMore : Marked {};
struct Other : Component {};

// Passing true includes inactive objects, so the result depends only on which components exist.
std::vector<int> MarksFound() {
  std::vector<int> marks;
  for (Marked* m : FindObjectsOfType<Marked>(true)) marks.push_back(m->mark);
  return marks;
}
}  // namespace

// The lists by type follow components that come and go between looks, in creation order,
// derived types included, through the registry closing its gaps.
TEST(FindObjects, ListsFollowComponentsThatComeAndGo) {
  Engine engine;
  std::vector<GameObject*> objects;
  // Marks are added in order from 1, so objects[i] carries mark i + 1; the indexes below depend on
  // it.
  auto add = [&](int mark, bool derived) {
    GameObject* go = GameObject::Create("m" + std::to_string(mark));
    go->AddComponent<Other>();
    Marked* m =
        derived ? static_cast<Marked*>(go->AddComponent<MarkedMore>()) : go->AddComponent<Marked>();
    m->mark = mark;
    objects.push_back(go);
  };
  // Even marks get the derived type, so 2 and 4 are MarkedMore.
  for (int i = 1; i <= 4; ++i) add(i, i % 2 == 0);
  EXPECT_EQ(MarksFound(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(FindObjectsOfType<MarkedMore>(true).size(), 2u);
  Destroy(objects[1]);
  engine.Step(1 / 60.0f);
  add(5, false);
  EXPECT_EQ(MarksFound(), (std::vector<int>{1, 3, 4, 5}));
  // Mark 2 is gone, so the first derived component left is 4.
  EXPECT_EQ(FindObjectOfType<MarkedMore>(true)->mark, 4);
  // Enough gone for the registry to close its gaps and renumber what is left.
  for (GameObject* go : {objects[0], objects[2], objects[3]}) Destroy(go);
  engine.Step(1 / 60.0f);
  add(6, true);
  EXPECT_EQ(MarksFound(), (std::vector<int>{5, 6}));
  EXPECT_EQ(FindObjectOfType<MarkedMore>(true)->mark, 6);
  // objects[4] carries mark 5, which leaves only 6 active.
  objects[4]->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Marked>().size(), 1u);  // active ones only
}
