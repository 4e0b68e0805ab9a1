/*
 * Checks how the Android external interface handler passes game requests on: to the ads facade, to
 * the kit, or to neither. The fixture selects the Android implementation by a setting and installs
 * a spy facade, which writes down each operation as text. A test sends a request through the
 * handler and compares the spy's list, the kit's list and the log history with the expected ones.
 * These lists outlive a single request, so the loops over cases clear what they are about to
 * compare. The last test goes the other way and sets kit fields to see what the handler's queries
 * answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/GameTestEnv.h"
#include "game/bridge/AndroidExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"

using S = eBUTTON_CALL_STATE;
using engine::Log;

namespace {

// A facade that records which of its operations the interface called.
class SpyAdsManager : public MyAdsManager {
 public:
  // Operations in the order they came, with their arguments in the text. Tests compare the whole
  // vector, so a missing, extra or repeated call fails as well as a wrong one.
  std::vector<std::string> calls;
  void MenuAd(int l) override { Note("MenuAd(" + std::to_string(l) + ")"); }
  void IngameAd(int l) override { Note("IngameAd(" + std::to_string(l) + ")"); }
  void LevelCompAd(int l) override { Note("LevelCompAd(" + std::to_string(l) + ")"); }
  void LevelFailAd(int l) override { Note("LevelFailAd(" + std::to_string(l) + ")"); }
  void Call_RewardVideo(RewardType_Vantrel k) override { Note("Call_RewardVideo(" + ToString(k) + ")"); }
  // The "int " prefix keeps the two overloads apart: a request that took this one would record
  // "Call_RewardVideo(int 1)" and not match an entry such as "Call_RewardVideo(Coins)".
  void Call_RewardVideo(int k) override { Note("Call_RewardVideo(int " + std::to_string(k) + ")"); }
  void ShowToastMsg(const std::string& s) override { Note("ShowToastMsg(" + s + ")"); }
  void Call_Authenticate() override { Note("Call_Authenticate"); }
  void Call_LbShow() override { Note("Call_LbShow"); }
  void Call_AchShow() override { Note("Call_AchShow"); }
  void Push_LB(int s) override { Note("Push_LB(" + std::to_string(s) + ")"); }
  void AchievementSubmit(int id) override { Note("AchievementSubmit(" + std::to_string(id) + ")"); }
  void ShowGPlusBtn() override { Note("ShowGPlusBtn"); }
  void HideGPlusBtn() override { Note("HideGPlusBtn"); }
  void Check_MoreGamesLink() override { Note("Check_MoreGamesLink"); }
  void Call_FbShare() override { Note("Call_FbShare"); }
  void Call_FBLike() override { Note("Call_FBLike"); }

 private:
  void Note(std::string c) { calls.push_back(std::move(c)); }
};

// Holds plain pointers to a spy that lives on an engine object and to the handler behind the
// global Instance; the fixture deletes neither.
struct AndroidInterfaceTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    engine::Settings::Set("ExternalInterfaceHandler.implementation", "android");
    // Adding the spy as a component is what makes it the current MyAdsManager; the last assertion
    // here confirms that before a test relies on it.
    facade = engine().CreateObject("MyAdsManager")->AddComponent<SpyAdsManager>();
    ui = dynamic_cast<AndroidExternalInterfaceHandler*>(ExternalInterfaceHandler::Instance.get());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // handler or with another facade in place.
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(MyAdsManager::myScript.get(), facade);
  }
  // Removes the facade; requests that need it are then dropped.
  void DropFacade() {
    engine().Destroy(facade->gameObject());
    // The destroyed facade is checked after a frame has run. The facade member is not reset here,
    // so a test must not use it after this call.
    Frames(1);
    ASSERT_EQ(MyAdsManager::myScript.get(), nullptr);
  }
  SpyAdsManager* facade = nullptr;
  AndroidExternalInterfaceHandler* ui = nullptr;
};

// Each request, the facade call it makes and the kit call it makes (one of the two).
struct Route {
  S state;
  // A null pointer means that no call is expected on that side, which the tests turn into an empty
  // vector.
  const char* facadeCall;
  const char* kitCall;
};
// The last four rows have null on both sides: these requests are accepted and logged but reach
// neither the facade nor the kit. SignIn is one of them because it takes effect through
// OnPGSRelatedCalls instead.
const Route kRoutes[] = {
    {S::ShowGPlus, "ShowGPlusBtn", nullptr},
    {S::HideGPlus, "HideGPlusBtn", nullptr},
    {S::RewardVideoAds, "Call_RewardVideo(DoubleReward)", nullptr},
    {S::CoinVideoAds, "Call_RewardVideo(Coins)", nullptr},
    {S::ResumeVideoAds, "Call_RewardVideo(WatchToResume)", nullptr},
    {S::CharacterUnlockVideoAds, "Call_RewardVideo(Unlock)", nullptr},
    {S::ShopVideoAds, "Call_RewardVideo(FreeCashVideo)", nullptr},
    {S::MoreGames, "Check_MoreGamesLink", nullptr},
    {S::FBShare, "Call_FbShare", nullptr},
    {S::FBLike, "Call_FBLike", nullptr},
    {S::Rate, nullptr, "RateUS"},
    {S::WhatsAppShare, nullptr, "NativeShare(2)"},
    {S::FreeCash_FB, nullptr, "SocialAction(0)"},
    {S::FreeCash_Youtube, nullptr, "SocialAction(1)"},
    {S::FreeCash_twitter, nullptr, "SocialAction(2)"},
    {S::FreeCash_Insta, nullptr, "SocialAction(3)"},
    {S::Share_Normal, nullptr, nullptr},
    {S::FreeCash_GPlus, nullptr, nullptr},
    {S::FB_Share_NEWSDK, nullptr, nullptr},
    {S::SignIn, nullptr, nullptr},
};

TEST_F(AndroidInterfaceTest, ButtonRequestsRouteToOneFacadeOrKitCallAndNeverCallBackThemselves) {
  for (const Route& r : kRoutes) {
    SCOPED_TRACE(ToString(r.state));
    facade->calls.clear();
    kit.calls.clear();
    // Cleared so that the history holds just this request's line, for example "::" followed by the
    // name of the state.
    Log::ClearHistory();
    int heard = 0;
    // The callback counts how often it is run. The handler has to keep it (hasCallback is true
    // afterwards) without running it during the request, so the count stays at 0.
    ui->OnExternalCallFromGame(r.state, [&](S) { ++heard; });
    EXPECT_EQ(facade->calls, r.facadeCall ? std::vector<std::string>{r.facadeCall} : std::vector<std::string>{});
    EXPECT_EQ(kit.calls, r.kitCall ? std::vector<std::string>{r.kitCall} : std::vector<std::string>{});
    EXPECT_EQ(Log::History(), std::vector<std::string>{"::" + ToString(r.state)});
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(ui->hasCallback());
    EXPECT_EQ(ui->mButtonState, r.state);
  }
}

TEST_F(AndroidInterfaceTest, WithoutTheFacadeItsRequestsAreDroppedButKitRequestsGoOn) {
  DropFacade();
  for (const Route& r : kRoutes) {
    kit.calls.clear();
    // The loop looks at the kit's calls alone, since the spy is gone. A row with a facade call
    // must now leave the kit untouched too: a dropped request is not rerouted.
    ui->OnExternalCallFromGame(r.state);
    EXPECT_EQ(kit.calls, r.kitCall ? std::vector<std::string>{r.kitCall} : std::vector<std::string>{}) << ToString(r.state);
  }
  kit.calls.clear();
  // Ad moments, score submission and toasts have no kit fallback either, so the kit's list stays
  // empty after the three calls.
  ui->OnAdsRelatedCalls(eADS_STATE::LevelComplete, 3);
  ui->OnPGSRelatedCalls(S::SubmitScore, 10);
  ui->ShowToastMsg("x");
  EXPECT_TRUE(kit.calls.empty());
}

TEST_F(AndroidInterfaceTest, AdMomentsGoToTheFacadeWithTheLevelAndTheirErrorLines) {
  struct Case {
    eADS_STATE state;
    std::vector<std::string> facadeCalls;
    // The full log expected for the moment, in order. The menu and gameplay moments write an extra
    // error-level line as part of their normal course.
    std::vector<std::string> lines;
  } cases[] = {
      {eADS_STATE::Menu, {"MenuAd(3)"}, {"Ads State::Menu", "[error] Menu_Ad_INT"}},
      {eADS_STATE::GamePlay, {"IngameAd(3)"}, {"Ads State::GamePlay", "[error] InGame_Ad_INT"}},
      {eADS_STATE::LevelComplete, {"LevelCompAd(3)"}, {"Ads State::LevelComplete"}},
      {eADS_STATE::LevelFailed, {"LevelFailAd(3)"}, {"Ads State::LevelFailed"}},
      {eADS_STATE::StartAdLoading, {}, {"Ads State::StartAdLoading"}},
  };
  for (const Case& c : cases) {
    facade->calls.clear();
    Log::ClearHistory();
    ui->OnAdsRelatedCalls(c.state, 3);
    EXPECT_EQ(facade->calls, c.facadeCalls);
    EXPECT_EQ(Log::History(), c.lines);
    // The level is stored for each moment, including StartAdLoading, which makes no facade call.
    EXPECT_EQ(ui->AdLevelNo, 3);
  }
  DropFacade();
  Log::ClearHistory();
  // Level 9 differs from the 3 left by the loop, so this shows that logging and storing the level
  // go on without a facade.
  ui->OnAdsRelatedCalls(eADS_STATE::Menu, 9);
  EXPECT_EQ(Log::History(), (std::vector<std::string>{"Ads State::Menu", "[error] Menu_Ad_INT"}));
  EXPECT_EQ(ui->AdLevelNo, 9);
}

TEST_F(AndroidInterfaceTest, PlayGamesRequestsAndToastsGoToTheFacade) {
  // Each request gets the same number, 4321, but it shows up just in the score and achievement
  // calls; the other three take no argument.
  const std::pair<S, const char*> cases[] = {
      {S::SignIn, "Call_Authenticate"},      {S::ShowLeaderboard, "Call_LbShow"}, {S::ShowAchievement, "Call_AchShow"},
      {S::SubmitScore, "Push_LB(4321)"},     {S::SubmitAchievement, "AchievementSubmit(4321)"},
  };
  for (const auto& [state, call] : cases) {
    facade->calls.clear();
    ui->OnPGSRelatedCalls(state, 4321);
    EXPECT_EQ(facade->calls, std::vector<std::string>{call});
  }
  facade->calls.clear();
  // Rate is a button request, so the Play Games entry point ignores it.
  ui->OnPGSRelatedCalls(S::Rate, 1);
  EXPECT_TRUE(facade->calls.empty());
  ui->ShowToastMsg("Not enough coins");
  EXPECT_EQ(facade->calls, std::vector<std::string>{"ShowToastMsg(Not enough coins)"});
}

TEST_F(AndroidInterfaceTest, QueriesReadTheKitState) {
  kit.signedIn = true;
  kit.rated = false;
  // The same index as in the button routes, where FreeCash_twitter becomes SocialAction(2).
  kit.socialTaken[2] = true;
  EXPECT_TRUE(ui->getSocialButtonStatus(S::SignIn));
  EXPECT_FALSE(ui->getSocialButtonStatus(S::Rate));
  EXPECT_TRUE(ui->getSocialButtonStatus(S::FreeCash_twitter)) << "twitter is index 2";
  EXPECT_FALSE(ui->getSocialButtonStatus(S::FreeCash_Youtube));
  EXPECT_FALSE(ui->getSocialButtonStatus(S::MoreGames));
  // Changing the flag between two queries shows that the answer is read from the kit each time and
  // not remembered.
  kit.rated = true;
  EXPECT_TRUE(ui->getSocialButtonStatus(S::Rate));

  kit.rateLevels = {3, 7, 10};
  kit.shareLevels = {5};
  EXPECT_TRUE(ui->getRateShareStatus(S::FBShare, 5));
  // Level 3 is in the rate list but not in the share list, so the two lists must not be mixed up.
  EXPECT_FALSE(ui->getRateShareStatus(S::FBShare, 3));
  EXPECT_FALSE(ui->getRateShareStatus(S::Rate, 7)) << "already rated";
  // A rate prompt needs both a listed level and a game not yet rated: level 7 was refused above
  // while rated was true and is accepted now, and level 8 fails on the list.
  kit.rated = false;
  EXPECT_TRUE(ui->getRateShareStatus(S::Rate, 7));
  EXPECT_FALSE(ui->getRateShareStatus(S::Rate, 8));
  // Level 7 would pass for Rate at this point, so the refusal comes from the state and not from
  // the level.
  EXPECT_FALSE(ui->getRateShareStatus(S::SignIn, 7));

  EXPECT_EQ(ui->getStringForPopUps(S::Rate), "rate message");
  EXPECT_EQ(ui->getStringForPopUps(S::FBShare), "share message");
  EXPECT_EQ(ui->getStringForPopUps(S::FreeCash_FB), "Buy");
}

}  // namespace
