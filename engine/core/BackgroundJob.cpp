#include "engine/core/BackgroundJob.h"

#include <algorithm>
#include <atomic>
#include <memory>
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

}  // namespace

Co BackgroundJob::Run(std::function<void()> work) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto waiter = std::make_shared<bool>(true);
  BackgroundJobs& jobs = Engine::Get().State<BackgroundJobs>();
  jobs.Tidy();
  jobs.waiting.push_back(waiter);
  std::thread([done, work = std::move(work)] {
    work();
    done->store(true);
  }).detach();
  auto finished = WaitUntil([done] { return done->load(); });
  co_await finished;
  waiter.reset();
  Engine::Get().State<BackgroundJobs>().Tidy();
}

}  // namespace engine
