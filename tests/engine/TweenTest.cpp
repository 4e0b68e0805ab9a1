/*
 * Checks the easing curves against a table, then drives a TweenManager by hand through Tick, which
 * takes the scaled and the unscaled frame time. The fixture's Record helper logs setter calls,
 * updates and completions into a Recorder that the callbacks hold by reference, so it has to
 * outlive the ticks that reach it. Within a tick a tween's setter runs first, then onUpdate, then
 * onComplete, and a cancel or an expired lifetime token in one step keeps the later ones from
 * running. The tests pin down that order together with exact end values, loops and stale handles.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The endpoint test loops over this list, so a new curve is covered there only once it is added
// here.
constexpr Ease kAllEases[] = {Ease::Linear,       Ease::EaseInOutQuad, Ease::EaseOutSine,
                              Ease::EaseOutCubic, Ease::EaseOutBack,   Ease::EaseInBack,
                              Ease::EaseOutExpo};

// Reference values worked out in double precision from the published curve definitions.
struct EaseSample {
  Ease ease;
  const char* name;
  float t;
  float expected;
};

// The two Back curves mirror each other, in(t) = 1 - out(1 - t): out(0.9) is 1.0143142, so in(0.1)
// is -0.0143142. Results outside 0 to 1 are their overshoot.
constexpr EaseSample kEaseSamples[] = {
    {Ease::Linear, "Linear", 0.25f, 0.25f},
    {Ease::Linear, "Linear", 0.9f, 0.9f},
    {Ease::EaseInOutQuad, "EaseInOutQuad", 0.25f, 0.125f},
    {Ease::EaseInOutQuad, "EaseInOutQuad", 0.5f, 0.5f},
    {Ease::EaseInOutQuad, "EaseInOutQuad", 0.75f, 0.875f},
    {Ease::EaseOutSine, "EaseOutSine", 0.25f, 0.3826834f},
    {Ease::EaseOutSine, "EaseOutSine", 0.5f, 0.7071068f},
    {Ease::EaseOutCubic, "EaseOutCubic", 0.1f, 0.271f},
    {Ease::EaseOutCubic, "EaseOutCubic", 0.75f, 0.984375f},
    {Ease::EaseOutBack, "EaseOutBack", 0.25f, 0.8174097f},
    {Ease::EaseOutBack, "EaseOutBack", 0.5f, 1.0876975f},
    {Ease::EaseOutBack, "EaseOutBack", 0.9f, 1.0143142f},
    {Ease::EaseInBack, "EaseInBack", 0.1f, -0.0143142f},
    {Ease::EaseInBack, "EaseInBack", 0.5f, -0.0876975f},
    {Ease::EaseInBack, "EaseInBack", 0.75f, 0.1825903f},
    {Ease::EaseOutExpo, "EaseOutExpo", 0.1f, 0.5f},
    {Ease::EaseOutExpo, "EaseOutExpo", 0.5f, 0.96875f},
    {Ease::EaseOutExpo, "EaseOutExpo", 0.9f, 0.9980469f},
};

TEST(EasingTest, CurvesMatchReferenceValuesAndNames) {
  for (const auto& s : kEaseSamples) {
    SCOPED_TRACE(std::string(s.name) + " t=" + std::to_string(s.t));
    EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-5f);
    EXPECT_STREQ(EaseName(s.ease), s.name);
  }
  EXPECT_STREQ(EaseName(static_cast<Ease>(99)), "?");
}

// Compares with EXPECT_EQ and no tolerance. The bare formula 1 - 2^(-10t) behind EaseOutExpo gives
// about 0.999 at t = 1, so an exact 1 needs handling of its own. Progress of -0.5 counts as 0 and
// 3.0 as 1.
TEST(EasingTest, EndpointsAreExactAndProgressIsClamped) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f);
  }
}

// Records what a tween did, tick by tick.
struct Recorder {
  std::vector<float> values;
  std::vector<float> updates;
  int completes = 0;
};

// Gives each test a fresh manager and two live lifetime tokens, so one target's tweens can be
// cancelled, finished or orphaned while the other's run on.
class TweenManagerTest : public ::testing::Test {
 protected:
  // A tween of `owner` that records into `rec`.
  TweenHandle Record(Recorder& rec, float from, float to, float duration) {
    // The token's address serves as the target key for Cancel and Finish, while the pointer passed
    // beside it is what the manager watches for expiry. The int it points to is never read.
    return tweens
        .Float(owner.get(), owner, from, to, duration, [&rec](float v) { rec.values.push_back(v); })
        .SetOnUpdate([&rec](float v) { rec.updates.push_back(v); })
        .SetOnComplete([&rec] { ++rec.completes; });
  }

  TweenManager tweens;
  std::shared_ptr<int> owner = std::make_shared<int>(1);
  std::shared_ptr<int> other = std::make_shared<int>(2);
};

struct TimingCase {
  const char* name;
  float delay;
  float duration;
  float dt;
  // Must not exceed valuesPerTick.size(), because the loop indexes that list with tick - 1.
  int ticks;
  std::vector<std::vector<float>> valuesPerTick;  // setter calls seen during each tick
  int completeTick;                               // 1-based tick after which onComplete ran
};

TEST_F(TweenManagerTest, DelayAndDurationTiming) {
  // In the first row tick 1 leaves 0.25 s of the delay, so the setter is not called; tick 2 uses
  // the delay up exactly and sets 0; tick 6 reaches 10. In the third row tick 1 is 0.5 s against a
  // delay of 0.25 s, and the spare 0.25 s already moves the tween to 2.5.
  const std::vector<TimingCase> cases = {
      {"delay then motion",
       0.5f,
       1.0f,
       0.25f,
       8,
       {{}, {0.0f}, {2.5f}, {5.0f}, {7.5f}, {10.0f}, {}, {}},
       6},
      {"no delay moves on first tick",
       0.0f,
       1.0f,
       0.25f,
       5,
       {{2.5f}, {5.0f}, {7.5f}, {10.0f}, {}},
       4},
      {"time past the delay counts", 0.25f, 1.0f, 0.5f, 4, {{2.5f}, {7.5f}, {10.0f}, {}}, 3},
      {"frame longer than the tween", 0.0f, 1.0f, 5.0f, 2, {{10.0f}, {}}, 1},
      {"zero duration", 0.0f, 0.0f, 0.25f, 2, {{10.0f}, {}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder rec;
    const TweenHandle h =
        Record(rec, 0.0f, 10.0f, c.duration).SetDelay(c.delay).SetEase(Ease::Linear);
    for (int tick = 1; tick <= c.ticks; ++tick) {
      // Cleared before each tick, so a setter call after completion shows up where an empty list
      // is expected.
      rec.values.clear();
      tweens.Tick(c.dt, c.dt);
      EXPECT_EQ(rec.values, c.valuesPerTick[tick - 1]) << "tick " << tick;
      EXPECT_EQ(rec.completes, tick >= c.completeTick ? 1 : 0) << "tick " << tick;
      EXPECT_EQ(h.IsActive(), tick < c.completeTick) << "tick " << tick;
    }
    EXPECT_EQ(tweens.Count(), 0);
  }
}

TEST_F(TweenManagerTest, FinalValuesAreExactlyTo) {
  // from + (to - from) * 1 misses these targets in float arithmetic.
  Recorder rec;
  Record(rec, 0.7f, 0.1f, 0.7f).SetEase(Ease::EaseOutBack);
  glm::vec3 last3{};
  int completes3 = 0;
  const glm::vec3 to3{-0.9f, 0.1f, 7.3f};
  tweens.Vec3(owner.get(), owner, {7.3f, 0.7f, -0.9f}, to3, 0.7f, [&](glm::vec3 v) { last3 = v; })
      .SetEase(Ease::EaseInBack)
      .SetOnComplete([&] { ++completes3; });
  glm::vec2 last2{};
  const glm::vec2 to2{0.1f, -0.9f};
  tweens.To<glm::vec2>(other.get(), other, {0.7f, 7.3f}, to2, 0.3f,
                       [&](glm::vec2 v) { last2 = v; });

  // Twenty ticks of 0.1 s make 2 s, far beyond the longest duration of 0.7 s, so rounding in the
  // summed time cannot leave a tween short of its end.
  for (int i = 0; i < 20; ++i) tweens.Tick(0.1f, 0.1f);
  ASSERT_FALSE(rec.values.empty());
  EXPECT_EQ(rec.values.back(), 0.1f);
  EXPECT_EQ(rec.updates.back(), 0.1f);  // float tweens report the value they set
  EXPECT_EQ(rec.completes, 1);
  EXPECT_EQ(last3, to3);
  EXPECT_EQ(completes3, 1);
  EXPECT_EQ(last2, to2);
  EXPECT_EQ(tweens.Count(), 0);
}

// Vector tweens hand onUpdate the eased progress, as there is no single float value to report.
// Half way through, EaseOutExpo gives 0.96875, so x stands at 1 + 4 * 0.96875 = 4.875.
TEST_F(TweenManagerTest, VectorTweensInterpolateAndReportEasedProgress) {
  std::vector<glm::vec3> values;
  std::vector<float> progress;
  tweens
      .Vec3(owner.get(), owner, {1, 2, 3}, {5, 6, 7}, 1.0f,
            [&](glm::vec3 v) { values.push_back(v); })
      .SetOnUpdate([&](float e) { progress.push_back(e); });  // default ease: EaseOutExpo
  tweens.Tick(0.5f, 0.5f);
  ASSERT_EQ(values.size(), 1u);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_FLOAT_EQ(progress[0], 0.96875f);
  EXPECT_FLOAT_EQ(values[0].x, 1.0f + 4.0f * 0.96875f);
  EXPECT_FLOAT_EQ(values[0].z, 3.0f + 4.0f * 0.96875f);
  tweens.Tick(0.5f, 0.5f);
  EXPECT_EQ(values.back(), glm::vec3(5, 6, 7));
  EXPECT_EQ(progress.back(), 1.0f);
}

// One cycle is a leg out and a leg back, so two cycles with 1 s legs take 4 s, or eight ticks of
// 0.5 s. Completion comes with the eighth tick, on the start value and not on `to`.
TEST_F(TweenManagerTest, PingPongCyclesThereAndBackThenCompletesAtFrom) {
  Recorder rec;
  Record(rec, 0.1f, 0.3f, 1.0f).SetEase(Ease::Linear).SetLoopPingPong(2);
  const std::vector<float> expected = {0.2f, 0.3f, 0.2f, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    tweens.Tick(0.5f, 0.5f);
    ASSERT_EQ(rec.values.size(), i + 1);
    EXPECT_FLOAT_EQ(rec.values[i], expected[i]) << "tick " << i + 1;
    EXPECT_EQ(rec.completes, i + 1 == expected.size() ? 1 : 0) << "tick " << i + 1;
  }
  EXPECT_EQ(rec.values.back(), 0.1f);
  EXPECT_EQ(rec.values[1], 0.3f);  // turning point lands exactly on `to`
  tweens.Tick(0.5f, 0.5f);
  EXPECT_EQ(rec.values.size(), expected.size());
  EXPECT_EQ(rec.completes, 1);
}

TEST_F(TweenManagerTest, PingPongBackLegRetracesCurveAndForeverNeverCompletes) {
  Recorder rec;
  const TweenHandle h =
      Record(rec, 0.0f, 10.0f, 1.0f).SetEase(Ease::EaseOutCubic).SetLoopPingPong(-1);
  // 4000 ticks of 0.25 s make 1000 s, or 500 cycles, so index 3999 is back at 0 and index 3995,
  // one leg earlier, is at 10. A quarter is exact in binary, so adding it up brings no rounding
  // error.
  for (int i = 0; i < 4000; ++i) tweens.Tick(0.25f, 0.25f);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(rec.completes, 0);
  ASSERT_EQ(rec.values.size(), 4000u);
  // Ticks at 0.25 s and 1.75 s sit at the same point of the curve, going and coming back.
  EXPECT_FLOAT_EQ(rec.values[0], 5.78125f);
  EXPECT_FLOAT_EQ(rec.values[6], rec.values[0]);
  EXPECT_FLOAT_EQ(rec.values[1], rec.values[5]);
  // Still alternating thousands of legs later.
  EXPECT_FLOAT_EQ(rec.values[3999], 0.0f);
  EXPECT_FLOAT_EQ(rec.values[3995], 10.0f);
}

// Cancel drops what is registered under the target pointer, including a2, which is still in its
// delay. Count() falls from 3 to 1 at once, without waiting for a tick.
TEST_F(TweenManagerTest, CancelStopsOnlyThatTargetWithoutCallbacks) {
  Recorder a1, a2, b;
  Record(a1, 0, 1, 1.0f);
  Record(a2, 0, 1, 1.0f).SetDelay(0.5f);
  tweens.Float(other.get(), other, 0, 1, 1.0f, [&](float v) { b.values.push_back(v); })
      .SetOnComplete([&] { ++b.completes; });
  tweens.Tick(0.25f, 0.25f);
  EXPECT_EQ(tweens.Count(), 3);

  tweens.Cancel(owner.get());
  EXPECT_EQ(tweens.Count(), 1);
  // Runs on to 2.25 s, by which time a1 (due at 1 s) and a2 (due at 1.5 s) would have completed
  // had they survived.
  for (int i = 0; i < 8; ++i) tweens.Tick(0.25f, 0.25f);
  EXPECT_EQ(a1.values.size(), 1u);
  EXPECT_TRUE(a2.values.empty());
  EXPECT_EQ(a1.completes + a2.completes, 0);
  EXPECT_EQ(a1.updates.size(), 1u);
  EXPECT_TRUE(a2.updates.empty());
  EXPECT_EQ(b.values.back(), 1.0f);
  EXPECT_EQ(b.completes, 1);

  Recorder c;
  const TweenHandle h = Record(c, 0, 1, 1.0f);
  h.Cancel();
  EXPECT_FALSE(h.IsActive());
  tweens.Tick(2.0f, 2.0f);
  EXPECT_TRUE(c.values.empty());
  EXPECT_EQ(c.completes, 0);
}

// Finish puts a tween where it would have ended: at `to` for a plain one, at `from` after whole
// there-and-back cycles. A remaining delay is skipped. The endless loop stays at 0.5, where the
// tick left it, and is removed without onComplete.
TEST_F(TweenManagerTest, FinishPutsOnlyThatTargetsTweensAtTheirEnd) {
  struct Case {
    const char* name;
    float delay;
    // 0 plays once, a positive number counts there-and-back cycles, and -1 loops without end.
    int pingPong;
    float end;      // last value the setter saw
    int completes;  // an endless loop has no end to complete at
  } cases[] = {{"half way", 0.0f, 0, 1.0f, 1},
               {"still in its delay", 5.0f, 0, 1.0f, 1},
               {"two there-and-back cycles", 0.0f, 2, 0.0f, 1},
               {"endless ping-pong", 0.0f, -1, 0.5f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder rec, bystander;
    Record(rec, 0, 1, 1.0f).SetDelay(c.delay).SetLoopPingPong(c.pingPong).SetEase(Ease::Linear);
    tweens.Float(other.get(), other, 0, 1, 1.0f, [&](float v) { bystander.values.push_back(v); }).SetEase(Ease::Linear);
    tweens.Tick(0.5f, 0.5f);
    tweens.Finish(owner.get());
    if (c.delay > 0.0f) EXPECT_EQ(rec.values.size(), 1u) << "applied once, at its end";
    ASSERT_FALSE(rec.values.empty());
    EXPECT_FLOAT_EQ(rec.values.back(), c.end);
    EXPECT_EQ(rec.completes, c.completes);
    EXPECT_EQ(tweens.Count(), 1) << "the other target's tween runs on";
    const size_t seen = rec.values.size();
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(rec.values.size(), seen) << "a finished tween never moves again";
    EXPECT_FLOAT_EQ(bystander.values.back(), 0.75f);
    // The bystander is still unfinished here. Left in place, it would raise Count() in the next
    // case and write to a Recorder that no longer exists.
    tweens.Clear();
  }
}

TEST_F(TweenManagerTest, ExpiredLifetimeTokenDropsTweenWithoutCallbacks) {
  Recorder waiting, running, dyingInSetter;
  Record(waiting, 0, 1, 1.0f).SetDelay(1.0f);
  Record(running, 0, 1, 1.0f);
  tweens.Tick(0.5f, 0.5f);
  ASSERT_EQ(running.values.size(), 1u);
  // Drops the last strong reference while both tweens are unfinished. Nobody calls Cancel, so the
  // manager has to notice the expired token by itself during a tick.
  owner.reset();
  tweens.Tick(0.5f, 0.5f);
  tweens.Tick(1.0f, 1.0f);
  EXPECT_TRUE(waiting.values.empty());
  EXPECT_EQ(running.values.size(), 1u);
  EXPECT_EQ(running.updates.size(), 1u);
  EXPECT_EQ(waiting.completes + running.completes, 0);
  EXPECT_EQ(tweens.Count(), 0);

  // The target dies inside the final setter call: nothing more may run for it.
  auto victim = std::make_shared<int>(3);
  tweens
      .Float(victim.get(), victim, 0, 1, 0.5f,
             [&](float v) {
               dyingInSetter.values.push_back(v);
               victim.reset();
             })
      .SetOnUpdate([&](float) { dyingInSetter.updates.push_back(0); })
      .SetOnComplete([&] { ++dyingInSetter.completes; });
  tweens.Tick(1.0f, 1.0f);
  EXPECT_EQ(dyingInSetter.values.size(), 1u);
  EXPECT_TRUE(dyingInSetter.updates.empty());
  EXPECT_EQ(dyingInSetter.completes, 0);

  // A token that was never bound counts as a dead target.
  Recorder unbound;
  tweens.Float(&unbound, std::weak_ptr<void>{}, 0, 1, 1.0f,
               [&](float v) { unbound.values.push_back(v); });
  tweens.Tick(0.5f, 0.5f);
  EXPECT_TRUE(unbound.values.empty());
  EXPECT_EQ(tweens.Count(), 0);
}

// A tween created in a callback is not moved by the tick that created it, so `second` stays empty
// at first. The next tick covers half of its 0.5 s and takes it from 1 to 1.5.
TEST_F(TweenManagerTest, CompleteCallbackChainsATweenThatStartsNextTick) {
  std::vector<float> second;
  TweenHandle chained;
  tweens.Float(owner.get(), owner, 0, 1, 0.5f, [](float) {}).SetOnComplete([&] {
    chained = tweens.Float(owner.get(), owner, 1, 2, 0.5f, [&](float v) { second.push_back(v); })
                  .SetEase(Ease::Linear);
  });
  tweens.Tick(0.5f, 0.5f);
  EXPECT_TRUE(chained.IsActive());
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(tweens.Count(), 1);
  tweens.Tick(0.25f, 0.25f);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_FLOAT_EQ(second[0], 1.5f);
}

TEST_F(TweenManagerTest, CallbacksCancellingAndCreatingTweensMidTick) {
  // An onUpdate cancels its own tween on the final tick: onComplete must not run.
  Recorder self;
  // Lasts exactly one tick, so its first onUpdate is also its last and onComplete would follow
  // directly.
  TweenHandle selfHandle = Record(self, 0, 1, 0.25f);
  selfHandle.SetOnUpdate([&](float) { selfHandle.Cancel(); });
  // An earlier tween cancels a later target before the later one moves this tick.
  Recorder later;
  tweens.Float(owner.get(), owner, 0, 1, 1.0f, [&](float) { tweens.Cancel(other.get()); });
  tweens.Float(other.get(), other, 0, 1, 1.0f, [&](float v) { later.values.push_back(v); })
      .SetOnComplete([&] { ++later.completes; });
  // A setter that creates many tweens (reallocating the list) keeps its own state intact.
  const std::string label = "setter state survives growth";
  std::string seen;
  int spawned = 0;
  // `label` is copied into the closure, so reading it after 200 additions shows whether the
  // running closure was moved or destroyed while the list grew.
  tweens.Float(owner.get(), owner, 0, 1, 1.0f, [&, label](float) {
    for (int i = 0; i < 200; ++i)
      tweens.Float(other.get(), other, 0, 1, 1.0f, [&](float) { ++spawned; });
    seen = label;
  });

  tweens.Tick(0.25f, 0.25f);
  EXPECT_EQ(self.values.size(), 1u);
  EXPECT_EQ(self.completes, 0);
  EXPECT_FALSE(selfHandle.IsActive());
  EXPECT_TRUE(later.values.empty());
  EXPECT_EQ(seen, label);
  EXPECT_EQ(spawned, 0);  // created this tick, first moved next tick
  // The 2 are the cancelling tween and the spawning one; `self` and `later` are gone. The 200 also
  // belong to `other`, but they were added after this tick's cancel and so survive it.
  EXPECT_EQ(tweens.Count(), 2 + 200);
}

TEST_F(TweenManagerTest, ClearFromACallbackStopsTheRestOfTheTick) {
  std::vector<char> order;
  tweens.Float(owner.get(), owner, 0, 1, 1.0f, [&](float) { order.push_back('a'); });
  // Relies on tweens being ticked in the order they were created: b's setter clears the manager
  // before c has its turn, so c is reached neither in this tick nor in the next.
  tweens.Float(owner.get(), owner, 0, 1, 1.0f, [&](float) {
    order.push_back('b');
    tweens.Clear();
  });
  tweens.Float(other.get(), other, 0, 1, 1.0f, [&](float) { order.push_back('c'); });
  tweens.Tick(0.25f, 0.25f);
  EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
  EXPECT_EQ(tweens.Count(), 0);
  tweens.Tick(0.25f, 0.25f);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(TweenManagerTest, UpdateCallbackMayReplaceItself) {
  std::vector<int> calls;
  TweenHandle h = tweens.Float(owner.get(), owner, 0, 1, 1.0f, [](float) {});
  // The closure owns the 64-character tag, so reading it after SetOnUpdate works only if the
  // manager keeps a running callback alive until it returns. The first tick runs the old callback
  // to its end and pushes 1; the second runs the new one and pushes 2.
  h.SetOnUpdate([&, h, tag = std::string(64, 'x')](float) {
    h.SetOnUpdate([&](float) { calls.push_back(2); });
    calls.push_back(tag.size() == 64 ? 1 : -1);  // closure still intact after being replaced
  });
  tweens.Tick(0.25f, 0.25f);
  tweens.Tick(0.25f, 0.25f);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(TweenManagerTest, IgnoreTimeScaleRunsOnUnscaledDelta) {
  Recorder paused, menu;
  Record(paused, 0, 1, 1.0f).SetEase(Ease::Linear);
  Record(menu, 0, 1, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale(true);
  // A scaled delta of 0 beside a real 0.25 s is what a paused game passes. Four such ticks finish
  // the tween that ignores time scale; the other may have its setter called, but only with its
  // start value of 0.
  for (int i = 0; i < 4; ++i) tweens.Tick(0.0f, 0.25f);
  EXPECT_EQ(menu.values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(menu.completes, 1);
  for (float v : paused.values) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(paused.completes, 0);
  EXPECT_EQ(tweens.Count(), 1);
}

TEST_F(TweenManagerTest, StaleAndEmptyHandlesAreInert) {
  const TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  // On an empty handle the setters do nothing yet still return a handle, so a chain can be written
  // without checking it first.
  none.SetDelay(1).SetEase(Ease::Linear).SetLoopPingPong(3).Cancel();

  Recorder first, second;
  const TweenHandle old = Record(first, 0, 1, 0.25f);
  tweens.Tick(0.25f, 0.25f);
  EXPECT_FALSE(old.IsActive());
  const TweenHandle fresh = Record(second, 0, 1, 1.0f).SetEase(Ease::Linear);
  // Ids must not repeat here, or the handle of the finished tween would match the new one.
  EXPECT_NE(old.Id(), fresh.Id());
  // Had the 10 s delay reached the new tween, the 0.5 s tick below would record no value at all.
  old.SetDelay(10.0f).Cancel();  // must not reach the newer tween
  EXPECT_TRUE(fresh.IsActive());
  tweens.Tick(0.5f, 0.5f);
  EXPECT_EQ(second.values, (std::vector<float>{0.5f}));
}

}  // namespace
}  // namespace engine
