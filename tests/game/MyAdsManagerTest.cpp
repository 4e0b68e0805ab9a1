/*
 * Checks MyAdsManager against a recording kit: tests call the facade, let frames or seconds pass,
 * and compare the strings gathered in kit.calls, the coin balance and the opened links. Results
 * travel back through kit.pendingVideo, which a test invokes by hand to play the end of a video.
 * GameTest supplies the engine, the kit and the time helpers, and the fixture adds one facade on
 * top. kit.calls accumulates, so tests with several steps clear it between them and then compare
 * the whole list, which makes an extra or reordered call fail too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/GameKitLink.h"
#include "game/GameTestEnv.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"

using S = eBUTTON_CALL_STATE;

namespace {

// The facade pointer is borrowed: the component belongs to its game object, so a test that
// destroys the object must not use the pointer afterwards.
struct MyAdsManagerTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    facade = engine().CreateObject("MyAdsManager")->AddComponent<MyAdsManager>();
    // A fatal failure here keeps gtest from running the test body, so no test works with a facade
    // other than the registered one.
    ASSERT_EQ(MyAdsManager::myScript.get(), facade);
    // Set after the base SetUp so that this balance stands. Expected totals build on it, as in
    // 1000 + 500 = 1500.
    StaticVariables::iTotalCoins = 1000;
  }
  bool KitCalled(const std::string& call) const { return kit.Count(call) > 0; }
  MyAdsManager* facade = nullptr;
};

TEST_F(MyAdsManagerTest, WatchAndEarnAddsExactly500AndToastsOnTheNextFrame) {
  facade->VideoSucces_WatchandEarn();
  EXPECT_EQ(StaticVariables::iTotalCoins, 1500);
  // The default of 0 makes a missing write show up as 0 instead of 1500.
  EXPECT_EQ(engine::Preferences::Instance().GetInt("PRAX_CoinCount", 0), 1500) << "written through at once";
  EXPECT_FALSE(KitCalled("ShowToast(Congratulations you got 500 Coins..)"));
  Frames(2);
  // An exact count rather than KitCalled, so a toast repeated on the second frame would fail.
  EXPECT_EQ(kit.Count("ShowToast(Congratulations you got 500 Coins..)"), 1);
  EXPECT_EQ(StaticVariables::iTotalCoins, 1500);
}

TEST_F(MyAdsManagerTest, AddCoinsToastsTheAmountAtOnceOnlyWhenAsked) {
  facade->Add_Coins(500, true);
  EXPECT_EQ(kit.calls, std::vector<std::string>{"ShowToast(500 Added Successfully ...!!)"});
  EXPECT_EQ(facade->Get_Coins(), 1500);
  kit.calls.clear();
  facade->Add_Coins(30, false);
  facade->Add_Coins(-30);
  // The +30 and -30 cancel out, leaving 1500. The frames give a deferred toast time to appear, so
  // the empty list also proves that leaving out the second argument means no toast.
  Frames(2);
  EXPECT_TRUE(kit.calls.empty());
  EXPECT_EQ(facade->Get_Coins(), 1500);
}

TEST_F(MyAdsManagerTest, RewardVideoTypesOutsideZeroToFourDoNothing) {
  // One value just past the upper end, one below zero and one far outside the range.
  for (int type : {5, -1, 17}) {
    facade->Call_RewardVideo(type);
    EXPECT_TRUE(kit.calls.empty()) << type;
  }
  EXPECT_EQ(StaticVariables::iTotalCoins, 1000);
  // The handler may not exist at all here, so it is looked up before it is asked. Both no handler
  // and a handler without a callback pass.
  EXPECT_FALSE(ExternalInterfaceHandler::Existing() && ExternalInterfaceHandler::Existing()->hasCallback());
}

TEST_F(MyAdsManagerTest, RewardVideoByTypeActsOnlyOnASuccessfulVideo) {
  struct Case {
    int type;
    int coins;          // balance after a successful video
    std::optional<S> interfaceHears;
  } cases[] = {
      {0, 1500, std::nullopt},
      {1, 1000, S::CharacterUnlockVideoAds},
      {3, 1000, S::RewardVideoAds},
      {4, 1000, S::RewardVideoAds},
  };
  engine::Settings::Set("ExternalInterfaceHandler.implementation", "fallback");
  ExternalInterfaceHandler* ui = ExternalInterfaceHandler::Instance.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    StaticVariables::iTotalCoins = 1000;
    std::vector<S> heard;
    // The lambda holds a reference to this round's vector, so it must not be called once the round
    // is over. It is registered with CoinVideoAds, while the rows expect other states: what is
    // heard depends on the reward type, not on the state registered.
    ui->OnExternalCallFromGame(S::CoinVideoAds, [&](S s) { heard.push_back(s); });
    kit.calls.clear();
    facade->Call_RewardVideo(c.type);
    ASSERT_EQ(kit.calls, std::vector<std::string>{"ShowRewardVideoWithCallback"}) << "one request to the kit";
    ASSERT_TRUE(kit.pendingVideo);
    kit.pendingVideo(false);  // closed early: nothing
    EXPECT_EQ(StaticVariables::iTotalCoins, 1000);
    EXPECT_TRUE(heard.empty());
    // The same callback is called a second time, now with success, so the balance and the heard
    // states can only come from this call.
    kit.pendingVideo(true);
    EXPECT_EQ(StaticVariables::iTotalCoins, c.coins);
    // Type 0 pays 500 coins straight into the balance and the interface hears nothing. The other
    // rows leave the balance at 1000 and report exactly one state.
    EXPECT_EQ(heard, c.interfaceHears ? std::vector<S>{*c.interfaceHears} : std::vector<S>{});
  }
}

TEST_F(MyAdsManagerTest, AVideoEndingAfterTheFacadeIsGoneRewardsNothing) {
  facade->Call_RewardVideo(0);
  // Copied out of the kit before the facade goes, so the test can still end the video afterwards.
  auto callback = kit.pendingVideo;
  engine().Destroy(facade->gameObject());
  Frames(1);
  callback(true);
  EXPECT_EQ(StaticVariables::iTotalCoins, 1000);
}

// The kit's reward branch reaches the game through these hooks whatever scene is up: a resume
// or level-clear video finished in the menu, or any video after the facade is gone, pays nothing.
TEST_F(MyAdsManagerTest, ARewardBranchWhoseTargetIsMissingDoesNothing) {
  GameKitLink link;
  link.ResumeVideoSuccess();
  link.LevelClearVideoSuccess();
  EXPECT_EQ(StaticVariables::iTotalCoins, 1000);
  engine().Destroy(facade->gameObject());
  Frames(1);
  link.VideoSuccessWatchAndEarn();
  link.VideoSuccessDoubleReward();
  link.VideoSuccessUpgradeUnlock();
  EXPECT_EQ(StaticVariables::iTotalCoins, 1000);
  EXPECT_TRUE(kit.calls.empty());
}

TEST_F(MyAdsManagerTest, RewardVideoByKindAsksForAVideoPaidByThatKind) {
  // The overload taking a kind names that kind in its request to the kit, whereas the integer
  // overload asks with ShowRewardVideoWithCallback.
  facade->Call_RewardVideo(RewardType_Vantrel::Coins);
  EXPECT_EQ(kit.calls, std::vector<std::string>{"ShowRewardedVideoAd(Coins)"});
}

TEST_F(MyAdsManagerTest, AdMomentsNeedTheRunningKit) {
  struct Case {
    // Member pointers let one loop drive all four moments. The order inside each list matters,
    // because whole vectors are compared: the page is reported before any ad is requested.
    void (MyAdsManager::*moment)(int);
    std::vector<std::string> calls;
  } cases[] = {
      {&MyAdsManager::MenuAd, {"SetReachedPage(Menu_Page)", "RequestRewardedVideoAd"}},
      {&MyAdsManager::IngameAd, {"SetReachedPage(Game_Page)", "RequestInterstitial", "ShowBanner(1,0)"}},
      {&MyAdsManager::LevelCompAd, {"SetReachedPage(Level_Completed)", "ShowLevelCompletedInterstitialAd"}},
      {&MyAdsManager::LevelFailAd, {"SetReachedPage(Level_Failed)", "ShowLevelFailedInterstitialAd"}},
  };
  for (bool available : {true, false}) {
    // With the kit unavailable the expected list is empty, so not even the page may be reported.
    kit.available = available;
    for (const Case& c : cases) {
      kit.calls.clear();
      (facade->*c.moment)(6);
      EXPECT_EQ(kit.calls, available ? c.calls : std::vector<std::string>{});
    }
  }
}

// A prompt needs the level in the list and a player who has not rated yet, and the pop-up type
// picks which prompt is shown. Duplicates are not merged: {3, 3} checked at level 3 gives two
// native prompts.
TEST_F(MyAdsManagerTest, RatePromptIsScheduledOncePerMatchingListEntry) {
  struct Case {
    std::vector<int> levels;
    int level;
    bool rated;
    MyAdsManager::PopUpTypes popUp;
    int nativePrompts;
    int designedPrompts;
  } cases[] = {
      {{3, 7, 10}, 3, false, MyAdsManager::PopUpTypes::Native, 1, 0},
      {{3, 7, 10}, 3, true, MyAdsManager::PopUpTypes::Native, 0, 0},
      {{3, 7, 10}, 3, false, MyAdsManager::PopUpTypes::Design, 0, 1},
      {{3, 7, 10}, 3, true, MyAdsManager::PopUpTypes::Design, 0, 0},
      {{3, 7, 10}, 4, false, MyAdsManager::PopUpTypes::Native, 0, 0},
      {{3, 7, 10}, 4, false, MyAdsManager::PopUpTypes::Design, 0, 0},
      {{3, 3}, 3, false, MyAdsManager::PopUpTypes::Native, 2, 0},
      {{}, 3, false, MyAdsManager::PopUpTypes::Native, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.rated ? " rated" : "") +
                 (c.popUp == MyAdsManager::PopUpTypes::Design ? " design" : " native"));
    kit.calls.clear();
    kit.rateLevels = c.levels;
    kit.rated = c.rated;
    facade->PopUpType = c.popUp;
    facade->CheckRate(c.level, 1.0f);
    // 0.95 s and then 0.1 s more bracket the 1 s delay. The prompts have therefore fired before
    // the next case clears the calls, and none leaks into it.
    Seconds(0.95);
    EXPECT_TRUE(kit.calls.empty()) << "not before the delay";
    Seconds(0.1);
    EXPECT_EQ(kit.Count("ShowRatePopUp"), c.nativePrompts);
    // The designed pop-up is asked for the level that was checked.
    EXPECT_EQ(kit.Count("ShowDesignedRatePopUp(" + std::to_string(c.level) + ")"), c.designedPrompts);
  }
}

TEST_F(MyAdsManagerTest, SharePromptFollowsItsListAndPopUpType) {
  kit.shareLevels = {5, 8};
  facade->CheckShare(8, 0.5f);
  // Level 6 is not in {5, 8}, so only the call for level 8 may leave a trace.
  facade->CheckShare(6, 0.5f);
  Seconds(0.6);
  EXPECT_EQ(kit.calls, std::vector<std::string>{"NativeShare(4)"}) << "the common share";
  kit.calls.clear();
  facade->PopUpType = MyAdsManager::PopUpTypes::Design;
  facade->CheckShare(5, 0.5f);
  Seconds(0.6);
  // Level 5 is in the list, so it is the Design type alone that keeps the native share from being
  // called.
  EXPECT_TRUE(kit.calls.empty());
}

TEST_F(MyAdsManagerTest, ConfiguredIdsAndLinksReachTheKit) {
  const std::string id = engine::Settings::GetString("MyAdsManager.leaderboardId");
  // The expected strings below are built from this same setting, so without the length check a
  // missing id would go unnoticed.
  EXPECT_EQ(id.size(), 18u);
  facade->Push_LB(4200);
  // Larger than 32 bits can hold: cut to 32 bits, 5000000000 would arrive as 705032704.
  facade->Push_LB(5000000000LL);
  facade->AchievementSubmit(3);
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"PushScoreToLeaderboard(" + id + ",4200)",
                                                 "PushScoreToLeaderboard(" + id + ",5000000000)", "UnlockAchievment()"}));
  facade->Call_FBLike();
  const auto& urls = engine::Application::openedUrls();
  // Fatal, because back() on an empty list is undefined.
  ASSERT_FALSE(urls.empty());
  EXPECT_EQ(urls.back(), engine::Settings::GetString("MyAdsManager.facebookPageURL"));

  kit.calls.clear();
  facade->Call_FbShare();
  facade->Native_Share();
  // An explicit number goes to the share pop-up, while the call without one goes to NativeShare
  // with 4.
  facade->Native_Share(7);
  facade->Check_MoreGamesLink();
  facade->Native_Rate();
  facade->Call_Authenticate();
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"NativeShare(0)", "NativeShare(4)", "ShowSharePopUp(7)", "MoreGames",
                                                 "ShowRatePopUp", "SignIn"}));
}

TEST_F(MyAdsManagerTest, DelayedToastWaitsItsDelay) {
  facade->ShowToastMsg("later", 0.5f);
  // Checks at 0.45 s and 0.55 s bracket the 0.5 s delay.
  Seconds(0.45);
  EXPECT_FALSE(KitCalled("ShowToast(later)"));
  Seconds(0.1);
  EXPECT_TRUE(KitCalled("ShowToast(later)"));
}

}  // namespace
