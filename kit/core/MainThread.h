#pragma once
#include <any>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ThreadInbox.h"

// Runs work handed over from other threads (SDK callbacks, download completions) on the main
// thread. Call() may be used from any thread at any time; the component, once started, drains
// both queues every 0.01 s of scaled game time (not at all while the time scale is 0): first
// every pending call with a parameter, then every pending call without one, each queue in the
// order it was filled. Work queued while draining runs in the same pass. The queues are the live
// engine's (any thread may fill them): a call queued while no engine lives is dropped, and one
// queued for an engine never runs in the next.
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
  using Calls = engine::ThreadInbox<MainThread, CallInfo>;
  using Functions = engine::ThreadInbox<MainThread, Func>;
};
