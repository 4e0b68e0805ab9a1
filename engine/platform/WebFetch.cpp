/*
 * Runs one HTTP request or download for a coroutine. Start gives the HttpSystem a callback that
 * fills a shared State, and the awaiting coroutine waits on that State's operation; without an
 * HttpSystem the State is finished at once with an error.
 */
#include "engine/platform/WebFetch.h"

#include "engine/platform/HttpSystem.h"

namespace engine {

// Shared with the completion callback, which may outlive the fetch by a frame.
struct WebFetch::State {
  std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
  HttpResponse response;
};

WebFetch::WebFetch(HttpRequest request) { Start(std::move(request), nullptr); }

WebFetch::WebFetch(HttpRequest request, std::filesystem::path dest) { Start(std::move(request), &dest); }

WebFetch::~WebFetch() { Cancel(); }

void WebFetch::Start(HttpRequest request, const std::filesystem::path* dest) {
  state_ = std::make_shared<State>();
  http_ = HttpSystem::Instance();
  if (!http_) {
    state_->response.error = kNoHttp;
    state_->operation->isDone = true;
    return;
  }
  auto done = [state = state_](const HttpResponse& r) {
    // Stored before isDone is set, because isDone is what tells the waiting side that the response
    // can be read.
    state->response = r;
    state->operation->progress = 1.0f;
    state->operation->isDone = true;
  };
  id_ = dest ? http_->Download(std::move(request), *dest, std::move(done)) : http_->Get(std::move(request), std::move(done));
}

bool WebFetch::done() const { return state_->operation->isDone; }

const HttpResponse& WebFetch::response() const { return state_->response; }

void WebFetch::Cancel() {
  // Comparing instances keeps a system that has since gone or been replaced from being called
  // through the old pointer.
  if (id_ && !done() && HttpSystem::Instance() == http_) http_->Cancel(id_);
  id_ = 0;
}

void WebFetch::Awaiter::await_suspend(Co::Handle h) const { h.promise().wait = WaitFor(fetch->state_->operation).state; }

}  // namespace engine
