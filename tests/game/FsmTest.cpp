/*
 * Checks the state machine by letting probe actions write the phases they run into one shared log,
 * whose order is then compared with the expected one. The fixture supplies a fresh machine with
 * states 1 and 2, and the tests attach the probes they need. Misuse shows up as captured warnings,
 * which are mostly matched by exact text. The last two tests cover the machine that maps the
 * game's own states onto such states.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FSM.h"
#include "core/FSMAction.h"
#include "core/FSMState.h"
#include "core/GameFSM.h"
#include "platform/core/Log.h"

namespace {

// Records every phase it runs as "<tag>.<phase>" and can run a hook in any phase.
struct Probe : FSMAction {
  Probe(FSMState* owner, std::string tag, std::vector<std::string>* log)
      : FSMAction(owner), tag(std::move(tag)), log(log) {}
  void OnEnter() override { Run("enter", onEnter); }
  void OnUpdate() override { Run("update", onUpdate); }
  void OnLateUpdate() override { Run("late", nullptr); }
  void OnFixedUpdate() override { Run("fixed", nullptr); }
  void OnExit() override { Run("exit", nullptr); }
  // Logs before running the hook, so when a hook changes state, the phases it sets off appear
  // after the one that caused them.
  void Run(const char* phase, const std::function<void()>& hook) {
    log->push_back(tag + "." + phase);
    if (hook) hook();
  }
  std::string tag;
  std::vector<std::string>* log;
  std::function<void()> onEnter, onUpdate;
};

using Log = std::vector<std::string>;

// Taking the captured entries also removes them, so a second call in the same test returns only
// what was logged since the first.
std::vector<std::string> Warnings() {
  std::vector<std::string> out;
  for (auto& e : engine::Debug::TakeCaptured())
    if (e.level != engine::LogLevel::Log) out.push_back(e.text);
  return out;
}

class FsmTest : public ::testing::Test {
 protected:
  // Clears entries captured by earlier tests, which would otherwise be counted among this test's
  // warnings.
  void SetUp() override {
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    a = fsm.AddState(1);
    b = fsm.AddState(2);
  }
  FSM fsm{"Test FSM"};
  FSMState* a = nullptr;
  FSMState* b = nullptr;
  Log log;
};

}  // namespace

TEST_F(FsmTest, NeverStartedMachineIgnoresPerFrameCalls) {
  Probe p(a, "a", &log);
  a->AddAction(&p);
  fsm.Update();
  fsm.LateUpdate();
  fsm.FixedUpdate();
  EXPECT_TRUE(log.empty());
  // -1 stands for "no current state", so it can't be used as a state id.
  EXPECT_EQ(fsm.GetCurrentState(), -1);
  fsm.SendEvent(7);  // no state to look the event up in: a warning, no change
  EXPECT_EQ(fsm.currentState, nullptr);
  EXPECT_EQ(Warnings().size(), 1u);
}

// Within a phase the actions run in the order they were added, and a change finishes every exit of
// the old state before the first enter of the new one.
TEST_F(FsmTest, PhasesRunInActionOrderAndChangeRunsExitThenEnter) {
  Probe a1(a, "a1", &log), a2(a, "a2", &log), b1(b, "b1", &log);
  a->AddAction(&a1);
  a->AddAction(&a2);
  b->AddAction(&b1);
  fsm.Start(1);
  fsm.Update();
  fsm.LateUpdate();
  fsm.FixedUpdate();
  fsm.ChangeToState(b);
  EXPECT_EQ(log, (Log{"a1.enter", "a2.enter", "a1.update", "a2.update", "a1.late", "a2.late",
                      "a1.fixed", "a2.fixed", "a1.exit", "a2.exit", "b1.enter"}));
  EXPECT_EQ(fsm.GetCurrentState(), 2);
}

// A change to the state already current isn't skipped: it restarts the state.
TEST_F(FsmTest, ChangeToCurrentStateRunsItsExitThenItsEnter) {
  Probe a1(a, "a1", &log);
  a->AddAction(&a1);
  fsm.Start(1);
  log.clear();
  fsm.ChangeToState(a);
  EXPECT_EQ(log, (Log{"a1.exit", "a1.enter"}));
}

TEST_F(FsmTest, EnterThatChangesStateSkipsTheRestAndNestsTheNewEnter) {
  Probe a1(a, "a1", &log), a2(a, "a2", &log), b1(b, "b1", &log);
  a->AddAction(&a1);
  a->AddAction(&a2);
  b->AddAction(&b1);
  // The change happens inside Start, while a's enter loop is still at a1. The whole move to b
  // completes within that hook; back in the loop, a is no longer current and a2 is passed over.
  a1.onEnter = [&] { fsm.ChangeToState(b); };
  fsm.Start(1);
  // a2 never enters, but leaving a walks a's whole list, so it still gets its exit.
  EXPECT_EQ(log, (Log{"a1.enter", "a1.exit", "a2.exit", "b1.enter"}));
  EXPECT_EQ(fsm.currentState, b);
}

TEST_F(FsmTest, UpdateThatChangesStateStopsTheOldStatesUpdates) {
  Probe a1(a, "a1", &log), a2(a, "a2", &log), b1(b, "b1", &log);
  a->AddAction(&a1);
  a->AddAction(&a2);
  b->AddAction(&b1);
  fsm.Start(1);
  a1.onUpdate = [&] { fsm.ChangeToState(b); };
  log.clear();
  fsm.Update();
  // The new state gets its enter but no update in the same call; b1.update comes only with the
  // next Update.
  EXPECT_EQ(log, (Log{"a1.update", "a1.exit", "a2.exit", "b1.enter"}));
  log.clear();
  fsm.Update();
  EXPECT_EQ(log, (Log{"b1.update"}));
}

// A phase has to follow the live length of the action list, since the list can grow under it. The
// late action joins a state already entered, so its first logged phase is an update, with no enter
// before it.
TEST_F(FsmTest, ActionAddedDuringAPhaseIsReachedByThatPhase) {
  Probe a1(a, "a1", &log), late(a, "late", &log);
  a->AddAction(&a1);
  fsm.Start(1);
  a1.onUpdate = [&] { a->AddAction(&late); };
  log.clear();
  fsm.Update();
  EXPECT_EQ(log, (Log{"a1.update", "late.update"}));
}

TEST_F(FsmTest, EventsFollowTransitionsAndMissingOnesWarn) {
  a->AddTransition(10, b);
  a->AddTransition(10, a);  // the first one stays
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"state 1 already contains transition for 10"}));
  EXPECT_EQ(a->GetTransition(10), b);
  EXPECT_EQ(a->GetTransition(11), nullptr);

  fsm.Start(1);
  fsm.SendEvent(11);
  EXPECT_EQ(fsm.GetCurrentState(), 1);
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            "The current state 1 of FSM Test FSM has no transition for event 11"}));
  // An event can also be sent through a state; here it moves the machine from 1 to 2 just as
  // fsm.SendEvent would.
  a->SendEvent(10);
  EXPECT_EQ(fsm.GetCurrentState(), 2);
}

TEST_F(FsmTest, MisuseWarnsWithTheExactTextsAndChangesNothing) {
  EXPECT_EQ(fsm.AddState(1), nullptr);
  // No state has id 9, so the machine stays unstarted.
  fsm.Start(9);
  EXPECT_EQ(fsm.currentState, nullptr);

  Probe mine(a, "mine", &log), foreign(b, "foreign", &log);
  a->AddAction(&mine);
  // A repeated action is dropped with a warning, whereas one owned by another state is warned
  // about but still joins the list, as the two entries below show.
  a->AddAction(&mine);
  a->AddAction(&foreign);  // added anyway
  EXPECT_EQ(a->GetActions(), (std::vector<FSMAction*>{&mine, &foreign}));
  // The texts include the probe's qualified type name, so renaming Probe or moving it out of the
  // unnamed namespace changes what is expected here.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            "The FSM already contains: 1",
                            "The FSM doesn't contain: 9",
                            "This state already contains (anonymous namespace)::Probe",
                            "This state doesn't own (anonymous namespace)::Probe",
                        }));
}

TEST_F(FsmTest, RemoveActionRunsOnExitOnlyForTheCurrentStatesActions) {
  Probe a1(a, "a1", &log), b1(b, "b1", &log);
  a->AddAction(&a1);
  b->AddAction(&b1);
  fsm.Start(1);
  log.clear();
  EXPECT_TRUE(b->RemoveAction(&b1));  // b is not current: no exit
  EXPECT_TRUE(a->RemoveAction(&a1));
  EXPECT_EQ(log, (Log{"a1.exit"}));
  // The action has already gone from the list, so a second removal reports false.
  EXPECT_FALSE(a->RemoveAction(&a1));
  EXPECT_TRUE(a->GetActions().empty());
}

TEST(GameFsm, StatesMatchTheGameStatesAndChangeStateRecordsTheRequest) {
  engine::Debug::ClearCaptured();
  GameFSM fsm;
  EXPECT_EQ(fsm.Name(), "Game FSM");
  EXPECT_EQ(fsm.currentState, nullptr);
  struct Case {
    GameState state;
    FSMState* expected;
  } cases[] = {{GameState::WAIT, fsm.WaitGameState()},
               {GameState::LOBBY, fsm.LobbyGameState()},
               {GameState::IN_GAME, fsm.InGameState()},
               {GameState::END_GAME, fsm.EndGameState()}};
  // The numeric value of each GameState doubles as the id of its state in the machine.
  for (auto& c : cases) {
    fsm.ChangeState(c.state);
    EXPECT_EQ(fsm.CurrentGameState(), c.state);
    EXPECT_EQ(fsm.currentState, c.expected);
    EXPECT_EQ(fsm.GetCurrentState(), static_cast<int>(c.state));
  }
  // 7 matches no state: the request is refused with a warning and both the recorded game state and
  // the current state keep the loop's last value, END_GAME.
  fsm.ChangeState(static_cast<GameState>(7));
  EXPECT_EQ(fsm.CurrentGameState(), GameState::END_GAME);
  EXPECT_EQ(fsm.currentState, fsm.EndGameState());
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"7 has not been set up."}));
}

TEST(GameFsm, OwnedActionsJoinTheirStateAndRun) {
  // Declared before the machine and so destroyed after it, because the probe the machine owns
  // keeps a pointer to this log.
  Log log;
  GameFSM fsm;
  auto* lobby = fsm.AddOwnedAction(std::make_unique<Probe>(fsm.LobbyGameState(), "lobby", &log));
  EXPECT_EQ(fsm.LobbyGameState()->GetActions(), (std::vector<FSMAction*>{lobby}));
  fsm.ChangeState(GameState::WAIT);
  fsm.ChangeState(GameState::LOBBY);
  fsm.ChangeState(GameState::IN_GAME);
  EXPECT_EQ(log, (Log{"lobby.enter", "lobby.exit"}));
}
