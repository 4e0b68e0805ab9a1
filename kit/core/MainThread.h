#pragma once
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Runs work handed over from other threads (SDK callbacks, download completions) on the main
// thread. Call() may be used from any thread at any time; the component, once started, drains
// both queues every 0.01 s of scaled game time (not at all while the time scale is 0): first
// every pending call with a parameter, then every pending call without one, each queue in the
// order it was filled. Work queued while draining runs in the same pass. The queues are the
// program's (any thread may fill them, with or without an engine), but each call belongs to the
// engine that was live when it was queued: another engine drops it.
class MainThread : public engine::Component {
 public:
  using Func = std::function<void()>;
  using Function = std::function<void(std::any parameter)>;
  // A queued call that carries one parameter.
  struct CallInfo {
    Function func;
    std::any parameter;
    void Execute() const { func(parameter); }
  };

  static constexpr float kDrainInterval = 0.01f;

  static void Call(Function func, std::any parameter);
  static void Call(Func func);
  // The answer callback of a request that `owner` starts now, on the main thread: any thread may
  // call it; it queues `work`, which runs on the main thread for `owner` unless that is gone by
  // then. The reference is taken here, when the request starts, so nothing of the owner is
  // touched on the answering thread: an owner destroyed before the answer comes is never read.
  template <class... Answer, class Owner>
  static std::function<void(const Answer&...)> AnswerFor(Owner* owner,
                                                         std::type_identity_t<std::function<void(Owner&, const Answer&...)>> work) {
    engine::Ref<Owner> self(owner);
    return [self, work = std::move(work)](const Answer&... answer) {
      Call([self, work, answer...] {
        if (Owner* o = self.get()) work(*o, answer...);
      });
    };
  }
  // Calls waiting in both queues.
  static size_t PendingCount();
  // One drain pass (what the component runs every interval).
  static void Drain();

  void Start() override;

 private:
  static bool PopCall(CallInfo& out);
  static bool PopFunction(Func& out);

  // Each entry with the serial of the engine it was queued for.
  template <class T>
  using Queue = std::deque<std::pair<std::uint64_t, T>>;
  template <class T>
  static bool PopCurrent(std::mutex& lock, Queue<T>& queue, T& out);

  static inline std::mutex callsLock;
  static inline std::mutex functionsLock;
  static inline Queue<CallInfo> calls;
  static inline Queue<Func> functions;
};
