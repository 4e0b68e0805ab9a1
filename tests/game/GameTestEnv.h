/*
 * Gives each game test a new engine and a kit that records instead of acting. SetUp makes the
 * engine first, then loads the settings, points the data path at an empty folder, installs the spy
 * and enters MenuScene; TearDown ends the engine and removes the folder. Game code's kit calls
 * then land as text in the spy's list, and its queries are answered from fields that the test may
 * change at will. Fixtures that override SetUp must call this one before they touch settings or
 * scenes.
 */
#pragma once
// Shared set-up of the game tests: the real settings, a fresh data folder and preferences, an
// engine with scenes named like the game's, and a recording stand-in for the service kit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/bridge/PluginManagerKit.h"
#include "game/bridge/ServiceKit.h"
#include "game/state/StaticVariables.h"

// Records every kit call as text ("ShowToast(500 Added Successfully ...!!)") and answers the
// queries from its fields.
class SpyServiceKit : public ServiceKit {
 public:
  // In call order and never cleared by the spy, so a test that checks a later step clears it or
  // counts entries. The texts are matched exactly, which makes the formats below part of what
  // tests rely on.
  std::vector<std::string> calls;
  bool available = true;
  bool rated = false;
  bool rateEnabled = false;
  bool signedIn = false;
  // Empty unless a test fills them, so by default no level is listed for a rating or share prompt.
  std::vector<int> rateLevels, shareLevels;
  std::string rateMessage = "rate message", shareMessage = "share message";
  bool socialTaken[4] = {false, false, false, false};
  // The callback of the last ShowRewardVideoWithCallback, for the test to answer.
  RewardVideoCallback pendingVideo;

  bool Available() const override { return available; }
  void SetReachedPage(const std::string& page) override { Note("SetReachedPage(" + page + ")"); }
  void RequestRewardedVideoAd() override { Note("RequestRewardedVideoAd"); }
  void RequestInterstitial() override { Note("RequestInterstitial"); }
  void ShowBanner(int type, int position) override {
    Note("ShowBanner(" + std::to_string(type) + "," + std::to_string(position) + ")");
  }
  void ShowLevelCompletedInterstitialAd() override { Note("ShowLevelCompletedInterstitialAd"); }
  void ShowLevelFailedInterstitialAd() override { Note("ShowLevelFailedInterstitialAd"); }
  void ShowPauseToHomeInterstitalAd() override { Note("ShowPauseToHomeInterstitalAd"); }
  void HideBanner(int type) override { Note("HideBanner(" + std::to_string(type) + ")"); }
  void ShowRewardedVideoAd(RewardType_Vantrel reward) override { Note("ShowRewardedVideoAd(" + ToString(reward) + ")"); }
  // The video neither succeeds nor fails by itself: the callback waits in pendingVideo until the
  // test calls it. A second request replaces the first one's callback.
  void ShowRewardVideoWithCallback(RewardVideoCallback callback) override {
    Note("ShowRewardVideoWithCallback");
    pendingVideo = std::move(callback);
  }
  void ShowToast(const std::string& msg) override { Note("ShowToast(" + msg + ")"); }
  void MoreGames() override { Note("MoreGames"); }
  // The leading :: is needed because inside this class the plain name NativeShare means the
  // method, which hides the type.
  void NativeShare(::NativeShare target) override { Note("NativeShare(" + std::to_string(static_cast<int>(target)) + ")"); }
  void ShowSharePopUp(int level) override { Note("ShowSharePopUp(" + std::to_string(level) + ")"); }
  void ShowRatePopUp() override { Note("ShowRatePopUp"); }
  void ShowDesignedRatePopUp(int level) override { Note("ShowDesignedRatePopUp(" + std::to_string(level) + ")"); }
  void RateUS() override { Note("RateUS"); }
  void SignIn() override { Note("SignIn"); }
  bool IsSignedIn() const override { return signedIn; }
  void ShowLeaderboard() override { Note("ShowLeaderboard"); }
  void ShowAcheivments() override { Note("ShowAcheivments"); }
  void PushScoreToLeaderboard(const std::string& id, long long score) override {
    Note("PushScoreToLeaderboard(" + id + "," + std::to_string(score) + ")");
  }
  void UnlockAchievment(const std::string& id) override { Note("UnlockAchievment(" + id + ")"); }
  // The progress is cut to a whole number, not rounded: 99.9 is recorded as 99.
  void ReportProgress(const std::string& id, double progress) override {
    Note("ReportProgress(" + id + "," + std::to_string(static_cast<int>(progress)) + ")");
  }
  bool IsRated() const override { return rated; }
  bool RatePopUpEnabled() const override { return rateEnabled; }
  std::vector<int> RateLevels() const override { return rateLevels; }
  std::vector<int> ShareLevels() const override { return shareLevels; }
  std::string RateMessage() const override { return rateMessage; }
  std::string ShareMessage() const override { return shareMessage; }
  void SocialAction(int index) override { Note("SocialAction(" + std::to_string(index) + ")"); }
  // The range is tested before the array is read, so an index of -1 or 4 answers false instead of
  // reading outside the four entries.
  bool SocialStatus(int index) const override { return index >= 0 && index < 4 && socialTaken[index]; }

  // Number of recorded calls equal to `call`.
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  // The record, the configuration and the back-key stack are the real kit's: tests that build
  // those kit objects see the game's use of them.
  std::string VehicleUnlockTimer() const override { return real_.VehicleUnlockTimer(); }
  void SetVehicleUnlockTimer(const std::string& end) override { real_.SetVehicleUnlockTimer(end); }
  int Vehicle2UnlockHours() const override { return real_.Vehicle2UnlockHours(); }
  std::shared_ptr<CallMethod> PushBackAction(std::shared_ptr<CallMethod> entry, std::function<void()> action) override {
    return real_.PushBackAction(std::move(entry), std::move(action));
  }
  void PopBackAction(const std::shared_ptr<CallMethod>& entry) override { real_.PopBackAction(entry); }

 private:
  void Note(std::string call) { calls.push_back(std::move(call)); }
  // Serves just the forwarded methods above; what goes through it leaves no entry in calls.
  PluginManagerKit real_;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh engine first: settings, registries and caches are its state.
    engine_ = std::make_unique<engine::Engine>();
    engine::Settings::LoadBase(std::filesystem::path(HAULER_SOURCE_DIR) / "content/settings.json");
    // The process id and test name keep test processes that run side by side out of each other's
    // files.
    data_ = std::filesystem::temp_directory_path() /
            ("hauler-game-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run that ended before its TearDown may have left under the same name.
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::Application::SetPersistentDataPath(data_);
    engine::Application::SetHeadless(true);
    engine::SceneFile::SetContentRoot(std::filesystem::path(HAULER_SOURCE_DIR) / "content");
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    // The kit is handed over as a plain pointer and stays the fixture's own, so it has to outlive
    // the game code that calls it.
    ServiceKit::Override(&kit);
    // These scenes have empty builders: game code can load them by name and the test sees the
    // scene change, without the cost or side effects of real content.
    for (const char* name : {"BaseScene", "MenuScene", "BrannowTheme", "LoadingPage"})
      engine_->scenes().Register(name, [](engine::Scene&) {});
    // Loaded at once, so a test body starts with an active scene and needs no frame first.
    engine_->scenes().LoadSceneNow("MenuScene");
  }

  void TearDown() override {
    // The engine ends before its data folder is removed, so whatever it still does while closing
    // finds the folder in place.
    engine_.reset();
    std::filesystem::remove_all(data_);
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  // Advances whole frames of `dt` until at least `seconds` of game time passed.
  void Seconds(double seconds, float dt = 1.0f / 60.0f) {
    // The small allowance keeps rounding in the summed steps from costing an extra frame. Whole
    // frames can overshoot: Seconds(0.1, 0.06f) runs two frames and passes 0.12 s. A step of zero
    // would never reach the end.
    double until = engine::Time::time() + seconds - 1e-6;
    while (engine::Time::time() < until) engine_->Frame(dt);
  }
  engine::Engine& engine() { return *engine_; }

  // Declared before engine_ and therefore destroyed after it, even if the engine was not already
  // released in TearDown.
  SpyServiceKit kit;

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
};
