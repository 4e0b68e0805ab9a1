#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

typedef void CURLM;  // same declaration as <curl/multi.h>; keeps curl out of this header

namespace engine {

// Asynchronous web requests and file downloads on libcurl's multi interface, driven by one worker
// thread that the client owns. Completions are queued and delivered on the owner's thread by
// Poll(), which the engine's frame loop calls once per frame; no callback ever runs elsewhere.
// Get, Download, Cancel and InFlight may be called from any thread.
class HttpClient {
 public:
  // Receives the finished request's response on the owner's thread.
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  // Cancels everything in flight and joins the worker; no callback runs afterwards.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Fetches req.url into HttpResponse::body. Returns the request's id (never 0).
  std::uint64_t Get(HttpRequest req, Callback done);
  // Fetches req.url into dest: written to dest + ".part" and renamed over dest only after a
  // complete 2xx transfer; on any failure the .part is removed and an older dest is kept.
  std::uint64_t Download(HttpRequest req, std::filesystem::path dest, Callback done);
  // Abandons a request; its callback never runs after this returns (unless it is running now).
  void Cancel(std::uint64_t id);
  // Requests issued and neither delivered nor cancelled yet; the headless loop paces frames to
  // real time while this is above zero.
  int InFlight() const;
  // Runs the callbacks of finished requests on the calling thread, in completion order.
  void Poll();

 private:
  struct Pending {
    std::uint64_t id = 0;
    HttpRequest request;
    std::filesystem::path dest;  // empty for Get
    std::chrono::steady_clock::time_point issued;
  };
  struct Completion {
    std::uint64_t id = 0;
    HttpResponse response;
  };
  struct Transfer;
  using TransferMap = std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>>;

  std::uint64_t Submit(HttpRequest req, std::filesystem::path dest, Callback done);
  void Complete(std::uint64_t id, HttpResponse response);
  void Run();
  void Start(Pending pending, TransferMap& active);
  void Drain(TransferMap& active);
  HttpResponse Finish(Transfer& transfer, int code);

  mutable std::mutex mutex_;
  std::unordered_map<std::uint64_t, Callback> callbacks_;  // present until delivered or cancelled
  std::vector<Pending> pending_;                           // issued, not yet picked up by the worker
  std::vector<std::uint64_t> cancelled_;                   // for the worker to abort
  std::deque<Completion> completed_;                       // for Poll, in completion order
  std::uint64_t nextId_ = 1;
  bool stopping_ = false;
  CURLM* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace engine
