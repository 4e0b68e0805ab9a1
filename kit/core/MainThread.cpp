#include "kit/core/MainThread.h"

void MainThread::Call(Function func, std::any parameter) {
  std::lock_guard lock(callsLock);
  calls.push_back({std::move(func), std::move(parameter)});
}

void MainThread::Call(Func func) {
  std::lock_guard lock(functionsLock);
  functions.push_back(std::move(func));
}

size_t MainThread::PendingCount() {
  std::scoped_lock lock(callsLock, functionsLock);
  return calls.size() + functions.size();
}

// The head is taken out under the lock: another thread may be appending at that moment, and a
// container must not be read while it is being changed.
bool MainThread::PopCall(CallInfo& out) {
  std::lock_guard lock(callsLock);
  if (calls.empty()) return false;
  out = std::move(calls.front());
  calls.pop_front();
  return true;
}

bool MainThread::PopFunction(Func& out) {
  std::lock_guard lock(functionsLock);
  if (functions.empty()) return false;
  out = std::move(functions.front());
  functions.pop_front();
  return true;
}

void MainThread::Drain() {
  CallInfo call;
  while (PopCall(call))
    if (call.func) call.Execute();
  Func fn;
  while (PopFunction(fn))
    if (fn) fn();
}

// Calls queued before the component started (an SDK answering during start-up) are kept: they
// run with the first pass instead of being dropped.
void MainThread::Start() { Invoke([] { Drain(); }, kDrainInterval, kDrainInterval); }
