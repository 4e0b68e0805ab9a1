/*
 * Exercises the queue that brings work from any thread to the main thread. Calls go into a static
 * queue, with or without a parameter, and run when the MainThread component makes a pass during a
 * frame or when a test calls Drain itself. The tests pin down the order of the two kinds, the
 * dependence on game time, the clearing of the queue between engines, and its behaviour with many
 * producers.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "KitTestEnv.h"
#include "kit/core/MainThread.h"
#include "sdk/native/NativeMessages.h"

namespace {

// Adds the component that drains the queue, so calls run as frames pass. The test across two
// engines does without this fixture because it has to create and end the engines itself.
class MainThreadTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    engine::GameObject* o = engine().CreateObject("PluginManager");
    o->AddComponent<MainThread>();
  }
};

TEST_F(MainThreadTest, ParameterCallsRunBeforeParameterlessOnesEachInQueueOrder) {
  std::vector<std::string> ran;
  MainThread::Call([&] { ran.push_back("f1"); });
  MainThread::Call([&](std::any p) { ran.push_back("c" + std::to_string(std::any_cast<int>(p))); }, 1);
  MainThread::Call([&] { ran.push_back("f2"); });
  MainThread::Call([&](std::any p) { ran.push_back("c" + std::to_string(std::any_cast<int>(p))); }, 2);
  Frames(3);
  EXPECT_EQ(ran, (std::vector<std::string>{"c1", "c2", "f1", "f2"}));
  EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST_F(MainThreadTest, WorkQueuedWhileDrainingRunsInTheSamePass) {
  std::vector<std::string> ran;
  MainThread::Call([&] {
    ran.push_back("outer");
    MainThread::Call([&] { ran.push_back("inner"); });
  });
  // Called directly and only once, so the inner call must be picked up by the pass that is already
  // running.
  MainThread::Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadTest, NothingRunsBeforeTheFirstIntervalNorWhileTimeIsFrozen) {
  int runs = 0;
  Frames(1);  // Start: the first pass is 0.01 s of game time away
  MainThread::Call([&] { ++runs; });
  engine::Time::SetTimeScale(0.0f);
  // With the time scale at 0 these 30 frames add no game time, so the interval never runs out.
  // After the scale is back, two frames add about 0.033 s, well past 0.01 s.
  Frames(30);
  EXPECT_EQ(runs, 0);
  engine::Time::SetTimeScale(1.0f);
  Frames(2);
  EXPECT_EQ(runs, 1);
}

// A worker may answer just as its engine ends; the next engine (the next test, a restart) must
// not run that answer against its own objects.
TEST(MainThreadQueueTest, WorkQueuedForOneEngineIsDroppedByTheNext) {
  int stale = 0, fresh = 0;
  {
    engine::Engine first;
    MainThread::Call([&] { ++stale; });
    MainThread::Call([&](std::any) { ++stale; }, 1);
    sdk::NativeMessages::Send("Receiver", "Answer", "late");
    EXPECT_EQ(MainThread::PendingCount(), 2u);
    EXPECT_EQ(sdk::NativeMessages::PendingCount(), 1u);
  }
  engine::Engine second;
  EXPECT_EQ(MainThread::PendingCount(), 0u);
  EXPECT_EQ(sdk::NativeMessages::PendingCount(), 0u);
  // The new engine's queue must still accept work; dropping the old calls may not block later
  // ones.
  MainThread::Call([&] { ++fresh; });
  MainThread::Drain();
  EXPECT_EQ(sdk::NativeMessages::DeliverPending(), 0);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(fresh, 1);
  EXPECT_FALSE(engine::Log::Contains("native message Answer dropped")) << "the stale message was not even tried";
}

TEST_F(MainThreadTest, CallsQueuedBeforeTheComponentStartsAreKept) {
  int runs = 0;
  MainThread::Call([&] { ++runs; });  // before the first frame, i.e. before Start
  Frames(3);
  EXPECT_EQ(runs, 1);
}

// Run under the ThreadSanitizer build (HAULER_TSAN) this shows the queue is race-free: producers
// on many threads append while the main thread drains.
TEST_F(MainThreadTest, ManyThreadsQueueWhileTheMainThreadDrains) {
  constexpr int kThreads = 8, kEach = 2000;
  // The main thread begins to drain only when all producers are running, so that queueing and
  // draining really overlap.
  std::atomic<int> started{0};
  std::vector<int> seenPerThread(kThreads, 0);
  std::vector<int> lastPerThread(kThreads, -1);
  bool ordered = true;
  int total = 0;
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      ++started;
      for (int i = 0; i < kEach; ++i) {
        if (i % 2) {
          MainThread::Call([&, t, i] {
            // Only the odd, parameterless calls are compared, 1, 3, 5 and so on, because calls
            // with a parameter may overtake them. Plain variables are enough here, as these
            // callbacks run on the main thread alone.
            ordered = ordered && lastPerThread[t] < i;
            lastPerThread[t] = i;
            ++seenPerThread[t];
            ++total;
          });
        } else {
          MainThread::Call([&, t](std::any p) {
            ++seenPerThread[t];
            ++total;
            (void)std::any_cast<int>(p);
          }, i);
        }
      }
    });
  }
  while (started < kThreads) std::this_thread::yield();
  while (total < kThreads * kEach) Frames(1);
  // All 16000 calls have run by now, so no producer has anything left to queue. The two frames
  // after this would reveal a call that runs twice.
  for (auto& p : producers) p.join();
  Frames(2);
  EXPECT_EQ(total, kThreads * kEach);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seenPerThread[t], kEach);
  EXPECT_TRUE(ordered) << "parameterless calls of one thread ran out of order";
}

}  // namespace
