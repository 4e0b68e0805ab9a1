/*
 * Runs posted functions one at a time on a thread it owns. Post files work under its due time, Run
 * sleeps until the earliest entry is due or wake_ is signalled, and the destructor sets stop_ and
 * joins, so it waits for work in progress.
 */
#include "sdk/ads/AdWorker.h"

namespace sdk {

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AdWorker::Post(double delaySeconds, std::function<void()> work) {
  auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
  {
    std::lock_guard lock(mutex_);
    queue_.emplace(due, std::move(work));
  }
  wake_.notify_all();
}

int AdWorker::Pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queue_.size()) + running_;
}

void AdWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = queue_.begin();
    if (Clock::now() < first->first) {
      wake_.wait_until(lock, first->first);
      continue;
    }
    std::function<void()> work = std::move(first->second);
    queue_.erase(first);
    ++running_;
    // Unlocked during the call, so work may itself use Post or Pending without deadlock.
    lock.unlock();
    work();
    lock.lock();
    --running_;
  }
}

}  // namespace sdk
