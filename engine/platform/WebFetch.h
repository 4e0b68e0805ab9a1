#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

class HttpSystem;

// One web request or download that a step sequence awaits:
//   engine::WebFetch fetch(request);
//   const engine::HttpResponse& r = co_await fetch;
// Constructing it starts the transfer through the HttpSystem; without one it has already failed.
// GCC 12 destroys non-trivial temporaries of a co_await expression twice, so a fetch is only
// awaitable as a named local (awaiting a temporary does not compile) and what the co_await
// expression creates is trivially destructible. A fetch that dies in flight (its sequence ended
// with its owner) cancels the transfer; the response is never delivered to freed memory.
class WebFetch {
 public:
  // Fetches request.url into the response body.
  explicit WebFetch(HttpRequest request);
  // Downloads request.url into dest (HttpClient::Download's contract).
  WebFetch(HttpRequest request, std::filesystem::path dest);
  ~WebFetch();
  WebFetch(const WebFetch&) = delete;
  WebFetch& operator=(const WebFetch&) = delete;

  // Error text of a fetch made while no HttpSystem exists.
  static constexpr const char* kNoHttp = "no web requests in this program";

  // The response has arrived (or the fetch failed at once).
  bool done() const;
  // The delivered response; meaningful once done().
  const HttpResponse& response() const;
  // Abandons the transfer; done() stays false and nothing is delivered afterwards.
  void Cancel();

  // What `co_await fetch` creates: suspends until the response is in, then yields it.
  struct Awaiter {
    WebFetch* fetch;
    bool await_ready() const noexcept { return fetch->done(); }
    void await_suspend(Co::Handle h) const;
    const HttpResponse& await_resume() const noexcept { return fetch->response(); }
  };
  Awaiter operator co_await() & { return {this}; }
  void operator co_await() && = delete;

 private:
  struct State;
  void Start(HttpRequest request, const std::filesystem::path* dest);

  std::shared_ptr<State> state_;
  HttpSystem* http_ = nullptr;  // the system that carries the transfer
  std::uint64_t id_ = 0;
};

}  // namespace engine
