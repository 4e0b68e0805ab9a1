#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ads/AdWorker.h"
#include "sdk/analytics/AppEventsSdk.h"
#include "sdk/social/AccessTokenFile.h"
#include "sdk/social/SocialSdk.h"

namespace engine {
struct HttpResponse;
}

namespace sdk {

// The desktop social SDK. Login asks the player in the game's own dialog (or takes the answer
// from the settings for unattended runs), then gets an access token for the configured profile
// from the Graph server and keeps it in the data folder. Graph requests go over HTTP to the Graph
// server (tools/kit-server's /graph routes) with the token in a header, never in the address;
// the token is only sent over https or to this machine. Shares open the sharer page in the
// desktop browser, their outcome taken from the settings. App events go to the analytics queue.
class DesktopSocialSdk : public SocialSdk {
 public:
  struct Config {
    std::string graphURL;             // e.g. http://127.0.0.1:8750/graph
    std::string appId;
    std::string clientToken;
    std::string appName = "Hauler";   // who asks in the login dialog
    std::string login = "ask";        // "ask" (the dialog), "accept", "refuse", "cancel"
    std::string profileId;            // who logs in
    std::string profileName;
    std::string share = "success";    // "success", "cancel", "error"
    std::string sharePage;            // the sharer page, "{text}" replaced by the link
    double latency = 0.2;             // seconds before each answer
    double timeout = 10.0;            // seconds for each request
  };
  // Largest Graph answer read, in bytes.
  static constexpr std::int64_t kMaxAnswerBytes = 1024 * 1024;

  // From the settings "Social.*".
  static Config FromSettings();
  // True when a secret may travel to url: https, or plain http to this machine.
  static bool SafeForToken(const std::string& url);

  DesktopSocialSdk(Config config, AccessTokenFile tokenFile);
  ~DesktopSocialSdk() override;

  void Init(Done done) override;
  bool IsInitialized() const override { return events_.IsInitialized(); }
  void ActivateApp() override { ++activations_; }
  int activations() const override { return activations_; }
  bool IsLoggedIn() const override;
  std::string userId() const override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoggedIn done) override;
  void LogOut() override;
  void GraphGet(const std::string& path, Answered done) override;
  void SetShareDialogMode(ShareDialogMode mode) override { shareMode_ = mode; }
  ShareDialogMode shareDialogMode() const { return shareMode_; }
  void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                 const std::string& picture, Shared done) override;
  void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& params) override;
  bool Busy() const override { return inFlight_ > 0 || loginUnderWay_ || worker_.Pending() > 0; }

  // What a Graph answer counts as (GraphResult's rules).
  static GraphResult ReadGraphAnswer(const engine::HttpResponse& r);

 private:
  void Answer(std::function<void()> answer);
  void RequestToken(std::vector<std::string> permissions, LoggedIn done);
  void FinishLogin(LoginResult result, LoggedIn done);

  Config config_;
  AccessTokenFile tokenFile_;
  mutable std::mutex mutex_;
  std::optional<AccessTokenFile::Session> session_;
  std::atomic<int> activations_{0};
  std::atomic<int> inFlight_{0};
  bool loginUnderWay_ = false;
  ShareDialogMode shareMode_ = ShareDialogMode::Automatic;
  // Checked by web completions, which may come after this SDK is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  AppEventsSdk events_;
  // Declared last: destroyed first, so no answer runs on a half-destroyed SDK.
  AdWorker worker_;
};

}  // namespace sdk
