/*
 * Starts eight short jobs from coroutines and runs frames until all have come back or ten seconds
 * pass, then checks how many overlapped and at what thread priority. The jobs report through
 * shared counters, which they keep alive by holding copies of the pointers.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Waiter : public Component {
 public:
  Co Job(std::function<void()> work, std::shared_ptr<std::atomic<int>> finished) {
    Co job = BackgroundJob::Run(std::move(work));
    co_await job;
    // Counted only after the sequence resumes, so it proves more than that the work ran.
    ++*finished;
  }
};

// A first start checks a dozen large downloads at once: only a few decode together, each below
// the frame's threads, and every one still ends and resumes its sequence.
TEST(BackgroundJobTest, AFewJobsRunAtOnceBelowTheFramesPriorityAndAllEnd) {
  Engine engine;
  auto* w = engine.CreateObject("W")->AddComponent<Waiter>();
  auto running = std::make_shared<std::atomic<int>>(0);
  auto most = std::make_shared<std::atomic<int>>(0);
  // -100 lies outside the range of nice values, so a slot that no job wrote fails the check below.
  auto niceness = std::make_shared<std::vector<int>>(8, -100);
  auto finished = std::make_shared<std::atomic<int>>(0);
  // On Linux a nice value belongs to a thread, hence the thread id.
  const int base = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  for (int i = 0; i < 8; ++i)
    w->StartCoroutine(w->Job(
        [=] {
          const int now = ++*running;
          int seen = most->load();
          // A failed exchange reloads seen, so the loop ends once this count is stored or a higher
          // one is found.
          while (now > seen && !most->compare_exchange_weak(seen, now)) {
          }
          (*niceness)[i] = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          --*running;
        },
        finished));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (*finished < 8 && std::chrono::steady_clock::now() < until) {
    engine.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(*finished, 8);
  EXPECT_GE(*most, 1);
  EXPECT_LE(*most, BackgroundJob::kRunningAtOnce);
  for (int n : *niceness) EXPECT_EQ(n, std::min(19, base + BackgroundJob::kNiceness));
  EXPECT_FALSE(engine.AnySystemBusy());
}

}  // namespace
