#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace sdk {

// The ad network's own thread: runs posted work after a delay, in due order (work due at the
// same moment runs in the order it was posted). Work still pending at destruction is dropped.
class AdWorker {
 public:
  AdWorker();
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Callable from any thread.
  void Post(double delaySeconds, std::function<void()> work);
  // Work posted and not finished yet.
  int Pending() const;

 private:
  using Clock = std::chrono::steady_clock;
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::function<void()>> queue_;
  int running_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace sdk
