#include "kit/core/MainThread.h"

void MainThread::Call(Function func, std::any parameter) { Calls::Post(CallInfo{std::move(func), std::move(parameter)}); }

void MainThread::Call(Func func) { Functions::Post(std::move(func)); }

size_t MainThread::PendingCount() { return Calls::Pending() + Functions::Pending(); }

void MainThread::Drain() {
  CallInfo call;
  while (Calls::Take(call))
    if (call.func) call.Execute();
  Func fn;
  while (Functions::Take(fn))
    if (fn) fn();
}

// Calls queued before the component started (an SDK answering during start-up) are kept: they
// run with the first pass instead of being dropped.
void MainThread::Start() { Invoke([] { Drain(); }, kDrainInterval, kDrainInterval); }
