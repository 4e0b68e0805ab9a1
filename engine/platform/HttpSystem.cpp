/*
 * Sends web requests to the owned HttpClient, or into a local queue of refusals when Network
 * reports no link at the moment of the call. Input answers both kinds: queued refusals first, then
 * the client's completions through Poll. Refused requests carry ids of their own, so Cancel
 * searches the refusal queue before it asks the client.
 */
#include "engine/platform/HttpSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Network.h"

namespace engine {

HttpSystem::HttpSystem() : client_(std::make_unique<HttpClient>()) {
  if (!Engine::Exists()) return;
  Engine::Get().SetSlot(this);
  Engine::Get().AddSystem(this);
}

// Refusals still queued are dropped without their callbacks running.
HttpSystem::~HttpSystem() {
  if (Engine::Exists()) {
    Engine::Get().RemoveSystem(this);
    Engine::Get().SetSlot<HttpSystem>(nullptr, this);
  }
  client_.reset();  // joins the worker; no callback runs after this
}

HttpSystem* HttpSystem::Instance() { return Engine::FindSlotted<HttpSystem>(); }

bool HttpSystem::Offline(const std::string& url) const {
  // rfind from position 0 can match only at the start, so this is a prefix test.
  return url.rfind("file://", 0) != 0 && !Network::IsReachable();
}

std::uint64_t HttpSystem::Refuse(HttpClient::Callback done) {
  std::uint64_t id = nextRefusedId_--;
  refused_.push_back({id, std::move(done)});
  return id;
}

std::uint64_t HttpSystem::Get(HttpRequest req, HttpClient::Callback done) {
  if (Offline(req.url)) return Refuse(std::move(done));
  return client_->Get(std::move(req), std::move(done));
}

std::uint64_t HttpSystem::Download(HttpRequest req, std::filesystem::path dest, HttpClient::Callback done) {
  if (Offline(req.url)) return Refuse(std::move(done));
  return client_->Download(std::move(req), std::move(dest), std::move(done));
}

void HttpSystem::Cancel(std::uint64_t id) {
  auto it = std::find_if(refused_.begin(), refused_.end(), [id](const Refused& r) { return r.id == id; });
  if (it != refused_.end()) {
    refused_.erase(it);
    return;
  }
  client_->Cancel(id);
}

int HttpSystem::InFlight() const { return client_->InFlight() + static_cast<int>(refused_.size()); }

void HttpSystem::Input() {
  // Refusals queued by this frame's callbacks wait for the next frame, like real completions.
  auto due = std::move(refused_);
  // A moved-from deque has unspecified contents; clearing it gives the callbacks below a known
  // empty queue to add to.
  refused_.clear();
  HttpResponse failed;
  failed.error = kUnreachable;
  for (auto& r : due)
    if (r.done) r.done(failed);
  client_->Poll();
}

bool HttpSystem::Busy() const { return InFlight() > 0; }

}  // namespace engine
