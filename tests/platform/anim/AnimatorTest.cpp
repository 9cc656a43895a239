#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace engine;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;
using Log = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes into a log owned elsewhere, which must outlive the component. An integer parameter of 0
// is logged as the bare function name, so "TriggerAttack" and "TriggerAttack:2" tell the two
// attack clips apart.
struct Events : Component {
  Log* log;
  explicit Events(Log* l) : log(l) {}
  void OnAnimationEvent(const std::string& function, int intParameter) override {
    log->push_back(intParameter ? function + ":" + std::to_string(intParameter) : function);
  }
};

// Idle (looping, "Breathe" half way) is the default. Any state goes to Attack on "isAttack";
// Attack picks Attack1 or Attack2 by "attackIndex" and goes back to Idle at its end. Idle
// runs while "isRunning" is set.
std::shared_ptr<AnimatorController> Hero() {
  // Each call builds a separate controller object. The override test depends on this: a second
  // Hero() has the same content but does not count as the same base.
  auto c = std::make_shared<AnimatorController>("Hero");
  c->AddParameter("isAttack", Type::Trigger);
  c->AddParameter("isRunning", Type::Bool);
  // The default of 1 makes Attack play Attack1 in tests that never write the parameter.
  c->AddParameter("attackIndex", Type::Float, 1.0f);
  c->AddClip(AnimationClip("Idle", 1.0f, true).AddEvent(0.5f, "Breathe"));
  // The last event sits exactly on the clip's end, the same instant as the exit from Attack, so it
  // checks that leaving the state does not swallow it.
  c->AddClip(AnimationClip("Attack1", 1.0f)
                 .AddEvent(0.3f, "TriggerAttack")
                 .AddEvent(0.6f, "FinalAttack")
                 .AddEvent(1.0f, "SetControllable"));
  c->AddClip(AnimationClip("Attack2", 0.8f).AddEvent(0.2f, "TriggerAttack", 2));
  c->AddClip(AnimationClip("Run", 0.5f, true).AddEvent(0.0f, "Step"));
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  // No default is named, so the first state added serves as one. The references idle and attack
  // are still used after later AddState calls, so they must stay valid while the layer grows.
  AnimatorState& idle = base.AddState("Idle", "Idle");
  AnimatorState& attack = base.AddState("Attack");
  attack.blendParameter = "attackIndex";
  attack.AddBlendChild("Attack1", 1).AddBlendChild("Attack2", 2);
  // Exit time counts in clip lengths, not seconds: 1.0 means 1.0 s with Attack1 and 0.8 s with
  // Attack2.
  attack.AddTransition("Idle").SetExitTime(1.0f);
  AnimatorState& run = base.AddState("Run", "Run");
  idle.AddTransition("Run").AddCondition(Mode::If, "isRunning");
  run.AddTransition("Idle").AddCondition(Mode::IfNot, "isRunning");
  base.AddAnyStateTransition("Attack").AddCondition(Mode::If, "isAttack");
  return c;
}

// The engine member exists before the constructor body creates the object. Events keeps the
// address of this Rig's log, so a Rig has to stay where it was built.
struct Rig {
  Engine engine;
  Log log;
  GameObject* go;
  Animator* animator;
  explicit Rig(std::shared_ptr<const RuntimeAnimatorController> controller = Hero()) {
    go = GameObject::Create("hero");
    go->AddComponent<Events>(&log);
    animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(std::move(controller));
  }
  AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }
};

}  // namespace

TEST(AnimatorEvents, FireOnceWhenThePlayheadCrossesThem) {
  Rig rig;
  // Stops at 0.49, just short of the event at 0.5. The next step ends at 0.51 and crosses it, and
  // the last stretch ends at 0.91, before the loop comes round again.
  rig.engine.Step(0.49f);
  EXPECT_TRUE(rig.log.empty());
  rig.engine.Step(0.02f);
  EXPECT_EQ(rig.log, (Log{"Breathe"}));
  rig.engine.Advance(0.4);
  EXPECT_EQ(rig.log, (Log{"Breathe"}));
}

TEST(AnimatorEvents, LoopingClipsFireEveryPassEvenInOneLongFrame) {
  for (float frame : {kFrame, 3.0f}) {
    SCOPED_TRACE(frame);
    Rig rig;
    rig.engine.Step(kFrame);
    // Covers the same 3 s as one step or as many short ones. Either way the playhead goes from
    // 0.017 to 3.017 and crosses 0.5, 1.5 and 2.5, hence three events.
    if (frame > 1.0f)
      rig.engine.Step(frame);
    else
      rig.engine.Advance(3.0, frame);
    EXPECT_EQ(rig.log, (Log{"Breathe", "Breathe", "Breathe"}));
    // Normalised time keeps counting whole passes of a looping clip instead of wrapping to 0..1.
    EXPECT_NEAR(rig.Info().normalizedTime, 3.0f + kFrame, 1e-3);
  }
}

TEST(AnimatorEvents, AFrameJumpFiresEveryEventInTimeOrderAcrossTransitions) {
  // Attack1's three events, back to Idle at its end, then Idle's event half way.
  Rig rig;
  rig.engine.Step(kFrame);
  rig.animator->SetTrigger("isAttack");
  // Attack is entered at the start of this step and uses 1.0 s of it. The other 1.0 s is carried
  // over into Idle, which passes its event at 0.5 and ends at normalised time 1.0.
  rig.engine.Step(2.0f);
  EXPECT_EQ(rig.log, (Log{"TriggerAttack", "FinalAttack", "SetControllable", "Breathe"}));
  EXPECT_TRUE(rig.Info().IsName("Idle"));
  EXPECT_NEAR(rig.Info().normalizedTime, 1.0f, 1e-4);
}

TEST(AnimatorEvents, ClipStartEventsFireOnEntering) {
  Rig rig;
  rig.animator->SetBool("isRunning", true);
  // The transition is taken before time is applied, so Run starts at 0 and its event at 0.0 fires
  // on entry. Another 0.5 s brings the playhead to 0.517, past the loop point of the 0.5 s clip,
  // and the event fires again.
  rig.engine.Step(kFrame);
  EXPECT_EQ(rig.log, (Log{"Step"}));
  EXPECT_TRUE(rig.Info().IsName("Run"));
  rig.engine.Advance(0.5);
  EXPECT_EQ(rig.log, (Log{"Step", "Step"}));
}

TEST(AnimatorEvents, GoToEveryComponentOfTheObject) {
  Rig rig;
  Log second;
  // Added after the controller was set, so the receivers cannot be a list fixed at that moment.
  rig.go->AddComponent<Events>(&second);
  rig.engine.Step(0.6f);
  EXPECT_EQ(rig.log, (Log{"Breathe"}));
  EXPECT_EQ(second, (Log{"Breathe"}));
}

namespace {
// Destroys its object at once, or switches it off, on the first event.
struct Wrecker : Component {
  bool destroy;
  explicit Wrecker(bool d) : destroy(d) {}
  // In the destroy case this component goes away while its own handler is running, so no member
  // may be touched after the call.
  void OnAnimationEvent(const std::string&, int) override {
    if (destroy)
      Engine::Current().DestroyImmediate(gameObject());
    else
      gameObject()->SetActive(false);
  }
};
}  // namespace

TEST(AnimatorEvents, AHandlerThatRemovesTheObjectStopsTheRestQuietly) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy);
    Engine engine;
    Log log;
    GameObject* go = GameObject::Create("hero");
    // Wrecker has to come before Events. It then gets the first event, TriggerAttack at 0.3, ahead
    // of the logger, and the empty log shows that neither the remaining components nor the
    // remaining events were served.
    go->AddComponent<Wrecker>(destroy);
    go->AddComponent<Events>(&log);
    Animator* a = go->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(Hero());
    a->SetTrigger("isAttack");
    engine.Step(2.0f);  // with ASan, touching the freed animator fails here
    EXPECT_TRUE(log.empty());
    // One more frame shows that nothing resumes later. In the destroy case go and a dangle by now,
    // so they must not be used here.
    engine.Step(2.0f);
  }
}

TEST(AnimatorTransitions, TriggersAreConsumedByTheTransitionTheyFire) {
  Rig rig;
  rig.animator->SetTrigger("isAttack");
  rig.engine.Step(kFrame);
  EXPECT_TRUE(rig.Info().IsName("Attack"));
  rig.engine.Advance(1.0);  // back to Idle; the trigger was used up
  EXPECT_TRUE(rig.Info().IsName("Idle"));
  rig.engine.Advance(1.0);
  EXPECT_TRUE(rig.Info().IsName("Idle"));

  // An unused trigger waits for a transition that takes it, unless reset.
  rig.animator->SetBool("isRunning", true);
  // Moves to Run first. The trigger is then set and reset with no step in between, so the
  // any-state transition never sees it.
  rig.engine.Step(kFrame);
  rig.animator->SetTrigger("isAttack");
  rig.animator->ResetTrigger("isAttack");
  rig.engine.Step(kFrame);
  EXPECT_TRUE(rig.Info().IsName("Run"));
}

// Puts one condition on the way from A to B, shows that it holds back a rejected value, then
// writes a second value and checks whether B is reached.
TEST(AnimatorTransitions, ConditionsOnEveryParameterKind) {
  struct Case {
    const char* name;
    Type type;
    Mode mode;
    float threshold;
    float from;  // a value the condition rejects
    float setTo;
    bool goes;
  };
  // The comparisons are strict: with threshold 3, Greater takes 4 but not 3. If and IfNot ignore
  // the threshold, so the bool rows leave it at 0.
  const Case cases[] = {
      {"int equals", Type::Int, Mode::Equals, 3, 0, 3, true},
      {"int equals other", Type::Int, Mode::Equals, 3, 0, 2, false},
      {"int not equal", Type::Int, Mode::NotEqual, 3, 3, 2, true},
      {"int greater", Type::Int, Mode::Greater, 3, 0, 4, true},
      {"int greater equal", Type::Int, Mode::Greater, 3, 0, 3, false},
      {"int less", Type::Int, Mode::Less, 3, 3, 2, true},
      {"float greater", Type::Float, Mode::Greater, 0.5f, 0, 0.6f, true},
      {"float less", Type::Float, Mode::Less, 0.5f, 1, 0.6f, false},
      {"bool true", Type::Bool, Mode::If, 0, 0, 1, true},
      {"bool false", Type::Bool, Mode::IfNot, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto controller = std::make_shared<AnimatorController>("test");
    controller->AddParameter("p", c.type);
    AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
    // B is named as a destination before it is added. Destinations are matched by name, so
    // validation has to wait until both states are in.
    layer.AddState("A").AddTransition("B").AddCondition(c.mode, "p", c.threshold);
    layer.AddState("B");
    ASSERT_TRUE(controller->Validate().empty());
    Rig rig(controller);
    // Picks the setter that fits the parameter's type, so one float column can feed all kinds; for
    // a bool, anything but 0 is true.
    auto set = [&](float v) {
      if (c.type == Type::Int) rig.animator->SetInteger("p", static_cast<int>(v));
      if (c.type == Type::Float) rig.animator->SetFloat("p", v);
      if (c.type == Type::Bool) rig.animator->SetBool("p", v != 0);
    };
    // A frame with nothing to take first: that answer must not outlive the change.
    set(c.from);
    rig.engine.Step(kFrame);
    ASSERT_TRUE(rig.Info().IsName("A"));
    set(c.setTo);
    rig.engine.Step(kFrame);
    EXPECT_EQ(rig.Info().IsName("B"), c.goes);
  }
}

TEST(AnimatorTransitions, CrossFadeLetsTheOldStateFinishItsEvents) {
  auto c = std::make_shared<AnimatorController>("fade");
  c->AddParameter("go", Type::Trigger);
  c->AddClip(AnimationClip("a", 1.0f).AddEvent(0.2f, "late"));
  AnimatorControllerLayer& layer = c->AddLayer("Base Layer");
  // The fade starts with A at 0.1 and lasts 0.3, so A would run on to about 0.4 and pass its event
  // at 0.2 after B has become the current state.
  layer.AddState("A", "a").AddTransition("B").AddCondition(Mode::If, "go").SetDuration(0.3f);
  layer.AddState("B");
  Rig rig(c);
  rig.engine.Step(0.1f);
  rig.animator->SetTrigger("go");
  rig.engine.Step(kFrame);
  // B is reported as current from the first frame of the fade, while A is still playing out.
  EXPECT_TRUE(rig.Info().IsName("B"));
  EXPECT_TRUE(rig.animator->IsInTransition(0));
  rig.engine.Advance(0.3);
  EXPECT_EQ(rig.log, (Log{"late"}));
  EXPECT_FALSE(rig.animator->IsInTransition(0));
}

TEST(AnimatorState, CurrentStateNormalisedTimeAndPlay) {
  Rig rig;
  EXPECT_TRUE(rig.Info().IsName("Idle"));  // before the first frame too
  EXPECT_TRUE(rig.Info().IsName("Base Layer.Idle"));
  rig.engine.Advance(0.25);
  EXPECT_NEAR(rig.Info().normalizedTime, 0.25f, 1e-3);
  EXPECT_FLOAT_EQ(rig.Info().length, 1.0f);
  EXPECT_TRUE(rig.Info().loop);

  rig.animator->SetFloat("attackIndex", 2.0f);
  // The start is given in clip lengths: 0.5 of Attack2 is 0.4 s. The new state can be read without
  // a step in between.
  rig.animator->Play("Attack", 0, 0.5f);
  EXPECT_TRUE(rig.Info().IsName("Attack"));
  EXPECT_NEAR(rig.Info().normalizedTime, 0.5f, 1e-4);
  EXPECT_EQ(rig.animator->GetCurrentClip(0)->name, "Attack2");
  EXPECT_FLOAT_EQ(rig.Info().length, 0.8f);

  rig.animator->SetSpeed(2.0f);
  // At double speed 0.1 s moves the clip by 0.2 s, a quarter of its 0.8 s, so 0.5 becomes 0.75.
  rig.engine.Step(0.1f);
  EXPECT_NEAR(rig.Info().normalizedTime, 0.75f, 1e-4);
  Time::SetTimeScale(0);
  rig.engine.Advance(1.0);
  EXPECT_NEAR(rig.Info().normalizedTime, 0.75f, 1e-4);
}

TEST(AnimatorState, BlendPicksTheVariantNearestTheParameter) {
  Rig rig;
  // 1.8 lies 0.2 from Attack2's threshold and 0.8 from Attack1's. One child is chosen outright, so
  // none of Attack1's events appear.
  rig.animator->SetFloat("attackIndex", 1.8f);
  rig.animator->SetTrigger("isAttack");
  rig.engine.Step(0.5f);
  EXPECT_EQ(rig.log, (Log{"TriggerAttack:2"}));
}

TEST(AnimatorState, SwitchingTheObjectOffAndOnStartsOverAndDropsTriggers) {
  Rig rig;
  rig.animator->SetBool("isRunning", true);
  rig.engine.Step(kFrame);
  EXPECT_TRUE(rig.Info().IsName("Run"));
  rig.animator->SetFloat("attackIndex", 2.0f);
  rig.animator->SetTrigger("isAttack");
  // The trigger is still pending here because no frame has run since it was set. Going off and on
  // clears it but keeps the bool and the float.
  rig.go->SetActive(false);
  rig.go->SetActive(true);
  EXPECT_TRUE(rig.Info().IsName("Idle"));
  rig.engine.Step(kFrame);
  EXPECT_TRUE(rig.Info().IsName("Run"));  // the bool held, the trigger did not
  EXPECT_EQ(rig.animator->GetFloat("attackIndex"), 2.0f);
  // Two entries because Run was entered twice, each time from 0.
  EXPECT_EQ(rig.log, (Log{"Step", "Step"}));
}

TEST(AnimatorOverrides, AnOverrideSetPlaysItsClipsAndKeepsTheState) {
  std::shared_ptr<AnimatorController> base = Hero();
  auto knife = std::make_shared<AnimatorOverrideController>("Knife", base);
  // Overrides are keyed by the base controller's clip name, so the blend child that asks for
  // Attack1 gets Stab.
  knife->SetOverride("Attack1", std::make_shared<AnimationClip>(
                                    AnimationClip("Stab", 0.5f).AddEvent(0.1f, "Stab")));
  // Must be built on the same base object as knife; that shared base is what lets the swap below
  // keep the running state.
  auto axe = std::make_shared<AnimatorOverrideController>("Axe", base);
  axe->SetOverride("Attack1", std::make_shared<AnimationClip>(
                                  AnimationClip("Chop", 1.0f).AddEvent(0.7f, "Chop")));

  Rig rig(knife);
  rig.animator->SetTrigger("isAttack");
  rig.engine.Step(0.2f);
  EXPECT_EQ(rig.log, (Log{"Stab"}));
  EXPECT_EQ(rig.animator->GetCurrentClip(0)->name, "Stab");

  // Same base: the attack goes on from where it is, with the axe's clip and events.
  rig.animator->SetRuntimeAnimatorController(axe);
  EXPECT_TRUE(rig.Info().IsName("Attack"));
  rig.engine.Step(0.6f);
  EXPECT_EQ(rig.log, (Log{"Stab", "Chop"}));

  // Another controller altogether starts over.
  rig.animator->SetRuntimeAnimatorController(Hero());
  EXPECT_TRUE(rig.Info().IsName("Idle"));
}

// A frame that only moves the playhead is remembered and repeated; whatever could change that
// answer must end the repetition at once.
TEST(AnimatorState, APlainPlayheadMoveEndsWithWhatItDependedOn) {
  // Has neither events nor transitions, so its frames do nothing but move the playhead. The two
  // clips differ in length to make a change of blend child visible.
  auto quiet = [] {
    auto c = std::make_shared<AnimatorController>("Quiet");
    c->AddParameter("pose", Type::Float, 1.0f);
    c->AddClip(AnimationClip("Sit", 1.0f, true));
    c->AddClip(AnimationClip("Kneel", 2.0f, true));
    AnimatorState& rest = c->AddLayer("Base Layer").AddState("Rest");
    rest.blendParameter = "pose";
    rest.AddBlendChild("Sit", 1).AddBlendChild("Kneel", 2);
    return c;
  };
  std::shared_ptr<AnimatorController> base = quiet();
  auto loud = std::make_shared<AnimatorOverrideController>("Loud", base);
  loud->SetOverride("Sit", std::make_shared<AnimationClip>(
                               AnimationClip("Fidget", 1.0f, true).AddEvent(0.5f, "Fidget")));

  {  // A parameter write picks the other blend child on the next frame.
    Rig rig(base);
    rig.engine.Advance(0.25);
    EXPECT_EQ(rig.animator->GetCurrentClip(0)->name, "Sit");
    rig.animator->SetFloat("pose", 2.0f);
    rig.engine.Advance(0.25);
    EXPECT_FLOAT_EQ(rig.Info().length, 2.0f);
    // The playhead is carried over in seconds: 0.25 s in Sit plus 0.25 s more is 0.5 s, a quarter
    // of Kneel's 2 s.
    EXPECT_NEAR(rig.Info().normalizedTime, 0.25f, 1e-4f);
  }
  {  // Swapping in clips with events makes them fire.
    Rig rig(base);
    rig.engine.Advance(0.25);
    rig.animator->SetRuntimeAnimatorController(loud);
    // Runs from 0.25 to 0.75 and so crosses the event at 0.5, which the base's own Sit clip does
    // not have.
    rig.engine.Advance(0.5);
    EXPECT_EQ(rig.log, (Log{"Fidget"}));
  }
  {  // Play restarts the state where asked, and it runs on from there.
    Rig rig(base);
    rig.engine.Advance(0.25);
    rig.animator->Play("Rest", 0, 0.75f);
    rig.engine.Advance(0.1);
    EXPECT_NEAR(rig.Info().normalizedTime, 0.85f, 1e-4f);
  }
  {  // Off and on again starts over.
    Rig rig(base);
    rig.engine.Advance(0.5);
    rig.go->SetActive(false);
    rig.go->SetActive(true);
    rig.engine.Advance(0.1);
    // Would read 0.6 if the old playhead had survived.
    EXPECT_NEAR(rig.Info().normalizedTime, 0.1f, 1e-4f);
  }
}

namespace {

// "Sit" loops without events until "stand" is set; "Stand" says "Up" as it starts.
std::shared_ptr<AnimatorController> Sitter() {
  auto c = std::make_shared<AnimatorController>("Sitter");
  c->AddParameter("stand", Type::Trigger);
  c->AddClip(AnimationClip("Sit", 2.0f, true));
  c->AddClip(AnimationClip("Stand", 1.0f).AddEvent(0.0f, "Up"));
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Sit", "Sit").AddTransition("Stand").AddCondition(Mode::If, "stand");
  base.AddState("Stand", "Stand");
  return c;
}

// Wakes another animator from an animation event, as a hit wakes the one it lands on.
struct Waker : Component {
  Animator* other = nullptr;
  void OnAnimationEvent(const std::string& function, int) override {
    if (function == "Up" && other) other->SetTrigger("stand");
  }
};

}  // namespace

TEST(AnimatorSleep, AnIdleLoopSleepsReadsItsTimeAndWakesWhereItWas) {
  Rig rig(Sitter());
  for (int i = 0; i < 90; ++i) rig.engine.Step(kFrame);
  EXPECT_TRUE(rig.animator->asleep());
  // 1.5 s into a 2 s clip, as if it had been advanced every frame.
  EXPECT_NEAR(rig.Info().normalizedTime, 0.75f, 1e-4f);
  EXPECT_TRUE(rig.Info().IsName("Sit"));
  rig.animator->SetTrigger("stand");
  EXPECT_FALSE(rig.animator->asleep());
  rig.engine.Step(kFrame);
  EXPECT_TRUE(rig.Info().IsName("Stand"));
  EXPECT_EQ(rig.log, (Log{"Up"}));
}

TEST(AnimatorSleep, OneWokenDuringTheWalkPlaysInItsPlace) {
  // a, b, c switched on in that order; all sit and sleep. Then a stands: its "Up" wakes c,
  // which comes after it and stands in the same frame; c's "Up" wakes b, which the walk has
  // passed, so b stands a frame later, as it would have had nobody slept.
  Engine engine;
  Log log;
  auto make = [&](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Events>(&log);
    auto* waker = go->AddComponent<Waker>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Sitter());
    return std::pair{animator, waker};
  };
  auto [a, aWaker] = make("a");
  auto [b, bWaker] = make("b");
  auto [c, cWaker] = make("c");
  aWaker->other = c;
  cWaker->other = b;
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  ASSERT_TRUE(a->asleep() && b->asleep() && c->asleep());
  a->SetTrigger("stand");
  engine.Step(kFrame);
  EXPECT_EQ(log, (Log{"Up", "Up"}));
  EXPECT_TRUE(c->GetCurrentAnimatorStateInfo(0).IsName("Stand"));
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
  engine.Step(kFrame);
  EXPECT_EQ(log, (Log{"Up", "Up", "Up"}));
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Stand"));
}
