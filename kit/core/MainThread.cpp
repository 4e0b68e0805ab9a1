#include "kit/core/MainThread.h"

#include "engine/core/Engine.h"

void MainThread::Call(Function func, std::any parameter) {
  std::lock_guard lock(callsLock);
  calls.emplace_back(engine::Engine::Serial(), CallInfo{std::move(func), std::move(parameter)});
}

void MainThread::Call(Func func) {
  std::lock_guard lock(functionsLock);
  functions.emplace_back(engine::Engine::Serial(), std::move(func));
}

size_t MainThread::PendingCount() {
  std::scoped_lock lock(callsLock, functionsLock);
  const std::uint64_t live = engine::Engine::Serial();
  size_t n = 0;
  for (const auto& c : calls) n += c.first == live;
  for (const auto& f : functions) n += f.first == live;
  return n;
}

// The head is taken out under the lock: another thread may be appending at that moment, and a
// container must not be read while it is being changed. Entries of an earlier engine are dropped.
template <class T>
bool MainThread::PopCurrent(std::mutex& lock, Queue<T>& queue, T& out) {
  std::lock_guard guard(lock);
  const std::uint64_t live = engine::Engine::Serial();
  while (!queue.empty()) {
    auto [serial, entry] = std::move(queue.front());
    queue.pop_front();
    if (serial != live) continue;
    out = std::move(entry);
    return true;
  }
  return false;
}

bool MainThread::PopCall(CallInfo& out) { return PopCurrent(callsLock, calls, out); }

bool MainThread::PopFunction(Func& out) { return PopCurrent(functionsLock, functions, out); }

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
