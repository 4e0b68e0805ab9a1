#pragma once
#include <functional>

#include "engine/core/Coroutine.h"

namespace engine {

// Work that would stall a frame (decoding a large picture, checking a downloaded file) run on a
// worker thread while a step sequence waits for it. The work must own everything it touches
// (capture shared pointers, never the component or engine objects): if the waiting sequence
// dies first, the work still finishes on its own data. While any job runs the engine counts as
// busy, so headless runs keep pace with real time as they do for downloads.
class BackgroundJob {
 public:
  // At most this many jobs run at once, each on a thread this much nicer than the program's.
  static constexpr int kRunningAtOnce = 2;
  static constexpr int kNiceness = 10;

  // The step sequence that runs work on a new thread and resumes in the first frame after it
  // ended. Await it from a local: `Co job = BackgroundJob::Run(...); co_await job;`.
  static Co Run(std::function<void()> work);
};

}  // namespace engine
