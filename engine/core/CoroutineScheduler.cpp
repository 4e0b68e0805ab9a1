/*
 * Runs step sequences and delayed calls on behalf of components. Start takes over a sequence and
 * runs it to its first wait; Tick later resumes those whose innermost wait is over, then makes the
 * timed calls that are due. Stopping only sets a mark, because a sequence may stop itself while it
 * is executing. Entries are erased at the end of each pass in Tick, so indexes hold while
 * callbacks run.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

void CoroutineScheduler::Clear() {
  for (auto& e : entries_)
    if (e->root) e->root.destroy();
  entries_.clear();
  timed_.clear();
}

// The token has to be asked first: once it has expired, owner may no longer be dereferenced.
bool CoroutineScheduler::OwnerGone(const std::weak_ptr<void>& token, const Component* owner) {
  return token.expired() || !owner->live;
}

int CoroutineScheduler::Start(Component* owner, Co sequence) {
  if (!sequence.Valid()) return 0;
  if (!owner->live) {
    Log::Warning("StartCoroutine on an inactive component of '" + owner->name() + "' ignored");
    return 0;
  }
  auto e = std::make_unique<Entry>(Entry{nextId_++, owner, owner->Token(), sequence.Release()});
  Entry* raw = e.get();
  int id = raw->id;
  // Stored before its first step so that the sequence can already be found and stopped from
  // within. The entry lives on the heap, so raw stays valid if that step starts others and the
  // vector grows.
  entries_.push_back(std::move(e));
  Step(*raw);  // runs synchronously up to its first wait, like a plain call
  return id;
}

// Resumes the innermost running sequence; returns true when the root finished or was cancelled.
bool CoroutineScheduler::Step(Entry& e) {
  if (!e.root) return true;
  Co::Handle leaf = e.root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  e.running = true;
  // When the innermost sequence ends, control passes straight to its parent, so one resume can run
  // through several levels.
  leaf.resume();
  e.running = false;
  // A stop requested during the resume takes effect here, once the coroutine is no longer
  // executing.
  if (e.cancelled || e.root.done()) {
    e.root.destroy();
    e.root = {};
    return true;
  }
  return false;
}

void CoroutineScheduler::Stop(int id) {
  for (auto& e : entries_)
    if (e->id == id) e->cancelled = true;
}

void CoroutineScheduler::StopCoroutinesOf(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->cancelled = true;
}

void CoroutineScheduler::CancelInvokesOf(const Component* owner) {
  for (auto& t : timed_)
    if (t->owner == owner) t->cancelled = true;
}

// An entry that is executing is only marked, and Step destroys it after it suspends. Emptied
// entries stay in the list until Tick erases them.
void CoroutineScheduler::CancelOwnedBy(const Component* owner) {
  StopCoroutinesOf(owner);
  CancelInvokesOf(owner);
  // Frames not currently executing can go at once, so nothing of a dead owner stays alive.
  for (auto& e : entries_)
    if (e->owner == owner && !e->running && e->root) {
      e->root.destroy();
      e->root = {};
    }
}

void CoroutineScheduler::Invoke(Component* owner, std::function<void()> fn, float delay, float repeat) {
  timed_.push_back(std::make_unique<Timed>(
      Timed{owner, owner->Token(), std::move(fn), Time::time() + delay, repeat}));
}

void CoroutineScheduler::Tick() {
  // Sequences started during this pass land beyond count and wait for the next Tick; Start has
  // already run their first step.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.root) continue;
    if (e.cancelled || OwnerGone(e.token, e.owner)) {
      e.root.destroy();
      e.root = {};
      continue;
    }
    Co::Handle leaf = e.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (leaf.promise().wait.Ready()) Step(e);
  }
  std::erase_if(entries_, [](const auto& e) { return !e->root; });

  // Read after the sequences ran, so a call they added with no delay can still fire in this Tick.
  size_t timedCount = timed_.size();
  for (size_t i = 0; i < timedCount; ++i) {
    Timed& t = *timed_[i];
    if (t.cancelled || OwnerGone(t.token, t.owner)) {
      t.cancelled = true;
      continue;
    }
    if (Time::time() + 1e-9 < t.due) continue;
    if (t.repeat > 0.0f) {
      t.due += t.repeat;
      // Missed repeats are dropped, not made up. With due 1.0 and repeat 0.5, a tick at 1.2 sets
      // 1.5 and keeps the rhythm; a tick at 2.0 finds 1.5 already past and sets 2.5.
      if (t.due < Time::time()) t.due = Time::time() + t.repeat;
    } else {
      t.cancelled = true;
    }
    auto fn = t.fn;  // the call may add timed calls and move the vector
    fn();
  }
  std::erase_if(timed_, [](const auto& t) { return t->cancelled; });
}

int CoroutineScheduler::RunningCount() const {
  // Finished or cancelled entries can linger until the next Tick, so they are left out of the
  // count.
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const auto& e) { return e->root && !e->cancelled; }));
}

}  // namespace engine
