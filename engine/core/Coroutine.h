#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Something a step sequence can wait for that completes over later frames (scene loads, web requests).
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  // Scene loads stop at 0.9 until this is true.
  bool allowSceneActivation = true;
};

// What a suspended step sequence waits for before its next step.
struct WaitState {
  enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, Async };
  Kind kind = Kind::None;
  int fromFrame = 0;          // never resumes in the frame it suspended
  double until = 0.0;         // target time for the two second-waits
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;

  // Whether the wait is over, checked once per frame by the scheduler.
  bool Ready() const;
};

// A step sequence: a C++20 coroutine run by the engine on behalf of a component.
// Write steps as `co_await WaitForSeconds(1.0f);`. Never give a sequence reference parameters
// or make it a capturing lambda: it outlives the caller's frame.
// GCC 12 destroys non-trivial temporaries of a co_await expression twice: await a nested sequence
// with non-trivial arguments, or a WaitUntil whose lambda captures owning objects, from a local
// (`auto w = WaitUntil(...); co_await w;`), never as a temporary.
class Co {
 public:
  // The coroutine protocol the compiler calls; sequences start suspended and hand control back to the sequence that awaits them when they end.
  struct promise_type {
    WaitState wait;
    std::coroutine_handle<promise_type> child;   // innermost running nested sequence
    std::coroutine_handle<promise_type> parent;  // who awaits this one

    Co get_return_object() { return Co(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Resumer {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto parent = h.promise().parent;
          if (parent) {
            parent.promise().child = {};
            return parent;
          }
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Resumer{};
    }
    void return_void() {}
    void unhandled_exception();
  };
  // The coroutine a Co owns.
  using Handle = std::coroutine_handle<promise_type>;

  Co() = default;
  explicit Co(Handle h) : handle_(h) {}
  Co(Co&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  // Takes over another sequence, destroying the one held before.
  Co& operator=(Co&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Co() { Reset(); }

  // Gives up ownership of the coroutine (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }
  // Whether this holds a coroutine.
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting another sequence runs it to its end inside this one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
    handle_.promise().parent = awaiting;
    awaiting.promise().child = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The awaitable behind every wait; sets the innermost sequence's wait state.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Co::Handle h) { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};

WaitAwaiter WaitForSeconds(float seconds);          // scaled game time
WaitAwaiter WaitForSecondsRealtime(float seconds);  // real time, unaffected by time scale
WaitAwaiter NextFrame();  // resumes in the next frame
WaitAwaiter WaitUntil(std::function<bool()> condition);  // resumes in the first frame the condition holds
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);  // resumes once the operation is done

}  // namespace engine
