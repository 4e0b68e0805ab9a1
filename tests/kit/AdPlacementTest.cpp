#include <map>
#include <string>
#include <vector>

#include "KitTestEnv.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kit/ads/AdmobHandler_Vantrel.h"
#include "kit/ads/AppOpenAdManager.h"
#include "kit/analytics/FirebaseAnalyticsHandler_Vantrel.h"
#include "kit/core/BridgeManager_Vantrel.h"
#include "kit/core/InternetHandler.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"
#include "sdk/ads/FakeAdNetwork.h"
#include "sdk/analytics/AnalyticsPipeline.h"

using sdk::AdKind;

namespace {

// The first scene's kit with the scriptable ad network: started offline (no server here), then
// online by hand with the configuration an online start fixes (four ADMOB entries, a rotating
// head of two).
class AdPlacementTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    sdk::AdNetwork::Override(&ads);
    engine::Network::Override(false);
    engine::GameObject* o = engine().CreateObject("PluginManager");
    pm = o->AddComponent<PluginManager>();
    for (auto add : {+[](engine::GameObject* g) { g->AddComponent<InternetHandler>(); },
                     +[](engine::GameObject* g) { g->AddComponent<MainThread>(); },
                     +[](engine::GameObject* g) { g->AddComponent<ServerDataHandler>(); },
                     +[](engine::GameObject* g) { g->AddComponent<VantrelLibHandler_Vantrel>(); },
                     +[](engine::GameObject* g) { g->AddComponent<BridgeManager_Vantrel>(); },
                     +[](engine::GameObject* g) { g->AddComponent<GameDataHandler>(); },
                     +[](engine::GameObject* g) { g->AddComponent<AdmobHandler_Vantrel>(); },
                     +[](engine::GameObject* g) { g->AddComponent<AppOpenAdManager>(); }})
      add(o);
    EXPECT_TRUE(RunUntil([] { return engine::Engine::Get().scenes().activeSceneName() == "MenuScene"; }));
    engine::Network::Override(true);
    pm->isInternetAvailable = true;
    ServerDataHandler::Instance->ApplyFixedAdSettings();
    config().AdsDelay = {0.0f, 1.0f, 1.0f};
    pm->lastShown = 100.0f;
    KitGame::Register(&game);
  }

  BaseData& config() { return ServerDataHandler::Instance->BaseData; }
  // Lets queued SDK answers reach the kit (the queue drains every 0.01 s).
  void Settle() { Frames(3); }
  void LoadRewarded() {
    pm->RequestRewardedVideoAd();
    ads.Loaded(AdKind::Rewarded);
    Settle();
    ASSERT_EQ(pm->LoadedRewardedAd, ADS::ADMOB);
  }
  // The last toast (no toast panel here: they go to the native class).
  std::string LastToast() {
    auto calls = native->CallsOf("showMessage");
    return calls.empty() ? std::string() : std::get<std::string>(calls.back().args[0]);
  }
  // One rewarded request with a callback that records what it heard.
  void ShowWithCallback() {
    pm->ShowRewardVideoWithCallback([this](bool rewarded) { heard.push_back(rewarded); });
  }

  // The game side: each reward branch target counts its calls.
  struct CountingGame : KitGame {
    std::map<std::string, int> paid;
    void VideoSuccessDoubleReward() override { ++paid["DoubleReward"]; }
    void VideoSuccessWatchAndEarn() override { ++paid["WatchAndEarn"]; }
    void VideoSuccessUpgradeUnlock() override { ++paid["UpgradeUnlock"]; }
    void ResumeVideoSuccess() override { ++paid["Resume"]; }
    void LevelClearVideoSuccess() override { ++paid["LevelClear"]; }
  };

  sdk::FakeAdNetwork ads;
  PluginManager* pm = nullptr;
  std::vector<bool> heard;
  CountingGame game;
  std::map<std::string, int>& paid = game.paid;
};

TEST_F(AdPlacementTest, AVideoWithACallbackPaysThroughItOnceAndRunsNoFixedBranch) {
  LoadRewarded();
  ShowWithCallback();
  ads.Shown(AdKind::Rewarded);
  ads.Earned(AdKind::Rewarded);
  ads.Earned(AdKind::Rewarded);  // a repeated answer
  Settle();
  // The ad is still up (its end card): the reward waits for the close.
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(engine::Log::Contains("On Rewarded Video Finished"));
  ads.Closed(AdKind::Rewarded);
  Settle();
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_TRUE(paid.empty());
  EXPECT_TRUE(engine::Log::Contains("On Rewarded Video Finished:::Coins"));
  // The next video is asked for; a second outcome without a registration reaches no one.
  EXPECT_EQ(ads.Count("load rewarded"), 2);
  ads.Closed(AdKind::Rewarded);
  Settle();
  EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(AdPlacementTest, ClosedEarlyTheCallbackHearsFalseOnceAndNothingIsPaid) {
  LoadRewarded();
  ShowWithCallback();
  ads.Closed(AdKind::Rewarded);
  ads.Earned(AdKind::Rewarded);  // too late: that show is over
  Settle();
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_TRUE(paid.empty());
  EXPECT_FALSE(engine::Log::Contains("On Rewarded Video Finished"));
  EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING);
}

// A video asked for without a callback is paid by the branch of the kind the request named,
// whatever RewardPlacement the build carries; unnamed requests use RewardPlacement.
TEST_F(AdPlacementTest, AVideoWithoutACallbackPaysTheBranchOfItsKindOnce) {
  const std::pair<RewardType_Vantrel, const char*> cases[] = {
      {RewardType_Vantrel::Coins, "WatchAndEarn"},        {RewardType_Vantrel::DoubleReward, "DoubleReward"},
      {RewardType_Vantrel::FreeCashVideo, "DoubleReward"}, {RewardType_Vantrel::Unlock, "UpgradeUnlock"},
      {RewardType_Vantrel::WatchToResume, "Resume"},       {RewardType_Vantrel::LevelClear, "LevelClear"},
      {RewardType_Vantrel::Revive, nullptr},
  };
  for (const auto& [kind, target] : cases) {
    paid.clear();
    LoadRewarded();
    pm->ShowRewardedVideoAd(kind);
    ads.Earned(AdKind::Rewarded);
    ads.Closed(AdKind::Rewarded);
    Settle();
    if (target) EXPECT_EQ(paid, (std::map<std::string, int>{{target, 1}})) << ToString(kind);
    else EXPECT_TRUE(paid.empty()) << ToString(kind);
  }
}

TEST_F(AdPlacementTest, ACallbackOfAVideoThatNeverPlayedIsNotPaidByALaterOne) {
  // Nothing loaded: the player is told, the request is over.
  ShowWithCallback();
  EXPECT_FALSE(pm->RewardSuccessEvent);
  EXPECT_EQ(LastToast(), BridgeManager_Vantrel::kNoVideoToast);
  // Offline: the same.
  pm->isInternetAvailable = false;
  ShowWithCallback();
  EXPECT_FALSE(pm->RewardSuccessEvent);
  EXPECT_EQ(LastToast(), "Network Not Available");
  pm->isInternetAvailable = true;
  // Another caller's video pays that caller only.
  LoadRewarded();
  pm->ShowRewardedVideoAd(RewardType_Vantrel::Coins);
  ads.Earned(AdKind::Rewarded);
  ads.Closed(AdKind::Rewarded);
  Settle();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(paid["WatchAndEarn"], 1);
}

// A show that fails to present tells its caller once; the listeners stay single, so the next
// video's reward is delivered once.
TEST_F(AdPlacementTest, AFailedPresentationEndsTheRequestOnceAndTheNextVideoPaysOnce) {
  LoadRewarded();
  ShowWithCallback();
  ads.FailedToPresent(AdKind::Rewarded, "Presentation failed");
  ads.FailedToPresent(AdKind::Rewarded, "Presentation failed");
  Settle();
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(LastToast(), BridgeManager_Vantrel::kNoVideoToast);
  EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING);
  ads.Loaded(AdKind::Rewarded);
  Settle();
  heard.clear();
  ShowWithCallback();
  ads.Earned(AdKind::Rewarded);
  ads.Closed(AdKind::Rewarded);
  Settle();
  EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(AdPlacementTest, AnswersFromTheSdkThreadTakeEffectOnTheMainThread) {
  ads.onOtherThread = true;
  pm->RequestRewardedVideoAd();
  ads.Loaded(AdKind::Rewarded);
  EXPECT_EQ(pm->LoadedRewardedAd, ADS::LOADING);  // queued, not applied on the SDK's thread
  Settle();
  EXPECT_EQ(pm->LoadedRewardedAd, ADS::ADMOB);
  ShowWithCallback();
  ads.Earned(AdKind::Rewarded);
  ads.Closed(AdKind::Rewarded);
  EXPECT_TRUE(heard.empty());
  Settle();
  EXPECT_EQ(heard, std::vector<bool>{true});
}

// With every load succeeding, interstitial requests start at 0, 1, 0, 1 ...
TEST_F(AdPlacementTest, InterstitialRequestsAlternateBetweenTheFirstTwoEntries) {
  std::vector<int> indices;
  for (int i = 0; i < 4; ++i) {
    pm->RequestInterstitial();
    indices.push_back(pm->RequestInterstitialIndex);
    Frames(2);  // the request routine waits a frame
    ads.Loaded(AdKind::Interstitial);
    Settle();
    ASSERT_EQ(pm->LoadedAd, ADS::ADMOB);
    pm->ShowInterstialAd();
    EXPECT_EQ(pm->LoadedAd, ADS::NONE);
    pm->lastShown = 100.0f;
  }
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(ads.Count("show interstitial"), 4);
}

// Failures move on at once until every entry failed; then the round waits instead of asking
// again for ever, and a request made meanwhile does not cut the wait short.
TEST_F(AdPlacementTest, FailingNetworksAreAskedOncePerEntryThenTheKitWaits) {
  engine::Settings::Set("AdNetwork.retryDelay", 1.0f);
  pm->RequestInterstitial();
  for (int i = 0; i < 8; ++i) {
    Frames(2);
    ads.FailedToLoad(AdKind::Interstitial, "No fill");
    Settle();
  }
  EXPECT_EQ(ads.Count("load interstitial"), 4);
  pm->RequestInterstitial();
  Frames(2);
  EXPECT_EQ(ads.Count("load interstitial"), 4);
  Frames(60);  // the wait (real seconds: frames of 1/60 s here)
  EXPECT_EQ(ads.Count("load interstitial"), 5);
}

TEST_F(AdPlacementTest, AGameRequestInsideTheAdToAdDelayWaitsForItWithoutMovingOn) {
  config().AdsDelay.AdToAdDelay = 5.0f;
  pm->lastShown = 0.0f;
  pm->RequestInterstitial();
  Frames(60);  // one second
  EXPECT_EQ(ads.Count("load interstitial"), 0);
  EXPECT_EQ(pm->LoadedAd, ADS::LOADING);
  EXPECT_EQ(pm->RequestInterstitialIndex, 0);
  Frames(250);
  EXPECT_EQ(ads.Count("load interstitial"), 1);
  int refusals = 0;
  for (const auto& line : engine::Log::History()) refusals += line.find("Still In Delay Time") != std::string::npos;
  EXPECT_EQ(refusals, 1);
}

// Entries without a handler and a failed first-scene load leave no LOADING behind.
TEST_F(AdPlacementTest, NoEntryOrFirstSceneFailureBlocksInterstitials) {
  config().InterstitialAds = {ADS::VANTREL, ADS::VUNGLE, ADS::ADMOB};
  config().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
  pm->RequestInterstitial();
  EXPECT_EQ(pm->RequestInterstitialIndex, 2);
  Frames(2);
  ads.Loaded(AdKind::Interstitial);
  Settle();
  EXPECT_EQ(pm->LoadedAd, ADS::ADMOB);
  // Back in the first scene a failure moves the game on once and frees the request.
  engine().scenes().LoadSceneNow("BaseScene");
  pm->ShowInterstialAd();
  config().InterstitialAds = {ADS::ADMOB};
  int loads = pm->nextSceneLoads();
  pm->RequestInterstitial();
  Frames(2);
  ads.FailedToLoad(AdKind::Interstitial, "No fill");
  Settle();
  EXPECT_TRUE(AdmobHandler_Vantrel::Instance->isIntialized);
  EXPECT_EQ(pm->nextSceneLoads(), loads);  // the next scene was left already
  EXPECT_NE(pm->LoadedAd, ADS::LOADING);
}

TEST_F(AdPlacementTest, WithIsalterAdsEveryOtherFailedLevelGetsTheInterstitial) {
  config().isalterAds = true;
  for (int i = 0; i < 5; ++i) pm->ShowLevelFailedInterstitialAd();
  int called = 0;
  for (const auto& line : engine::Log::History()) called += line.find("Level Failed Ad Called") != std::string::npos;
  EXPECT_EQ(called, 3);
  EXPECT_EQ(PluginManager::LevelFailCount, 5);
}

TEST_F(AdPlacementTest, LevelCompleteShowsTheLoadedInterstitialAfterItsDelay) {
  pm->RequestInterstitial();
  Frames(2);
  ads.Loaded(AdKind::Interstitial);
  Settle();
  pm->ShowLevelCompletedInterstitialAd();
  Frames(50);
  EXPECT_EQ(ads.Count("show interstitial"), 0);
  Frames(20);
  EXPECT_EQ(ads.Count("show interstitial"), 1);
}

TEST_F(AdPlacementTest, BannersShowAgainInPlaceAndAreRemadeElsewhere) {
  using B = AdmobHandler_Vantrel::BannerType;
  pm->ShowBanner(B::MiniBanner, 0);
  ASSERT_EQ(ads.banners.size(), 1u);
  ads.BannerLoaded(0);
  EXPECT_TRUE(AdmobHandler_Vantrel::Instance->BannerVisible(B::MiniBanner));
  pm->HideBanner(B::MiniBanner);
  EXPECT_FALSE(AdmobHandler_Vantrel::Instance->BannerVisible(B::MiniBanner));
  pm->ShowBanner(B::MiniBanner, 0);
  EXPECT_EQ(ads.banners.size(), 1u);
  EXPECT_TRUE(AdmobHandler_Vantrel::Instance->BannerVisible(B::MiniBanner));
  pm->ShowBanner(B::MiniBanner, 1);
  ASSERT_EQ(ads.banners.size(), 2u);
  EXPECT_TRUE(ads.banners[0]->destroyed);
  EXPECT_EQ(ads.banners[1]->position(), sdk::AdPosition::Bottom);
  EXPECT_EQ(ads.banners[1]->size(), sdk::AdSize::Banner);
  config().isBannerAdAvailable = false;
  pm->ShowBanner(B::Banner, 0);
  EXPECT_EQ(ads.banners.size(), 2u);
}

// A view whose load failed is asked again at its position once the back-off is over (doubling
// with each failure), only while the game wants it shown; a load resets the wait.
TEST_F(AdPlacementTest, AFailedBannerLoadsAgainInPlaceAfterTheBackOffWhileWanted) {
  using B = AdmobHandler_Vantrel::BannerType;
  engine::Settings::Set("AdNetwork.retryDelay", 0.5f);
  pm->ShowBanner(B::MiniBanner, 0);
  ASSERT_EQ(ads.banners.size(), 1u);
  auto& view = *ads.banners[0];
  ads.BannerFailedToLoad(0, "No fill");
  Settle();
  Frames(25);  // within the first wait of 0.5 s
  EXPECT_EQ(view.loads, 1);
  Frames(10);  // past it: the same view is asked again
  EXPECT_EQ(view.loads, 2);
  ads.BannerFailedToLoad(0, "No fill");
  Settle();
  Frames(55);  // the wait doubled to 1 s
  EXPECT_EQ(view.loads, 2);
  Frames(10);
  EXPECT_EQ(view.loads, 3);
  // Hidden, it is not asked again; shown again in place, it is, after the next (2 s) wait.
  pm->HideBanner(B::MiniBanner);
  ads.BannerFailedToLoad(0, "No fill");
  Settle();
  Frames(200);
  EXPECT_EQ(view.loads, 3);
  pm->ShowBanner(B::MiniBanner, 0);
  EXPECT_EQ(view.loads, 3);
  Frames(110);
  EXPECT_EQ(view.loads, 3);
  Frames(20);
  EXPECT_EQ(view.loads, 4);
  EXPECT_EQ(ads.banners.size(), 1u) << "the same view, at the same position";
  ads.BannerLoaded(0);
  Settle();
  EXPECT_TRUE(AdmobHandler_Vantrel::Instance->BannerVisible(B::MiniBanner));
  // After a load the wait starts again from the first delay.
  ads.BannerFailedToLoad(0, "No fill");
  Settle();
  Frames(32);
  EXPECT_EQ(view.loads, 5);
}

// Impressions and revenue of interstitials and rewarded videos are logged like the app-open
// ad's and go to the analytics queue as events of the Firebase service.
TEST_F(AdPlacementTest, ImpressionsAndRevenueOfFullScreenAdsAreRecorded) {
  pm->gameObject()->AddComponent<FirebaseAnalyticsHandler_Vantrel>();
  Frames(1);
  sdk::AnalyticsPipeline& queue = sdk::AnalyticsPipeline::Get();
  const int before = queue.stats("firebase").count;
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    const std::string format = sdk::ToString(kind);
    SCOPED_TRACE(format);
    engine::Log::ClearHistory();
    const int atStart = queue.stats("firebase").count;
    ads.Impression(kind);
    ads.Paid(kind, "USD", 25000);
    EXPECT_EQ(queue.stats("firebase").count, atStart) << "recorded on the main thread, not in the SDK's callback";
    Settle();
    EXPECT_TRUE(engine::Log::Contains("Recorded ad impression"));
    EXPECT_TRUE(engine::Log::Contains("Received paid event. (currency: USD, value: 25000"));
    EXPECT_EQ(queue.stats("firebase").last,
              (nlohmann::json{{"name", "ad_paid"},
                              {"params", {{"ad_format", format}, {"currency", "USD"}, {"value_micros", 25000}}}}));
    bool impression = false;
    for (const auto& r : queue.recent())
      impression |= r.event.name == "ad_impression" && r.event.params == nlohmann::json{{"ad_format", format}};
    EXPECT_TRUE(impression);
  }
  EXPECT_EQ(queue.stats("firebase").count, before + 4);
}

// The app-open ad comes with a return to the foreground, but not with the return from another
// ad, nor over the update dialog, nor twice.
TEST_F(AdPlacementTest, AppOpenAdsShowOnlyOnAGenuineReturn) {
  ads.Loaded(AdKind::AppOpen);
  Settle();
  ASSERT_TRUE(AppOpenAdManager::Instance->IsAdAvailable());
  LoadRewarded();
  ShowWithCallback();
  ads.AppState(false);
  ads.Earned(AdKind::Rewarded);
  ads.Closed(AdKind::Rewarded);
  ads.AppState(true);
  Settle();
  EXPECT_EQ(ads.Count("show appopen"), 0);
  VantrelLibHandler_Vantrel::Instance->nativeDialogType = NativeDialogType::UPDATEPOPUP;
  ads.AppState(true);
  Settle();
  EXPECT_EQ(ads.Count("show appopen"), 0);
  VantrelLibHandler_Vantrel::Instance->nativeDialogType = NativeDialogType::NONE;
  ads.AppState(true);
  Settle();
  EXPECT_EQ(ads.Count("show appopen"), 1);
  ads.Shown(AdKind::AppOpen);
  Settle();
  EXPECT_TRUE(AppOpenAdManager::Instance->isShowingAd);
  ads.AppState(true);
  Settle();
  EXPECT_EQ(ads.Count("show appopen"), 1);
}

}  // namespace

namespace {

// The desktop network itself, its worker thread and its overlay, with the kit around it: the
// answers travel worker thread -> MainThread -> kit exactly as in the game. Run under the
// ThreadSanitizer build (HAULER_TSAN, CI) this shows the hand-over is race-free.
class AdNetworkThreadsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    engine::Settings::Set("AdNetwork.latency", 0.02f);
    engine::Settings::Set("AdNetwork.creativesURL", "");
    engine::GameObject* o = engine().CreateObject("PluginManager");
    engine::Network::Override(false);
    pm = o->AddComponent<PluginManager>();
    o->AddComponent<InternetHandler>();
    o->AddComponent<MainThread>();
    o->AddComponent<ServerDataHandler>();
    o->AddComponent<BridgeManager_Vantrel>();
    o->AddComponent<GameDataHandler>();
    o->AddComponent<AdmobHandler_Vantrel>();
    o->AddComponent<AppOpenAdManager>();
    EXPECT_TRUE(RunUntil([] { return engine::Engine::Get().scenes().activeSceneName() == "MenuScene"; }));
    engine::Network::Override(true);
    pm->isInternetAvailable = true;
    ServerDataHandler::Instance->ApplyFixedAdSettings();
  }
  PluginManager* pm = nullptr;
};

TEST_F(AdNetworkThreadsTest, AWatchedVideoAndAnEarlyCloseEachReachTheCallerOnce) {
  std::vector<bool> heard;
  for (int round = 0; round < 2; ++round) {
    pm->RequestRewardedVideoAd();
    ASSERT_TRUE(RunUntil([&] { return pm->LoadedRewardedAd == ADS::ADMOB; }, 3.0));
    pm->ShowRewardVideoWithCallback([&heard](bool rewarded) { heard.push_back(rewarded); });
    ASSERT_EQ(sdk::AdNetwork::Get().onScreen(), "rewarded");
    if (round == 0) {
      // Earned at the video's end; the caller hears it when the end card has gone.
      ASSERT_TRUE(RunUntil([] { return sdk::AdNetwork::Get().stats.earned == 1; }, 8.0));
      Frames(3);
      EXPECT_TRUE(heard.empty());
      EXPECT_EQ(sdk::AdNetwork::Get().onScreen(), "rewarded");
    } else {
      engine::Engine::Get().Find("AdClose")->GetComponent<engine::Button>()->Click();
    }
    ASSERT_TRUE(RunUntil([&] { return heard.size() == static_cast<size_t>(round + 1); }, 12.0));
    EXPECT_EQ(sdk::AdNetwork::Get().onScreen(), "none");
  }
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(sdk::AdNetwork::Get().stats.earned, 1);
}

}  // namespace

namespace {

TEST_F(AdNetworkThreadsTest, AMiniBannerIsDrawnAtTheTopWhileShownAndNotWhileHidden) {
  using B = AdmobHandler_Vantrel::BannerType;
  pm->ShowBanner(B::MiniBanner, 0);
  ASSERT_TRUE(RunUntil([] { return AdmobHandler_Vantrel::Instance->BannerVisible(B::MiniBanner); }, 3.0));
  Frames(1);
  engine::GameObject* panel = engine::Engine::Get().Find("AdBanner1");
  ASSERT_NE(panel, nullptr);
  auto* rect = panel->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->sizeDelta, glm::vec2(320.0f, 50.0f));
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0.0f, 335.0f));
  pm->HideBanner(B::MiniBanner);
  Frames(1);
  EXPECT_EQ(engine::Engine::Get().Find("AdBanner1"), nullptr);  // inactive objects are not found
  EXPECT_EQ(sdk::AdNetwork::Get().stats.requests[static_cast<int>(AdKind::Banner)], 1);
}

}  // namespace
