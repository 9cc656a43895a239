/*
 * Plays sequences on simulated time and compares values and logs at chosen moments. Each test
 * creates an Engine first, builds a sequence from tweens, intervals and callbacks, then moves time
 * on with Step for one frame or Advance for a span. Most of the tweened values are plain locals
 * reached through lambdas that capture them by reference, so they can be read directly between
 * advances. The timelines are short enough to add up by hand, and the checks sit just before, at
 * or after an edge.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Log = std::vector<std::string>;

// A linear 0 -> 1 tween of `x` that logs its start and completion.
Tween Logged(float& x, Log& log, const std::string& name, float duration) {
  // x and log are captured by reference and must outlive the tween; name is captured by value
  // because the parameter is gone when the callbacks run.
  return Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, duration)
      .SetEase(Ease::Linear)
      .OnStart([&log, name] { log.push_back(name + " start"); })
      .OnComplete([&log, name] { log.push_back(name + " complete"); });
}

}  // namespace

// Ties need care as well: b and d both end at 0.5 and are logged in the order they were added, and
// at 1 the end of a comes before the callback, which comes before the start of c.
TEST(Sequences, AppendJoinInsertAndCallbacksRunInTimeOrder) {
  // a [0,1]; b joins a [0,0.5]; callback at 1; c [1,2]; d inserted at 0.25 [0.25,0.5];
  // interval to 2.5; callback at 2.5. The order must hold whether played frame by frame
  // or in one jump over everything.
  const Log expected = {"a start",    "b start",    "d start",     "b complete",
                        "d complete", "a complete", "call 1",      "c start",
                        "c complete", "call 2.5",   "seq complete"};
  // The 10-second frame crosses the whole timeline in one update, so the sequence has to sort out
  // the order itself instead of getting it from small steps.
  for (float frame : {kFrame, 10.0f}) {
    SCOPED_TRACE(frame);
    Engine engine;
    float a = 0, b = 0, c = 0, d = 0;
    Log log;
    Sequence s = Tweens::NewSequence()
                     .Append(Logged(a, log, "a", 1.0f))
                     .Join(Logged(b, log, "b", 0.5f))
                     .AppendCallback([&] { log.push_back("call 1"); })
                     .Append(Logged(c, log, "c", 1.0f))
                     .Insert(0.25f, Logged(d, log, "d", 0.25f))
                     .AppendInterval(0.5f)
                     .AppendCallback([&] { log.push_back("call 2.5"); })
                     .OnComplete([&] { log.push_back("seq complete"); });
    // 1 (a) + 1 (c) + 0.5 (interval). The joined b and the inserted d lie inside that span and add
    // nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    engine.Step(kFrame);  // everything starts; then the rest in steps of `frame`
    if (frame > 1.0f)
      engine.Step(frame);
    else
      engine.Advance(3.0, frame);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 1.0f);
    // Finishing also ends the sequence's life: the handle goes inactive without a Kill.
    EXPECT_FALSE(s.IsActive());
  }
}

TEST(Sequences, HeldTweensAreDrivenByTheSequenceAndStartFromTheirValueThen) {
  Engine engine;
  GameObject* go = GameObject::Create("go");
  Tween grow = Tweens::Scale(go->transform(), 2.0f, 0.5f).SetEase(Ease::Linear);
  Tween move = Tweens::MoveX(go->transform(), 4.0f, 0.5f).SetEase(Ease::Linear);
  // Timeline: grow 0 to 0.5, pause to 1.0, move 1.0 to 1.5. From here the sequence decides when
  // each tween runs.
  Sequence s = Tweens::NewSequence().Append(grow).AppendInterval(0.5f).Append(move);
  // A decoy start: if the move read its start when the sequence begins, it would begin from 2
  // instead of the 3 set later.
  go->transform()->SetPosition({2, 0, 0});
  engine.Advance(0.5);
  EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4);
  engine.Advance(0.4);
  go->transform()->SetPosition({3, 0, 0});  // the move has not started: it starts from here
  // Time is now 1.25, half way through the move: 3 + (4 - 3) * 0.5 = 3.5. A start from 2 would
  // have given 3.
  engine.Advance(0.35);
  EXPECT_NEAR(go->transform()->position().x, 3.5f, 1e-3);
  grow.Kill();  // held tweens are not killed on their own
  EXPECT_TRUE(grow.IsActive());
  // Killing the owner does what killing the held tween could not: both held handles go inactive,
  // including grow, whose part was already over.
  s.Kill();
  EXPECT_FALSE(grow.IsActive());
  EXPECT_FALSE(move.IsActive());
}

TEST(Sequences, PrependIntervalAndDelayOfAHeldTween) {
  Engine engine;
  float x = 0;
  Log log;
  Sequence s =
      Tweens::NewSequence().Append(Logged(x, log, "a", 0.5f).SetDelay(0.25f)).PrependInterval(0.5f);
  // 0.5 prepended + 0.25 delay + 0.5 of tween. The delay counts as part of the length, and the
  // tween starts at 0.75.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  // 0.74 is just short of the start at 0.75; the next advance reaches 0.77 and crosses it.
  engine.Advance(0.74);
  EXPECT_TRUE(log.empty());
  engine.Advance(0.03);
  EXPECT_EQ(log, (Log{"a start"}));
  engine.Advance(0.5);
  EXPECT_EQ(x, 1.0f);
}

TEST(Sequences, RestartLoopsReplayFromTheStartAndYoyoPlaysBack) {
  // Restart fires the time-0 callback at the start of each pass; yoyo on the way out and
  // when it comes back to 0.
  struct Case {
    LoopType type;
    float end;
  };
  const Case cases[] = {{LoopType::Restart, 1.0f}, {LoopType::Yoyo, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Engine engine;
    float x = 0;
    int atZero = 0;
    Tweens::NewSequence()
        .InsertCallback(0.0f, [&] { ++atZero; })
        .Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                    .SetEase(Ease::Linear))
        .SetLoops(2, c.type);
    engine.Advance(0.75);
    EXPECT_NEAR(x, 0.75f, 1e-3);
    // 1.5 seconds in, half way through the second pass. Both loop types give 0.5 here, one on the
    // way up and one on the way down, so they part only at the end.
    engine.Advance(0.75);
    EXPECT_NEAR(x, 0.5f, 1e-3);
    // Runs to 2.5, past the end at 2.0, so a third pass or an extra callback would show.
    engine.Advance(1.0);
    EXPECT_NEAR(x, c.end, 1e-3);
    EXPECT_EQ(atZero, 2);
  }
}

TEST(Sequences, EndlessLoopRewoundAfterBuildWaitsForPlay) {
  Engine engine;
  float alpha = 0;
  Sequence s =
      Tweens::NewSequence()
          .Append(Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.3f))
          .AppendInterval(0.3f)
          .SetLoops(-1)
          .Rewind();
  // Without the Rewind the sequence would have started by itself; rewinding leaves it paused at 0,
  // so a full second changes nothing.
  engine.Advance(1.0);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  engine.Advance(0.3);
  EXPECT_NEAR(alpha, 1.0f, 1e-4);
  // One loop is 0.6 long and 0.61 has been played, so this lands 0.01 into the second loop.
  engine.Advance(0.31);
  EXPECT_LT(alpha, 0.2f);  // next loop began from the start
  // Takes effect at once, with no frame in between: the held tween's value is back at its start.
  s.Rewind();
  EXPECT_EQ(alpha, 0.0f);
}

// The destroyed target's tween keeps its place in the timeline, so the joined tween finishes and
// the callback at 1.0 still runs.
TEST(Sequences, ATargetDestroyedMidwaySilencesOnlyItsTween) {
  Engine engine;
  GameObject* doomed = GameObject::Create("doomed");
  GameObject* other = GameObject::Create("other");
  bool doomedCompleted = false;
  bool after = false;
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::MoveX(doomed->transform(), 5, 1.0f).OnComplete([&] {
                     doomedCompleted = true;
                   }))
                   .Join(Tweens::MoveX(other->transform(), 5, 1.0f))
                   .AppendCallback([&] { after = true; });
  engine.Advance(0.5);
  Destroy(doomed);
  engine.Advance(1.0);
  EXPECT_FALSE(doomedCompleted);
  EXPECT_TRUE(after);
  EXPECT_NEAR(other->transform()->position().x, 5.0f, 1e-4);
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequences, CallbackKillingItsSequenceStopsEverythingAfter) {
  Engine engine;
  float x = 0;
  bool later = false;
  // Declared before it is assigned so that the callback can capture the handle by reference; by
  // the time it runs, s refers to the built sequence.
  Sequence s;
  s = Tweens::NewSequence()
          .AppendCallback([&] { s.Kill(); })
          .Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f))
          .AppendCallback([&] { later = true; });
  engine.Step(kFrame);
  // Long enough to cover the remaining 0.5 seconds many times over, so anything left alive would
  // have moved x or set later.
  engine.Step(5.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(later);
  EXPECT_EQ(x, 0.0f);
  // The tween that never got to start is released along with its sequence.
  EXPECT_EQ(engine.System<TweenManager>().tweenerCount(), 0);
}

TEST(Sequences, CompleteJumpsToTheEndAndRunsHeldCallbacksOnlyWhenAsked) {
  for (bool withCallbacks : {false, true}) {
    // No frame is ever stepped: Complete alone has to bring the tween to its end value.
    Engine engine;
    float x = 0;
    int inner = 0, done = 0;
    Tweens::NewSequence()
        .Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 3.0f, 1.0f))
        .AppendCallback([&] { ++inner; })
        .OnComplete([&] { ++done; })
        .Complete(withCallbacks);
    EXPECT_EQ(x, 3.0f);
    // The flag governs the callbacks placed inside the sequence. The sequence's own OnComplete
    // runs once either way.
    EXPECT_EQ(inner, withCallbacks ? 1 : 0);
    EXPECT_EQ(done, 1);
  }
}

TEST(Sequences, ATweenCanJoinOnlyOneSequenceBeforeItStarts) {
  Engine engine;
  float x = 0;
  Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
  Sequence first = Tweens::NewSequence().Append(t);
  // t already belongs to first, so this append is ignored and second stays empty with a length of
  // 0.
  Sequence second = Tweens::NewSequence().Append(t);
  EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
  EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
  engine.Step(kFrame);
  engine.Step(kFrame);
  // By now the sequence has played two frames. Had the append been accepted, the length would be
  // 2.
  first.Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(first.Duration(), 1.0f);  // started: no more edits
}

TEST(Sequences, ASequenceInsideASequencePlaysInItsPlace) {
  Engine engine;
  float a = 0, b = 0;
  Log log;
  Sequence inner = Tweens::NewSequence().Append(Logged(b, log, "b", 0.5f)).AppendCallback([&] {
    log.push_back("inner end");
  });
  Tweens::NewSequence().Append(Logged(a, log, "a", 0.5f)).Append(inner).AppendCallback([&] {
    log.push_back("outer end");
  });
  // The inner sequence starts at 0.5, where a ends, so at 0.75 b is half way through its 0.5
  // seconds.
  engine.Advance(0.75);
  EXPECT_NEAR(b, 0.5f, 1e-3);
  engine.Advance(0.5);
  // "inner end" and "outer end" both fall at 1.0; the nested sequence finishes its own callbacks
  // before the outer one goes on.
  EXPECT_EQ(log, (Log{"a start", "a complete", "b start", "b complete", "inner end", "outer end"}));
}
