#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/platform/HttpClient.h"

namespace engine {

// The frame's door to the web: one HttpClient whose completions are delivered at the input step
// of each frame, on the main thread. While the program sees no network (Network::IsReachable,
// the scenario `net offline` command), web requests fail at once as a network error would;
// file:// addresses are local and unaffected. While anything is in flight the system is Busy,
// so headless runs pace frames to real time and game-time time-outs keep their meaning.
// One instance at a time, created after the Engine and destroyed after it (the app owns it).
class HttpSystem : public EngineSystem {
 public:
  HttpSystem();
  ~HttpSystem() override;
  HttpSystem(const HttpSystem&) = delete;
  HttpSystem& operator=(const HttpSystem&) = delete;

  // The live engine's system, or nullptr when none exists (callers then treat requests as failed).
  static HttpSystem* Instance();

  // Text of the error delivered for a web request made while the network is unreachable.
  static constexpr const char* kUnreachable = "network unreachable";

  // Same contracts as HttpClient::Get / Download; the callback runs in a later frame's Input.
  std::uint64_t Get(HttpRequest req, HttpClient::Callback done);
  std::uint64_t Download(HttpRequest req, std::filesystem::path dest, HttpClient::Callback done);
  void Cancel(std::uint64_t id);
  int InFlight() const;

  void Input() override;
  bool Busy() const override;

 private:
  struct Refused {
    std::uint64_t id;
    HttpClient::Callback done;
  };
  bool Offline(const std::string& url) const;
  std::uint64_t Refuse(HttpClient::Callback done);

  std::unique_ptr<HttpClient> client_;
  std::deque<Refused> refused_;
  // Ids of refused requests count down from the top so they never meet the client's ids.
  std::uint64_t nextRefusedId_ = UINT64_MAX;
};

}  // namespace engine
