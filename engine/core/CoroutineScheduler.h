#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;

// Runs step sequences and timed calls for components. Entries die with their owner: an entry whose
// owner was destroyed or disabled is dropped without being resumed.
class CoroutineScheduler {
 public:
  ~CoroutineScheduler();
  // Runs a sequence for its owner from the next Tick; returns its id.
  int Start(Component* owner, Co sequence);
  // Drops a sequence without resuming it again.
  void Stop(int id);
  // Calls fn after delay seconds of scaled time, then every repeat seconds when repeat > 0.
  void Invoke(Component* owner, std::function<void()> fn, float delay, float repeat);
  // Drops everything the owner runs (disabled or destroyed).
  void CancelOwnedBy(const Component* owner);
  // Drops the owner's timed calls only.
  void CancelInvokesOf(const Component* owner);
  // Drops the owner's sequences only.
  void StopCoroutinesOf(const Component* owner);
  // Resumes every sequence whose wait is over and fires due timed calls.
  void Tick();
  int RunningCount() const;
  void Clear();

 private:
  struct Entry {
    int id;
    Component* owner;
    std::weak_ptr<void> token;
    Co::Handle root;
    bool cancelled = false;
    bool running = false;
  };
  struct Timed {
    Component* owner;
    std::weak_ptr<void> token;
    std::function<void()> fn;
    double due;
    float repeat;
    bool cancelled = false;
  };
  bool Step(Entry& e);
  static bool OwnerGone(const std::weak_ptr<void>& token, const Component* owner);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Timed>> timed_;
  int nextId_ = 1;
};

}  // namespace engine
