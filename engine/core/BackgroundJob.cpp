#include "engine/core/BackgroundJob.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace engine {

namespace {

// Jobs whose step sequence still waits for them, so the frame loop knows work is in flight
// until the sequence has taken the result (a sequence that dies stops counting).
struct BackgroundJobs : EngineSystem {
  std::vector<std::weak_ptr<void>> waiting;
  bool Busy() const override {
    return std::any_of(waiting.begin(), waiting.end(), [](const auto& w) { return !w.expired(); });
  }
  void Tidy() { std::erase_if(waiting, [](const auto& w) { return w.expired(); }); }
};

// Jobs that run at once; the others wait their turn. Each may hold a large decoded picture (up
// to 64 MiB), and a first start checks a dozen downloads together.
std::counting_semaphore<BackgroundJob::kRunningAtOnce> running{BackgroundJob::kRunningAtOnce};

}  // namespace

Co BackgroundJob::Run(std::function<void()> work) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto waiter = std::make_shared<bool>(true);
  BackgroundJobs& jobs = Engine::Get().State<BackgroundJobs>();
  jobs.Tidy();
  jobs.waiting.push_back(waiter);
  std::thread([done, work = std::move(work)] {
    // Below the frame's own threads (the main thread and a software rasteriser's), so that a
    // busy machine slows the job rather than the frame. Linux keeps a niceness per thread.
    const auto self = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + kNiceness);
    running.acquire();
    work();
    running.release();
    done->store(true);
  }).detach();
  auto finished = WaitUntil([done] { return done->load(); });
  co_await finished;
  waiter.reset();
  Engine::Get().State<BackgroundJobs>().Tidy();
}

}  // namespace engine
