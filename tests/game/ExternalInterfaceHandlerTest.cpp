/*
 * Sends button, ad and play-service requests to the game's external interface and checks the log,
 * the remembered request and the fate of the callback. A request goes in through
 * OnExternalCallFromGame, which either calls the callback before returning or holds it until
 * OnReturn or OnVideoAdsViewSuccess. The log history and the list of heard states build up across
 * calls, so the table loops clear what they compare before each request. A second fixture leaves
 * the interface unmade, to check how the first use of Instance creates it and which implementation
 * the setting gives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ScreenSleep.h"
#include "game/GameTestEnv.h"
#include "game/bridge/AndroidExternalInterfaceHandler.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"

using S = eBUTTON_CALL_STATE;
using engine::Log;

namespace {

// The fallback interface, picked by the setting as tests may.
struct FallbackInterfaceTest : GameTest {
  // The order matters: the base set-up makes the engine that holds the settings, and the
  // implementation is chosen when Instance first makes the object. Setting the name after the
  // get() would leave the default one in place.
  void SetUp() override {
    GameTest::SetUp();
    engine::Settings::Set("ExternalInterfaceHandler.implementation", "fallback");
    ui = ExternalInterfaceHandler::Instance.get();
  }
  // A callback that records the states it is called with.
  ExternalInterfaceHandler::ExternalInterfaceCallBack Recorder() {
    // The lambda holds the fixture, so a state lands in the same list whether the interface calls
    // back during the request or much later.
    return [this](S s) { heard.push_back(s); };
  }
  // Not owned: the component goes with its game object, so this pointer must not be used after
  // that object is destroyed.
  ExternalInterfaceHandler* ui = nullptr;
  std::vector<S> heard;
};

TEST_F(FallbackInterfaceTest, ButtonRequestsLogTheirLineAndCompleteAtOnceOrKeepTheCallback) {
  struct Case {
    S state;
    const char* line;  // nullptr: no line beyond the "::" one
    // True when the callback runs inside the request and is then dropped; false when it stays
    // held.
    bool completes;
  } cases[] = {
      {S::ShowGPlus, "************* SHOW G+ Success:", false},
      {S::HideGPlus, "************* HIDE G+ Success:", false},
      {S::CoinVideoAds, "************* COIN VIDEO Success:", false},
      {S::MoreGames, "************* MORE GAMES Success:", false},
      {S::RewardVideoAds, "************* REWARD VIDEO Success:", true},
      {S::ResumeVideoAds, "************* RESUME VIDEO Success:", true},
      {S::CharacterUnlockVideoAds, "************* CHARACTER UNLOCK VIDEO Success:", true},
      {S::ShopVideoAds, "************* SHOP VIDEO Success:", true},
      {S::FBShare, "************* FBSHARE Success:", true},
      {S::FBLike, "************* FB LIKE Success:", true},
      {S::Share_Normal, "************* Share Normal Success:", true},
      {S::Rate, "************* Rate Success:", true},
      {S::WhatsAppShare, "************* Whats App Success:", true},
      {S::FreeCash_GPlus, "************* Free Cash G+ Success:", true},
      {S::FreeCash_FB, "************* Free Cash FB Success:", true},
      {S::FreeCash_twitter, "************* Free Cash Twitter Success:", true},
      {S::FreeCash_Youtube, "************* Free Cash Youtube Success:", true},
      {S::FreeCash_Insta, "************* FREE CASH INSTA Success:", true},
      {S::FB_Share_NEWSDK, "************* FB Share Success:", true},
      {S::SignIn, nullptr, false},
      {S::SubmitScore, nullptr, false},
      {S::None, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.state));
    Log::ClearHistory();
    heard.clear();
    // A case that does not complete, such as ShowGPlus, leaves its callback behind. Dropping it
    // here makes the later hasCallback() check speak for this case alone.
    ui->OnInterfaceCallback = nullptr;
    ui->OnExternalCallFromGame(c.state, Recorder());
    // The whole history is compared, so an extra line fails too. For Rate it is "::Rate" followed
    // by "************* Rate Success:", and for SignIn just "::SignIn".
    std::vector<std::string> expected = {"::" + ToString(c.state)};
    if (c.line) expected.push_back(c.line);
    EXPECT_EQ(Log::History(), expected);
    EXPECT_EQ(ui->mButtonState, c.state);
    if (c.completes) {
      EXPECT_EQ(heard, std::vector<S>{c.state}) << "called before returning, with the request";
      EXPECT_FALSE(ui->hasCallback());
    } else {
      EXPECT_TRUE(heard.empty());
      EXPECT_TRUE(ui->hasCallback()) << "kept for a later completion";
    }
  }
}

TEST_F(FallbackInterfaceTest, ARequestWithoutCallbackKeepsTheHeldOne) {
  ui->OnExternalCallFromGame(S::CoinVideoAds, Recorder());
  // The recorder came with CoinVideoAds but hears ResumeVideoAds: a completion reports the request
  // being completed, not the one that brought the callback.
  ui->OnExternalCallFromGame(S::ResumeVideoAds);  // completes at once, but has no callback of its own
  EXPECT_EQ(heard, std::vector<S>{S::ResumeVideoAds}) << "the held callback hears the completed request";
  EXPECT_FALSE(ui->hasCallback());

  heard.clear();
  ui->OnExternalCallFromGame(S::CoinVideoAds, Recorder());
  // MoreGames does not complete and brings no callback, so the recorder stays held while
  // mButtonState moves on to MoreGames.
  ui->OnExternalCallFromGame(S::MoreGames);
  EXPECT_TRUE(ui->hasCallback());
  EXPECT_EQ(ui->mButtonState, S::MoreGames);
  // None is replaced by the remembered mButtonState, which is why the recorder hears MoreGames and
  // not None or CoinVideoAds.
  ui->OnReturn(S::None, "");
  EXPECT_EQ(heard, std::vector<S>{S::MoreGames}) << "None means the last request";
}

TEST_F(FallbackInterfaceTest, AdMomentsLogTheStateAndTheirSuccessLine) {
  struct Case {
    eADS_STATE state;
    std::vector<std::string> lines;
  } cases[] = {
      {eADS_STATE::Menu, {"Ads State::Menu", "************* MENU Ads Success:"}},
      {eADS_STATE::GamePlay, {"Ads State::GamePlay", "************* GAME PLAY Ads Success:"}},
      {eADS_STATE::LevelComplete, {"Ads State::LevelComplete", "************* LEVEL COMPLETE Ads Success:"}},
      {eADS_STATE::LevelFailed, {"Ads State::LevelFailed", "************* LEVEL FAIL Ads Success:"}},
      {eADS_STATE::StartAdLoading, {"Ads State::StartAdLoading"}},
      {eADS_STATE::None, {"Ads State::None"}},
  };
  for (const Case& c : cases) {
    Log::ClearHistory();
    ui->OnAdsRelatedCalls(c.state, 4);
    EXPECT_EQ(Log::History(), c.lines);
  }
}

TEST_F(FallbackInterfaceTest, PlayGamesRequestsToastsAndQueries) {
  struct Case {
    S state;
    int score;
    std::vector<std::string> lines;
  } cases[] = {
      {S::SubmitScore, 4200, {"************* Submit Score Success:4200"}},
      {S::SubmitAchievement, 7, {"************* Show Achievement Success:7"}},
      {S::ShowLeaderboard, 1, {"************* Show Achievement Success:"}},
      {S::ShowAchievement, 1, {"************* Show Achievement Success:"}},
      {S::Rate, 1, {}},
  };
  for (const Case& c : cases) {
    Log::ClearHistory();
    ui->OnPGSRelatedCalls(c.state, c.score);
    // The Rate row expects an empty history: this entry point logs nothing for it, although the
    // same state sent through OnExternalCallFromGame logs a success line.
    EXPECT_EQ(Log::History(), c.lines) << ToString(c.state);
  }
  ui->OnPGSRelatedCalls(S::SignIn, 0);
  EXPECT_TRUE(ui->isSignedIn);
  ui->OnPGSRelatedCalls(S::SignIn, 0);
  EXPECT_FALSE(ui->isSignedIn) << "sign-in toggles";

  Log::ClearHistory();
  ui->ShowToastMsg("Hello");
  EXPECT_EQ(Log::History(), std::vector<std::string>{"SHOW TOAST SUCCESS :: Hello"});

  EXPECT_TRUE(ui->getSocialButtonStatus(S::SignIn));
  EXPECT_FALSE(ui->getSocialButtonStatus(S::Rate));
  // The spy's rate and share level lists are empty here, so the true answers do not come from
  // them. With 5 the share is offered and the rating is not; with 2 it is the other way round.
  EXPECT_TRUE(ui->getRateShareStatus(S::FBShare, 5));
  EXPECT_FALSE(ui->getRateShareStatus(S::FBShare, 2));
  EXPECT_TRUE(ui->getRateShareStatus(S::Rate, 2));
  EXPECT_FALSE(ui->getRateShareStatus(S::Rate, 5));
  EXPECT_FALSE(ui->getRateShareStatus(S::SignIn, 5));
  // The rate and share texts come from the kit, while the shop text is the interface's own.
  EXPECT_EQ(ui->getStringForPopUps(S::Rate), kit.rateMessage);
  EXPECT_EQ(ui->getStringForPopUps(S::FBShare), kit.shareMessage);
  EXPECT_EQ(ui->getStringForPopUps(S::ShopVideoAds), "Buy");
}

TEST_F(FallbackInterfaceTest, VideoSuccessCallsWithTheCallStateOfItsKindAndAlwaysClears) {
  struct Case {
    eVIDEO_ADS_STATE kind;
    // Empty for a kind that has no matching button state: the callback is then dropped without
    // being called.
    std::optional<S> called;
  } cases[] = {
      {eVIDEO_ADS_STATE::ResumeGame, S::ResumeVideoAds},
      {eVIDEO_ADS_STATE::CharacterUnlock, S::CharacterUnlockVideoAds},
      {eVIDEO_ADS_STATE::DoubleReward, S::RewardVideoAds},
      {eVIDEO_ADS_STATE::FreeCashVideo, S::ShopVideoAds},
      {eVIDEO_ADS_STATE::Coin, std::nullopt},
      {eVIDEO_ADS_STATE::None, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    heard.clear();
    Log::ClearHistory();
    // CoinVideoAds is used because it leaves its callback held. The state heard later follows the
    // kind of video and not this request, so DoubleReward gives RewardVideoAds.
    ui->OnExternalCallFromGame(S::CoinVideoAds, Recorder());
    ui->OnVideoAdsViewSuccess(c.kind);
    EXPECT_TRUE(Log::Contains("TYPE ::" + ToString(c.kind)));
    EXPECT_EQ(heard, c.called ? std::vector<S>{*c.called} : std::vector<S>{});
    EXPECT_FALSE(ui->hasCallback());
  }
  // Pins the number itself, so a reordering of the enum that shifts this member is noticed.
  EXPECT_EQ(static_cast<int>(S::RewardVideoAds), 9);
}

TEST_F(FallbackInterfaceTest, ACallbackThatMakesANewRequestKeepsTheNewCallback) {
  bool secondHeard = false;
  // The follow-up request is made while the first callback is still running. The interface
  // therefore has to let go of the held callback before calling it; clearing afterwards would wipe
  // out the new one.
  ui->OnExternalCallFromGame(S::CoinVideoAds, [&](S) {
    ui->OnExternalCallFromGame(S::CoinVideoAds, [&](S) { secondHeard = true; });
  });
  ui->OnVideoAdsViewSuccess(eVIDEO_ADS_STATE::DoubleReward);
  EXPECT_TRUE(ui->hasCallback()) << "the follow-up request's callback survives the completion";
  // Completes the follow-up request, which shows that the surviving callback is the inner one and
  // can still be called.
  ui->OnReturn(S::None, "done");
  EXPECT_TRUE(secondHeard);
  EXPECT_FALSE(ui->hasCallback());
}

TEST_F(FallbackInterfaceTest, OnReturnWithoutCallbackDoesNothing) {
  ui->OnReturn(S::Rate, "x");
  EXPECT_FALSE(ui->hasCallback());
}

// Adds nothing to the base set-up on purpose: no implementation is set and Instance is not
// touched, so each test sees the first use itself.
struct InterfaceInstanceTest : GameTest {};

TEST_F(InterfaceInstanceTest, FirstUseMakesOnePersistentObjectAndKeepsTheScreenAwake) {
  // Existing() looks without creating, whereas Instance.get() creates on demand. Asking through
  // Instance here would make the object and spoil the check.
  EXPECT_EQ(ExternalInterfaceHandler::Existing(), nullptr);
  ExternalInterfaceHandler* ui = ExternalInterfaceHandler::Instance.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(engine::ScreenSleep::neverSleeps());
  EXPECT_EQ(ui->gameObject()->name, "ExternalInterfaceHandler");
  EXPECT_NE(dynamic_cast<AndroidExternalInterfaceHandler*>(ui), nullptr) << "the device build is the default";
  EXPECT_EQ(ExternalInterfaceHandler::Instance.get(), ui);
  EXPECT_NE(MyAdsManager::myScript.get(), nullptr) << "the facade exists for a run started in any scene";

  engine().scenes().LoadScene("BrannowTheme");
  // The load is requested by name and checked after frames have run, since the scene change is not
  // expected to be finished when LoadScene returns.
  Frames(2);
  EXPECT_EQ(engine().scenes().activeScene()->name(), "BrannowTheme");
  EXPECT_EQ(ExternalInterfaceHandler::Instance.get(), ui) << "survives scene loads";
  EXPECT_NE(MyAdsManager::myScript.get(), nullptr);

  engine().Destroy(ui->gameObject());
  // The destroyed object is looked for after a frame, and the accessor must then report null
  // instead of the old pointer.
  Frames(1);
  EXPECT_EQ(ExternalInterfaceHandler::Existing(), nullptr);
  ExternalInterfaceHandler* again = ExternalInterfaceHandler::Instance.get();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name, "ExternalInterfaceHandler");
}

TEST_F(InterfaceInstanceTest, TheSettingPicksTheImplementationAndRefusesOtherNames) {
  engine::Settings::Set("ExternalInterfaceHandler.implementation", "fallback");
  ExternalInterfaceHandler* ui = ExternalInterfaceHandler::Instance.get();
  EXPECT_EQ(dynamic_cast<AndroidExternalInterfaceHandler*>(ui), nullptr);
  // The setting counts when an object is made, so the fallback has to go before another name can
  // be tried.
  engine().Destroy(ui->gameObject());
  Frames(1);
  engine::Settings::Set("ExternalInterfaceHandler.implementation", "ios");
  EXPECT_THROW(ExternalInterfaceHandler::Instance.get(), engine::ContentError);
  // A refused name must not leave a half-made instance behind for the next caller to find.
  EXPECT_EQ(ExternalInterfaceHandler::Existing(), nullptr);
}

TEST(CallStateNames, LogsPrintMemberNames) {
  EXPECT_EQ(ToString(S::FreeCash_twitter), "FreeCash_twitter");
  EXPECT_EQ(ToString(S::FB_Share_NEWSDK), "FB_Share_NEWSDK");
  // A value without a member, here 6, prints as its number, so a log line still tells which value
  // came in.
  EXPECT_EQ(ToString(static_cast<S>(6)), "6");
  EXPECT_EQ(ToString(eADS_STATE::StartAdLoading), "StartAdLoading");
  EXPECT_EQ(ToString(eVIDEO_ADS_STATE::FreeCashVideo), "FreeCashVideo");
  EXPECT_EQ(ToString(static_cast<eVIDEO_ADS_STATE>(9)), "9");
}

}  // namespace
