#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/social/SocialSdk.h"

namespace sdk {

// A social SDK for unit tests: behaviour scripted through its public fields, answers held until
// Deliver() runs them on another thread (so tests choose the order of events). Calls are recorded.
class FakeSocialSdk : public SocialSdk {
 public:
  LoginResult::Outcome loginOutcome = LoginResult::Outcome::Success;
  ShareResult::Outcome shareOutcome = ShareResult::Outcome::Success;
  std::string profileId = "1001";
  // Graph answers by path as the caller gave it; a path without one answers an error.
  std::map<std::string, GraphResult> graph;
  bool loggedIn = false;

  // What was asked, in order.
  std::vector<std::vector<std::string>> loginRequests;
  std::vector<std::string> graphRequests;
  std::vector<std::string> sharedLinks;
  std::vector<std::string> events;
  ShareDialogMode shareMode = ShareDialogMode::Automatic;
  int logOuts = 0;

  void Init(Done done) override;
  bool IsInitialized() const override;
  void ActivateApp() override { ++activations_; }
  int activations() const override { return activations_; }
  bool IsLoggedIn() const override;
  std::string userId() const override { return IsLoggedIn() ? profileId : std::string(); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoggedIn done) override;
  void LogOut() override;
  void GraphGet(const std::string& path, Answered done) override;
  void SetShareDialogMode(ShareDialogMode mode) override { shareMode = mode; }
  void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                 const std::string& picture, Shared done) override;
  void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& params) override;
  bool Busy() const override { return pending() > 0; }

  // Runs every held answer, in order, on a thread of its own; returns how many ran.
  int Deliver();
  int pending() const;

 private:
  void Hold(std::function<void()> answer);
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> held_;
  bool initialized_ = false;
  int activations_ = 0;
};

}  // namespace sdk
