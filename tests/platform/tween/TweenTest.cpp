/*
 * Checks the tween system by running an Engine through simulated time and looking at the values
 * that the tweens write. A test builds a tween through Tweens, sets it up by chained calls on the
 * returned Tween handle, then moves time with Advance (many frames) or Step (one frame of a given
 * length). The handle does not keep a tween alive: a tween ends by completing, by Kill or when its
 * target is destroyed, after which the handle reports inactive. Each test, and each case that
 * needs a clean start, makes its own Engine before any objects or tweens.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

// The frame length for Step. Advance uses frames of this length too: PauseHoldsAndPlayResumes
// counts 15 updates in 0.25 seconds, and 0.25 * 60 = 15.
constexpr float kFrame = 1.0f / 60.0f;

// A component to use as a tween's target, with its data inside the object. A callback that ran
// after the object was destroyed would touch freed memory here.
struct Holder : Component {
  float value = 0.0f;
  int count = 0;
};

void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(TweenValues, EveryPropertyKindEndsOnItsEndValue) {
  // make starts one tween on a fresh child object, and read fetches the property to compare with
  // expected once the tween has ended.
  struct Case {
    const char* name;
    std::function<Tween(Transform*)> make;
    std::function<glm::vec3(Transform*)> read;
    glm::vec3 expected;
  };
  // Positions are read in world space, and the child starts at local zero under its parent, so at
  // {0, 10, 0}. An axis that a tween does not drive must keep that start: MoveX to 4 ends at {4,
  // 10, 0}, not {4, 0, 0}.
  const std::vector<Case> cases = {
      {"Move",
       [](Transform* t) {
         return Tweens::Move(t, {1, 2, 3}, 0.5f);
       },
       [](Transform* t) { return t->position(); },
       {1, 2, 3}},
      {"MoveX",
       [](Transform* t) { return Tweens::MoveX(t, 4, 0.5f); },
       [](Transform* t) { return t->position(); },
       {4, 10, 0}},
      {"MoveY",
       [](Transform* t) { return Tweens::MoveY(t, 4, 0.5f); },
       [](Transform* t) { return t->position(); },
       {0, 4, 0}},
      {"MoveZ",
       [](Transform* t) { return Tweens::MoveZ(t, 4, 0.5f); },
       [](Transform* t) { return t->position(); },
       {0, 10, 4}},
      // The parent sits at y 10: local and world differ.
      {"LocalMove",
       [](Transform* t) {
         return Tweens::LocalMove(t, {1, 1, 1}, 0.5f);
       },
       [](Transform* t) { return t->position(); },
       {1, 11, 1}},
      {"LocalMoveY",
       [](Transform* t) { return Tweens::LocalMoveY(t, 2, 0.5f); },
       [](Transform* t) { return t->position(); },
       {0, 12, 0}},
      {"Scale",
       [](Transform* t) { return Tweens::Scale(t, glm::vec3(2, 3, 4), 0.5f); },
       [](Transform* t) { return t->localScale(); },
       {2, 3, 4}},
      {"Scale uniform",
       [](Transform* t) { return Tweens::Scale(t, 0.0f, 0.5f); },
       [](Transform* t) { return t->localScale(); },
       {0, 0, 0}},
      {"LocalRotate",
       [](Transform* t) {
         return Tweens::LocalRotate(t, {0, 90, 0}, 0.5f);
       },
       [](Transform* t) { return t->localEulerAngles(); },
       {0, 90, 0}},
      {"Rotate",
       [](Transform* t) {
         return Tweens::Rotate(t, {0, 0, 45}, 0.5f);
       },
       [](Transform* t) { return t->eulerAngles(); },
       {0, 0, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so no object or tween of the case before is left over.
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 10, 0});
    GameObject* go = GameObject::Create("go", parent->transform());
    go->transform()->SetLocalPosition({0, 0, 0});
    Tween tw = c.make(go->transform());
    // Half of the 0.5 second length: the tween must still be running here and end on the second
    // half, not earlier.
    engine.Advance(0.25);
    EXPECT_TRUE(tw.IsPlaying());
    engine.Advance(0.25);
    ExpectVec(c.read(go->transform()), c.expected);
    EXPECT_FALSE(tw.IsActive());  // auto-killed on completion
  }
}

TEST(TweenValues, GenericValueTweensForEveryType) {
  Engine engine;
  float f = 0;
  int i = 0;
  glm::vec2 v2(0);
  glm::vec3 v3(0);
  glm::vec4 colour(1, 1, 1, 0);
  // The returned handles are dropped and the engine still plays the tweens. The lambdas hold the
  // locals by reference, so these must outlive the frames advanced below.
  Tweens::To([&] { return f; }, [&](float v) { f = v; }, 2.5f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return i; }, [&](int v) { i = v; }, 10, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2, -2), 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(1, 2, 3), 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1, 0, 0, 1), 1.0f)
      .SetEase(Ease::Linear);
  engine.Advance(0.5);
  // With linear easing, half of the second gives half of the way: 2.5 * 0.5 = 1.25, 10 * 0.5 = 5,
  // and alpha goes from 0 to 0.5.
  EXPECT_NEAR(f, 1.25f, 1e-4);
  EXPECT_EQ(i, 5);
  EXPECT_NEAR(v2.x, 1.0f, 1e-4);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4);
  engine.Advance(0.5);
  // Compared exactly, not nearly: the last frame has to write the end value itself, without the
  // rounding of an interpolation.
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(i, 10);
  EXPECT_EQ(v2, glm::vec2(2, -2));
  EXPECT_EQ(v3, glm::vec3(1, 2, 3));
  EXPECT_EQ(colour, glm::vec4(1, 0, 0, 1));
}

TEST(TweenValues, StartValueIsReadWhenTheTweenStartsAndRelativeAddsToIt) {
  Engine engine;
  GameObject* go = GameObject::Create("go");
  // The object is still at 0 when the tween is made. Reading the start here would end at 0 + 2 =
  // 2; reading it on the first frame gives 3 + 2 = 5.
  Tweens::MoveX(go->transform(), 2.0f, 0.5f).SetRelative();
  go->transform()->SetPosition({3, 0, 0});  // before the first frame: this is the start
  engine.Advance(0.5);
  EXPECT_NEAR(go->transform()->position().x, 5.0f, 1e-4);
}

TEST(TweenValues, FastRotationTakesTheShortWayRound) {
  Engine engine;
  GameObject* go = GameObject::Create("go");
  go->transform()->SetLocalEulerAngles({0, 0, 350});
  // Linear easing puts the half time 10 degrees into the turn, at 350 + 10 = 360, the same angle
  // as 0. The long way round would be at 180 then.
  Tweens::LocalRotate(go->transform(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  engine.Advance(0.5);
  // Half way through a 20 degree turn, not a 340 degree one.
  float z = go->transform()->localEulerAngles().z;
  EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 0.0f, 0.05f) << z;
}

TEST(TweenValues, PunchScaleSwingsAndSettlesOnTheStartScale) {
  Engine engine;
  GameObject* go = GameObject::Create("go");
  go->transform()->SetLocalScale(glm::vec3(2));
  // The punch is added to the scale of 2 and dies away: early on x must have swung above 2.1, and
  // after the full second the scale is back at 2, not at 3.
  Tweens::PunchScale(go->transform(), glm::vec3(1), 1.0f, 4);
  engine.Advance(0.1);
  EXPECT_GT(go->transform()->localScale().x, 2.1f);
  engine.Advance(0.9);
  ExpectVec(go->transform()->localScale(), glm::vec3(2));
}

TEST(Eases, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so the curves have to stay contiguous from Linear to InOutFlash; one
  // placed outside that range would go unchecked.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4);
  }
}

TEST(Eases, KnownPointsAndOvershoot) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Values that can be worked out by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad at
  // 0.25 is 2 * 0.25 * 0.25 = 0.125, InExpo at 0.5 is 2^-5 = 0.03125, and OutSine at a third is
  // sin(30°) = 0.5. OutBounce first touches 1 at 1 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutSine, 1.0f / 3.0f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},  {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InOutCirc, 0.5f, 0.5f},   {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4);
  }
  // Finds the highest value by sampling the curve every 0.005, which is fine enough for the 0.01
  // tolerance below.
  auto peak = [](Ease e) {
    float p = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.005f) p = std::max(p, EaseValue(e, t));
    return p;
  };
  EXPECT_NEAR(peak(Ease::OutBack), 1.1f, 0.01f);  // the usual 10% overshoot of 1.70158
  EXPECT_GT(peak(Ease::OutElastic), 1.2f);
  // InBack pulls back before it moves forward, so early values are negative: about -0.08 at 0.3.
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
}

// The curves worked out inline must give exactly what the full table gives.
TEST(Eases, InlineCurvesMatchTheFullTableBitForBit) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad})
    for (int i = 0; i <= 1000; ++i) {
      const float t = static_cast<float>(i) / 1000.0f;
      SCOPED_TRACE(testing::Message() << static_cast<int>(e) << " at " << t);
      // EaseValue takes no overshoot, so the table is given the default one. The comparison is
      // exact, and 1001 points per curve include both ends.
      EXPECT_EQ(EaseValue(e, t), EaseCurve(e, t, kDefaultOvershoot, 0.0f));
    }
}

TEST(TweenLoops, RestartYoyoAndIncremental) {
  // Each tween runs from 0 to 1 in one second, so at 1.25 it is a quarter into loop two: Restart
  // is at 0.25, Yoyo is on its way back at 1 - 0.25 = 0.75, and Incremental adds the finished
  // loop, 1 + 0.25. After three loops Yoyo has gone up, down and up, so it ends at 1, while
  // Incremental reaches 3.
  struct Case {
    LoopType type;
    float at1_25;  // 0.25 into the second loop
    float end;     // after three loops
  };
  const Case cases[] = {
      {LoopType::Restart, 0.25f, 1.0f},
      {LoopType::Yoyo, 0.75f, 1.0f},
      {LoopType::Incremental, 1.25f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Engine engine;
    float x = 0;
    int steps = 0;
    int completes = 0;
    Tween tw = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                   .SetEase(Ease::Linear)
                   .SetLoops(3, c.type)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete([&] { ++completes; });
    engine.Advance(1.25);
    EXPECT_NEAR(x, c.at1_25, 1e-3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(tw.CompletedLoops(), 1);
    // Brings the total to 3 seconds, the end of the last loop: OnStepComplete has then run for
    // each loop, the last included, but OnComplete just once.
    engine.Advance(1.75);
    EXPECT_NEAR(x, c.end, 1e-3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
  }
}

TEST(TweenLoops, EndlessYoyoRunsUntilKilledAndAFrameJumpCountsEveryLoop) {
  Engine engine;
  float x = 0;
  int steps = 0;
  Tween tw = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; });
  engine.Step(kFrame);
  // The time is now 1/60 + 2.25, about 2.27 seconds. Loops end at 0.5, 1, 1.5 and 2, and the next
  // at 2.5, so a long frame must report four ends, not one.
  engine.Step(2.25f);  // four more loop ends in a single frame
  EXPECT_EQ(steps, 4);
  EXPECT_TRUE(tw.IsPlaying());
  engine.Advance(100.0);
  EXPECT_TRUE(tw.IsPlaying());
  tw.Kill();
  EXPECT_FALSE(tw.IsActive());
}

TEST(TweenTiming, DelayHoldsTheStartUntilItHasPassed) {
  Engine engine;
  float x = 0;
  bool started = false;
  Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetDelay(0.75f).OnStart([&] {
    started = true;
  });
  // Stops just short of the 0.75 second delay; the 0.02 that follows goes past it, so the start
  // callback and the first change of x both fall in that short span.
  engine.Advance(0.74);
  EXPECT_FALSE(started);
  EXPECT_EQ(x, 0.0f);
  engine.Advance(0.02);
  EXPECT_TRUE(started);
  EXPECT_GT(x, 0.0f);
}

TEST(TweenTiming, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  Engine engine;
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
  // SetUpdate(true) puts this tween on unscaled time; the other one follows the time scale and
  // stands still at 0.
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
  Time::SetTimeScale(0);
  engine.Advance(1.0);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  Time::SetTimeScale(1);
  // The scaled tween used up none of its length during the stop, so it needs its whole 0.5 seconds
  // now.
  engine.Advance(0.5);
  EXPECT_EQ(scaled, 1.0f);
}

namespace {
// Makes a tween and a routine of the same length in its first Update.
struct Starter : Component {
  float value = 0;
  bool routineDone = false;
  bool started = false;
  Routine Wait() {
    co_await WaitForSeconds{0.5};
    routineDone = true;
  }
  void Update() override {
    if (started) return;
    started = true;
    Tweens::To(
        this, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f);
    StartCoroutine(Wait());
  }
};
}  // namespace

TEST(TweenTiming, ATweenMadeDuringAFrameEndsWithARoutineOfTheSameLength) {
  Engine engine;
  auto* s = GameObject::Create("s")->AddComponent<Starter>();
  engine.Step(kFrame);
  for (int i = 0; i < 29; ++i) engine.Step(kFrame);
  EXPECT_FALSE(s->routineDone);
  EXPECT_LT(s->value, 1.0f);
  // The frame that made them does not count towards their length. The 29 frames since then come to
  // 29/60, about 0.483 seconds, and this thirtieth reaches 0.5, so both must end in this very
  // frame.
  engine.Step(kFrame);
  EXPECT_TRUE(s->routineDone);
  EXPECT_EQ(s->value, 1.0f);
}

TEST(TweenControl, KillCompleteAndStaleHandles) {
  Engine engine;
  float x = 0;
  std::vector<std::string> log;
  // Each call starts a new tween on the same x and log, so the log has to be cleared between the
  // parts of this test.
  auto make = [&] {
    return Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
  };
  Tween a = make();
  engine.Advance(0.5);
  a.Kill();
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
  EXPECT_NEAR(x, 0.5f, 1e-3);  // stays where it was
  EXPECT_FALSE(a.IsActive());
  a.Play().Restart().Complete();  // a stale handle does nothing
  engine.Advance(1.0);
  EXPECT_NEAR(x, 0.5f, 1e-3);

  log.clear();
  Tween b = make();
  engine.Advance(0.25);
  // True completes the tween before killing it: x jumps to its end value and OnComplete runs ahead
  // of OnKill, where a plain Kill runs OnKill alone.
  b.Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_EQ(x, 1.0f);

  log.clear();
  x = 0;
  // Without auto-kill a completed tween stays active, so the handle can still rewind and restart
  // it.
  Tween c = make().SetAutoKill(false);
  c.Complete();
  EXPECT_EQ(x, 1.0f);
  EXPECT_TRUE(c.IsActive());
  EXPECT_TRUE(c.IsComplete());
  EXPECT_FALSE(c.IsPlaying());
  c.Rewind();
  EXPECT_EQ(x, 0.0f);
  EXPECT_FALSE(c.IsPlaying());
  engine.Advance(0.5);
  EXPECT_EQ(x, 0.0f);  // rewound tweens wait paused
  c.Restart();
  engine.Advance(1.0);
  EXPECT_EQ(x, 1.0f);
  // One completion came from Complete() and one from the run after Restart(). There is no "kill",
  // as the tween is still kept at this point.
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "complete"}));
}

TEST(TweenControl, PauseHoldsAndPlayResumes) {
  Engine engine;
  float x = 0;
  int updates = 0;
  Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                .SetEase(Ease::Linear)
                .OnUpdate([&] { ++updates; });
  engine.Advance(0.25);
  t.Pause();
  engine.Advance(1.0);
  EXPECT_NEAR(x, 0.25f, 1e-3);
  EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-3);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(updates, 15);  // one per frame played
  t.Play();
  engine.Advance(0.75);
  EXPECT_EQ(x, 1.0f);
  // The 60 frames pass in the pause add nothing: 15 updates before it and 0.75 * 60 = 45 after it
  // make 60.
  EXPECT_EQ(updates, 60);
}

TEST(TweenControl, KillByTargetAndId) {
  Engine engine;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tween moveA = Tweens::MoveX(a->transform(), 5, 1);
  Tween scaleA = Tweens::Scale(a->transform(), 2.0f, 1);
  Tween moveB = Tweens::MoveX(b->transform(), 5, 1).SetId("b-move");
  EXPECT_TRUE(Tweens::IsTweening(a->transform()));
  // Returns how many tweens it ended: the move and the scale of a, while the tween on b goes on.
  EXPECT_EQ(Tweens::Kill(a->transform()), 2);
  EXPECT_FALSE(moveA.IsActive());
  EXPECT_FALSE(scaleA.IsActive());
  EXPECT_TRUE(moveB.IsActive());
  Tween again = Tweens::MoveX(a->transform(), 5, 1);
  EXPECT_EQ(Tweens::Kill(a), 1);  // its game object counts as the target too
  EXPECT_EQ(Tweens::KillById("b-move"), 1);
  EXPECT_FALSE(moveB.IsActive());
}

TEST(TweenControl, CallbacksMayKillOrRewindTheirOwnTween) {
  Engine engine;
  float x = 0;
  // Declared before the tween is made, so that the callback can capture it by reference and kill
  // the tween through it. By the time a loop ends the assignment has long been done.
  Tween self;
  self = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
             .SetLoops(-1)
             .OnStepComplete([&] { self.Kill(); });
  engine.Advance(3.0);
  EXPECT_FALSE(self.IsActive());

  Tween rewound;
  int completes = 0;
  // x is 1 here, where the first tween was killed at the end of its first loop, so this one runs
  // from 1 to 5 and Rewind has to bring back 1. The rewound tween then waits paused, so the rest
  // of the second gives no further completion.
  rewound = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 5.0f, 0.5f).OnComplete([&] {
    ++completes;
    rewound.Rewind();
  });
  engine.Advance(1.0);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(rewound.IsActive());  // rewound in its callback: not auto-killed
  EXPECT_EQ(x, 1.0f);               // back to the start it had
}

TEST(TweenControl, ChangeValuesReplaysAKeptTween) {
  // A counter label: one tween kept alive, restarted from its shown value on every change.
  Engine engine;
  int shown = 0;
  Tween counter = Tweens::To([&] { return shown; }, [&](int v) { shown = v; }, 0, 0.3f)
                      .SetAutoKill(false)
                      .Pause();
  // The tween was paused before its first frame, so new values alone do not set it going: Play is
  // needed here.
  counter.ChangeValues(shown, 100).Play();
  engine.Advance(0.3);
  EXPECT_EQ(shown, 100);
  EXPECT_TRUE(counter.IsComplete());
  // No Play this time: the tween had completed and was not paused by hand, so ChangeValues alone
  // runs it again, now from 100 to 40.
  counter.ChangeValues(shown, 40);
  engine.Advance(0.15);
  EXPECT_GT(shown, 40);
  EXPECT_LT(shown, 100);
  engine.Advance(0.15);
  EXPECT_EQ(shown, 40);
}

TEST(TweenLife, ADestroyedTargetEndsItsTweensQuietly) {
  Engine engine;
  GameObject* go = GameObject::Create("go");
  auto* holder = go->AddComponent<Holder>();
  bool called = false;
  // Passing holder as the target ties the tween to the object's life. All four lambdas, OnKill
  // included, use holder, so none of them may run after the object is freed.
  Tween value = Tweens::To(
                    holder, [holder] { return holder->value; },
                    [holder](float v) { holder->value = v; }, 1.0f, 1.0f)
                    .OnComplete([holder, &called] {
                      holder->count++;
                      called = true;
                    })
                    .OnKill([holder] { holder->count++; });
  Tween move = Tweens::Move(go->transform(), {5, 5, 5}, 1.0f).OnComplete([&] { called = true; });
  // A paused tween plays no frames, yet it has to be ended with its target as well.
  Tween paused = Tweens::Scale(go->transform(), 2.0f, 1.0f).SetAutoKill(false).Pause();
  engine.Advance(0.5);
  Destroy(go);
  engine.Step(kFrame);
  engine.Advance(1.0);  // with ASan, any call into the freed object fails here
  EXPECT_FALSE(called);
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(paused.IsActive());
  EXPECT_EQ(engine.System<TweenManager>().tweenerCount(), 0);
}

TEST(TweenCapacity, GrowsPastTheSetCapacityWithAWarning) {
  Engine engine;
  // Room for two tweeners and one sequence. The third tweener and the second sequence each go past
  // their limit, which gives the two warnings counted below, and all of them must still be
  // created.
  Tweens::SetCapacity(2, 1);
  Debug::ClearCaptured();
  float x = 0;
  for (int i = 0; i < 3; ++i) Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
  Tweens::NewSequence();
  Tweens::NewSequence();
  auto& m = engine.System<TweenManager>();
  EXPECT_EQ(m.tweenerCount(), 3);
  EXPECT_GE(m.tweenerCapacity(), 3);
  EXPECT_GE(m.sequenceCapacity(), 2);
  int warnings = 0;
  for (const LogEntry& e : Debug::TakeCaptured())
    if (e.level == LogLevel::Warning && e.text.find("capacity") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 2);
}

TEST(TweenWalk, PausedTweensResumedInAFramePlayInCreationOrder) {
  // a (paused), b and c (paused): b's first update plays a, behind it, and c, ahead of it.
  // As in a walk of every tween, c plays in the same frame and a from the next one.
  Engine engine;
  std::vector<std::string> log;
  float x = 0.0f;
  // Ten seconds is far longer than the two frames stepped here, so no tween ends during the test
  // and the log shows play order alone.
  auto make = [&](const char* name) {
    return Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 10.0f)
        .OnUpdate([&log, name] { log.push_back(name); });
  };
  Tween a = make("a");
  a.Pause();
  Tween b = make("b");
  Tween c = make("c");
  c.Pause();
  bool first = true;
  // Replaces the callback that make set, which is why "b" is logged once per frame. The flag
  // limits the two Play calls to the first update.
  b.OnUpdate([&] {
    log.push_back("b");
    if (!first) return;
    first = false;
    a.Play();
    c.Play();
  });
  engine.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
  log.clear();
  engine.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TweenWalk, APausedTweenWhoseTargetIsFreedIsKilled) {
  Engine engine;
  GameObject* go = GameObject::Create("target");
  auto* holder = go->AddComponent<Holder>();
  Tween kept = Tweens::To(
      holder, [holder] { return holder->value; }, [holder](float v) { holder->value = v; }, 1.0f,
      1.0f);
  kept.Pause();
  engine.Step(kFrame);
  // Being paused is no reason to end the tween: it survives a frame while its target lives, so
  // what ends it later is the loss of the target.
  ASSERT_TRUE(kept.IsActive());
  Destroy(go);
  engine.Step(kFrame);  // freed at the end of this frame
  // The target still exists while the previous frame runs, so the tween is checked after one more.
  engine.Step(kFrame);
  EXPECT_FALSE(kept.IsActive());
  EXPECT_EQ(engine.System<TweenManager>().tweenerCount(), 0);
}
