// After a level ends: the resume offer, the level-clear popup, the complete and fail screens with
// their rewards, timings, achievements, leaderboard score, ad moments and the double reward.
#include <cmath>
#include <tuple>

#include "game/InGameScreensTestEnv.h"
#include "game/bridge/MyAdsManager.h"
#include "game/level/LevelClear.h"
#include "game/level/LevelCompleteAnimationHandler.h"
#include "game/level/LevelFailAnimationHandler.h"
#include "game/menu/LevelSelectionAnimationHandler.h"

namespace screens_test {
namespace {

// Looks the screen up anew on each call, since every Open loads the scene again and a kept pointer
// would belong to the old one. FindByPath also finds inactive objects, so this works before the
// screen has opened, but not in a scene without it: the result is used unchecked.
LevelCompleteAnimationHandler* Complete() {
  return engine::Engine::Get().scenes().activeScene()->FindByPath("InGameScreens/LevelComplete")->GetComponent<LevelCompleteAnimationHandler>();
}
// The same lookup for the fail screen, with the same condition that the level scene is the active
// one.
LevelFailAnimationHandler* Fail() {
  return engine::Engine::Get().scenes().activeScene()->FindByPath("InGameScreens/LevelFail")->GetComponent<LevelFailAnimationHandler>();
}

// ---- resume offer ----

TEST_F(InGameScreensTest, ATimeOutOffersThirtySecondsAndAWatchedVideoRestartsTheCountdownAt30) {
  // The sequence is fail, offer, entry, state, video. The resume buttons are used only after the
  // state has become RetriveLevel, which is when the offer's entry is over.
  Open();
  truck()->CallForLevelFail(true);
  timer()->SetTimerUpdateValues(false);
  // Counts the resumes left: it begins at 3 and this offer takes one.
  EXPECT_EQ(ui()->isResumed, 2);
  EXPECT_TRUE(ui()->isTimerResume);
  EXPECT_EQ(TextOf("InGameScreens/ResumePage/Box/ResumeDescription"), "Get extra 30secs");
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay) << "a fail changes no state by itself";
  Frames(2, kDt);
  auto* offer = Object("InGameScreens/ResumePage")->GetComponent<LevelSelectionAnimationHandler>();
  // Adds up to 0.7 s. The two runs below stop shortly before and shortly after that moment, so a
  // state that comes too early fails as well as one that comes too late.
  EXPECT_NEAR(offer->EntrySeconds(), 0.15 + 0.25 + 2 * 0.15, 1e-6);
  Run(offer->EntrySeconds() - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  Run(kEarly + kLate);
  ASSERT_EQ(StaticVariables::mGameState, eGAMESTATE::RetriveLevel);

  ASSERT_TRUE(Click("ResumeVideo"));
  ASSERT_TRUE(kit.pendingVideo);
  // The test plays the ad network: the kit keeps the callback of the requested video, and calling
  // it with false or true reports the video as closed early or watched.
  kit.pendingVideo(false);  // closed early: nothing
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::RetriveLevel);
  EXPECT_TRUE(TruckHeld());
  Click("ResumeVideo");
  kit.pendingVideo(true);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_FALSE(TruckHeld());
  EXPECT_TRUE(timer()->isTimerUpdate);
  EXPECT_EQ(timer()->shownText(), "00:30");
  EXPECT_TRUE(Active("InGameScreens/ResumePage"));
  // Play goes on at once, while the page needs another 0.25 s to close, so the state and the
  // page's visibility must not be taken for the same thing.
  Run(0.25 + kLate);
  EXPECT_FALSE(Active("InGameScreens/ResumePage"));
}

TEST_F(InGameScreensTest, APositionResumePutsTheTruckAtTheRecreationPointAndKeepsTheTimeLeft) {
  Open();
  engine::GameObject* point = engine().CreateObject("Recreation");
  point->transform().SetPosition({0.0f, 0.0f, 30.0f});
  // Stands for a reset point the truck has passed. Without one, a hazard leads straight to the
  // fail screen and no offer is made.
  ui()->trans_RecreationPoint = point;
  Run(2.0);
  glm::vec3 end = ui()->_edPt->transform().position();
  // The offer states the distance from the recreation point to the end point, so it is measured
  // between those two and not from where the truck is.
  float units = glm::distance(end, point->transform().position());
  truck()->CallForLevelFail(false);
  EXPECT_FALSE(ui()->isTimerResume);
  // Whole metres, the unit the HUD shows.
  EXPECT_EQ(TextOf("InGameScreens/ResumePage/Box/ResumeDescription"), std::to_string(std::lround(units)) + " m");
  // After a hazard the countdown runs on through the offer's entry and holds once it has the state.
  float atFail = timer()->mf_LevelCompleteTimer;
  // The entry lasts about 0.7 s, hence the check below that more than 0.5 s has gone from the
  // countdown.
  ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
  float left = timer()->mf_LevelCompleteTimer;
  EXPECT_LT(left, atFail - 0.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(timer()->mf_LevelCompleteTimer, left);
  Click("ResumeVideo");
  kit.pendingVideo(true);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_NEAR(truck()->transform().position().z, 30.0f, 0.01f);
  // Exact equality is possible because no frame has run since the video's outcome: the resume
  // itself neither adds nor takes time.
  EXPECT_FLOAT_EQ(timer()->mf_LevelCompleteTimer, left);
}

// A position resume with little time left runs out again: that time-out counts and opens a new
// offer, which stays up until answered, whether the time ran out just after the resume or
// already during the first offer's entry (a hazard with less time left than the entry takes).
TEST_F(InGameScreensTest, ATimeOutJustAfterAPositionResumeOpensAnOfferThatStays) {
  // Each case shortens the countdown at one of two moments; 0 leaves it as it is at that moment.
  struct Case {
    const char* what;
    float leftAtHazard;  // 0: plenty
    float leftAtResume;  // 0: whatever is left
  };
  const Case cases[] = {{"0.1 s left at the resume", 0.0f, 0.1f}, {"0.4 s left at the hazard, gone during the entry", 0.4f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    ui()->trans_RecreationPoint = engine().CreateObject("Recreation");
    // 0.4 s is less than the 0.7 s entry, so the time is used up before the first offer can be
    // answered.
    if (c.leftAtHazard > 0.0f) timer()->mf_LevelCompleteTimer = c.leftAtHazard;
    truck()->CallForLevelFail(false);
    ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
    // 0.1 s is less than the 0.25 s the page takes to close, so the second time-out falls while
    // the first offer is still going away.
    if (c.leftAtResume > 0.0f) timer()->mf_LevelCompleteTimer = c.leftAtResume;
    Click("ResumeVideo");
    kit.pendingVideo(true);
    ASSERT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
    EXPECT_TRUE(timer()->isTimerUpdate) << "the countdown runs after the resume";
    ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel, 3.0));
    // Longer than the first page's closing, which must not take the new offer down with it.
    Run(1.0);
    EXPECT_TRUE(Active("InGameScreens/ResumePage"));
    EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::RetriveLevel);
    EXPECT_TRUE(ui()->isTimerResume);
    // Two offers have been made, so the count has gone from 3 to 2 to 1.
    EXPECT_EQ(ui()->isResumed, 1);
    Click("ResumeVideo");
    kit.pendingVideo(true);
    EXPECT_EQ(timer()->shownText(), "00:30");
    Run(1.0);
    EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
    // The countdown was set to 30 and a second has passed; a value below 29.5 shows that it is
    // running and not just displayed.
    EXPECT_LT(timer()->mf_LevelCompleteTimer, 29.5f);
  }
}

// The facade's resume type (2) ends in the same place as the offer's own button.
TEST_F(InGameScreensTest, TheFacadesResumeVideoTypeResumesTheLevel) {
  Open();
  truck()->CallForLevelFail(true);
  ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
  ASSERT_NE(MyAdsManager::myScript.get(), nullptr);
  // Asks for the video through the ads facade instead of the page's button; the outcome then
  // arrives through the same kit callback.
  MyAdsManager::myScript->Call_RewardVideo(2);
  ASSERT_TRUE(kit.pendingVideo);
  kit.pendingVideo(true);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_EQ(timer()->shownText(), "00:30");
}

TEST_F(InGameScreensTest, AHazardBeforeAnyResetPointAndTheFourthFailGoStraightToTheFailScreen) {
  // The two reasons for getting no offer: with 3 resumes left it is a hazard without a recreation
  // point, with 0 it is a time-out that finds the count used up.
  for (int resumesLeft : {3, 0}) {
    SCOPED_TRACE(resumesLeft);
    Open();
    ui()->isResumed = resumesLeft;
    bool isTimer = resumesLeft == 0;  // even a time-out finds no resume left
    truck()->CallForLevelFail(isTimer);
    // Going straight to the fail screen must not use up a resume.
    EXPECT_EQ(ui()->isResumed, resumesLeft);
    Frames(2, kDt);
    EXPECT_FALSE(Active("InGameScreens/ResumePage"));
    EXPECT_TRUE(Active("InGameScreens/LevelFail"));
    EXPECT_TRUE(WaitFor(eGAMESTATE::LevelFail));
  }
}

TEST_F(InGameScreensTest, DecliningTheOfferShowsTheFailScreenAndALateVideoSuccessChangesNothing) {
  Open();
  truck()->CallForLevelFail(true);
  ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
  Click("ResumeVideo");
  // Kept so that its outcome can be reported after the offer has been declined, as when an ad ends
  // late.
  ServiceKit::RewardVideoCallback late = kit.pendingVideo;
  // Empties the kit's record, so the count below covers only what the cancel button causes.
  TakeCalls();
  ASSERT_TRUE(Click("ResumeCancel"));
  EXPECT_EQ(kit.Count("HideBanner(1)"), 1);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelFail));
  EXPECT_FALSE(Active("InGameScreens/ResumePage"));
  // Read once the fail screen is up and has paid its own reward, so a change from here on could
  // only come from the late video.
  int coins = StaticVariables::iTotalCoins;
  late(true);
  Frames(2, kDt);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::LevelFail);
  EXPECT_TRUE(TruckHeld());
  EXPECT_EQ(StaticVariables::iTotalCoins, coins);
}

TEST_F(InGameScreensTest, AVideoCallbackWhoseScreenIsGoneDoesNothing) {
  Open();
  truck()->CallForLevelFail(true);
  ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
  Click("ResumeVideo");
  ServiceKit::RewardVideoCallback resume = kit.pendingVideo;
  // Set by hand to leave the level from a fail state without waiting for the screen; Retry is then
  // sent straight to the handler.
  StaticVariables::mGameState = eGAMESTATE::LevelFail;
  ui()->OnButtonClick("Retry");
  Run(0.2);
  ASSERT_EQ(engine().scenes().activeSceneName(), "LoadingPage");
  int coins = StaticVariables::iTotalCoins;
  // The callback outlives the scene in which it was made. It must notice that its screen is gone,
  // and neither resume nor pay.
  resume(true);
  Frames(1, kDt);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  EXPECT_EQ(StaticVariables::iTotalCoins, coins);
}

// ---- level clear and level complete ----

TEST_F(InGameScreensTest, NoThanksOpensTheCompleteScreenWhichCreditsTheRewardAtOnceAndShowsTheTime) {
  Open(3);
  // Completing a level unlocks the next one only if it is the highest unlocked so far, so the
  // count has to match the level opened.
  StaticVariables::iUnlockedLevels = 3;
  FinishLevel(40.2f);
  int before = StaticVariables::iTotalCoins;
  ASSERT_TRUE(Click("NoThanks"));
  EXPECT_FALSE(Active("InGameScreens/LevelClearPopup"));
  EXPECT_EQ(kit.Count("SetReachedPage(Level Clear Video Success)"), 1);
  Frames(2, kDt);
  EXPECT_TRUE(Active("InGameScreens/LevelComplete"));
  // 40.2 s at 5 a second give 201 and level 3 at 150 a level gives 450; the other complete-screen
  // rewards in these tests follow the same rates.
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 651) << "201 + 450, credited when the screen opens";
  EXPECT_EQ(Complete()->rewardVal, 651);
  // Part of a second counts as a whole one: 40.2 s are shown as 41.
  EXPECT_EQ(TextOf("InGameScreens/LevelComplete/Panel/TimeVal"), "00:41");
  // The coins are already credited while the text still stands at 0. Counting up is display only
  // and must not pay again, which the last check confirms.
  EXPECT_EQ(TextOf("InGameScreens/LevelComplete/Panel/RewardVal"), "0");
  EXPECT_EQ(StaticVariables::iUnlockedLevels, 4);
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete));
  Run(0.6);
  EXPECT_EQ(TextOf("InGameScreens/LevelComplete/Panel/RewardVal"), "651") << "counted up";
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 651);
}

// The state arrives after 0.15 + 0.25 + 8 x 0.15 + 0.35 + 1 x 0.15 + 0.25 + 0.15 + 0.35 + 0.15 s
// for the authored screen (eight scaling parts, one top-bar item, all four buttons); the
// achievements, the score and the ad moment come after the menu button's slide.
TEST_F(InGameScreensTest, TheCompleteScreensStateArrivesOnlyAtTheEndOfItsEntry) {
  Open(1);
  StaticVariables::iUnlockedLevels = 1;
  FinishLevel(20.0f);
  // Adds up to 3.0 s. Change it together with the scene: another scaling part or top-bar item
  // moves the end and the moments derived from it.
  const double T = 0.15 + 0.25 + 8 * 0.15 + 0.35 + 0.15 + 0.25 + 0.15 + 0.35 + 0.15;
  EXPECT_NEAR(Complete()->EntrySeconds(), T, 1e-5);
  Click("NoThanks");
  Frames(2, kDt);
  // Drops the calls made up to the opening of the screen, so the counts below belong to its entry.
  TakeCalls();
  // 3.0 - 0.5 = 2.5 s into the entry.
  const double reports = T - 0.35 - 0.15;  // before the retry and next buttons' waits
  Run(reports - kEarly);
  // The score sent is the coin total with this level's reward already in it, so the expected text
  // is built from the current total.
  EXPECT_EQ(kit.Count("PushScoreToLeaderboard(CgkIvantrel0LBhaul," + std::to_string(int(StaticVariables::iTotalCoins)) + ")"), 0);
  Run(kEarly + kLate);
  EXPECT_EQ(kit.Count("ReportProgress(CgkIvantrel0ACH001,100)"), 1) << "level 2 unlocked before the screen opened";
  EXPECT_EQ(kit.Count("PushScoreToLeaderboard(CgkIvantrel0LBhaul," + std::to_string(int(StaticVariables::iTotalCoins)) + ")"), 1);
  EXPECT_EQ(kit.Count("ShowLevelCompletedInterstitialAd"), 1);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  // Takes off both margins already used, which brings the clock to about 2.97 s, just before the
  // end.
  Run(T - reports - kLate - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  Click("Next");  // dropped: the screen is not handed over yet
  Run(kEarly + kLate);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::LevelComplete);
  // Had the early click on Next been kept and carried out at the handover, the level scene would
  // have been left.
  EXPECT_EQ(engine().scenes().activeSceneName(), "BrannowTheme");
  EXPECT_EQ(kit.Count("ReportProgress(CgkIvantrel0ACH001,100)"), 1);
}

TEST_F(InGameScreensTest, CompletingALevelRaisesTheUnlockedLevelsOnlyFromTheHighestOne) {
  // Level played, unlocked count before, count after. Level 4 of 4 opens 5, a replay of level 2
  // changes nothing, and level 15 stays at 15 because there is no level after it.
  const std::tuple<int, int, int> cases[] = {{4, 4, 5}, {2, 4, 4}, {15, 15, 15}, {1, 1, 2}};
  for (auto [level, unlocked, after] : cases) {
    SCOPED_TRACE(std::to_string(level) + " with " + std::to_string(unlocked));
    Open(level);
    StaticVariables::iUnlockedLevels = unlocked;
    FinishLevel(10.0f);
    Click("NoThanks");
    // The click alone raises nothing; the count changes when the complete screen comes up within
    // the next two frames.
    EXPECT_EQ(StaticVariables::iUnlockedLevels, unlocked);
    Frames(2, kDt);
    EXPECT_EQ(StaticVariables::iUnlockedLevels, after);
  }
}

TEST_F(InGameScreensTest, TheLevelClearVideoPaysFiveHundredOnceAndAClosedVideoPaysNothing) {
  Open(2);
  FinishLevel(30.0f);
  int before = StaticVariables::iTotalCoins;
  ASSERT_TRUE(Click("PlayVideo"));
  ASSERT_TRUE(kit.pendingVideo);
  // One callback is used for three outcomes: closed, watched and watched again. Only the first
  // watched one may pay.
  ServiceKit::RewardVideoCallback video = kit.pendingVideo;
  video(false);
  EXPECT_TRUE(Active("InGameScreens/LevelClearPopup"));
  EXPECT_EQ(StaticVariables::iTotalCoins, before);
  video(true);
  // Read before a frame has run, so it holds the video's 500 without the level's reward.
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 500);
  EXPECT_EQ(kit.Count("ShowToast(500 Added Successfully ...!!)"), 1);
  EXPECT_FALSE(Active("InGameScreens/LevelClearPopup"));
  video(true);  // a second outcome for the same popup
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 500);
  Frames(2, kDt);
  // 30 s at 5 and level 2 at 150, paid by the complete screen on top of the video's 500.
  int reward = 150 + 300;
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 500 + reward);
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete));
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 500 + reward) << "one complete screen";
}

// Level 14 after 100 s: 500 + 2100 capped to 2000; "2X" adds the second 2000 and counts the
// text from 2000 to 4000; the reward doubles once.
TEST_F(InGameScreensTest, TheDoubleRewardCreditsTheSecondShareAndCountsUp) {
  Open(14);
  FinishLevel(100.0f);
  int before = StaticVariables::iTotalCoins;
  Click("NoThanks");
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete));
  Run(0.6);
  // The capped reward; doubling starts from this value and not from the 2600 before the cap.
  EXPECT_EQ(Complete()->rewardVal, 2000);
  ASSERT_TRUE(Click("2X"));
  ASSERT_TRUE(kit.pendingVideo);
  ServiceKit::RewardVideoCallback video = kit.pendingVideo;
  video(false);
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 2000);
  video(true);
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 4000);
  // The field itself doubles, so a reader who wants the single reward has to take it before the
  // video.
  EXPECT_EQ(Complete()->rewardVal, 4000);
  EXPECT_FALSE(Active("InGameScreens/LevelComplete/2X"));
  // Partway through the count, which starts at the 2000 already shown and not at 0. The next wait
  // brings it to 0.55 s, when it has finished.
  Run(0.25);
  int shown = std::stoi(TextOf("InGameScreens/LevelComplete/Panel/RewardVal"));
  EXPECT_GT(shown, 2000);
  EXPECT_LT(shown, 4000);
  Run(0.3);
  EXPECT_EQ(TextOf("InGameScreens/LevelComplete/Panel/RewardVal"), "4000");
  // A repeated outcome must pay nothing, even though the button is already hidden.
  video(true);
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 4000);
}

TEST_F(InGameScreensTest, AchievementsFollowTheProgressOnEveryCompletion) {
  Open(1);
  StaticVariables::iUnlockedLevels = 14;  // rule 6 needs more than 14: completing level 1 keeps 14
  StaticVariables::strUnlockedVehicles = "10001000";
  FinishLevel(5.0f);
  Click("NoThanks");
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete));
  // Compared as a whole list, so a missing, extra, repeated or reordered report fails the test.
  std::vector<std::string> reports;
  for (const std::string& c : kit.calls)
    if (c.rfind("ReportProgress", 0) == 0) reports.push_back(c);
  EXPECT_EQ(reports, (std::vector<std::string>{"ReportProgress(CgkIvantrel0ACH001,100)", "ReportProgress(CgkIvantrel0ACH002,100)",
                                                "ReportProgress(CgkIvantrel0ACH003,100)", "ReportProgress(CgkIvantrel0ACH004,100)",
                                                "ReportProgress(CgkIvantrel0ACH005,100)", "ReportProgress(CgkIvantrel0ACH010,100)"}));
}

// ---- level fail ----

// 0.15 + 3 x 0.15 + 1.0 + 1 x 0.15 + 0.15 + 0.25 + 0.15 s for the authored screen.
TEST_F(InGameScreensTest, TheFailScreenCreditsItsRewardAtOnceAndHandsOverAtTheEndOfItsEntry) {
  Open(1);
  // The driving time is set and the timer then stopped, so the frames before the fail cannot add
  // to the 10.7 s from which reward and shown time are worked out.
  timer()->iLevelTime = 10.7f;
  timer()->SetTimerUpdateValues(false);
  int before = StaticVariables::iTotalCoins;
  truck()->CallForLevelFail(false);  // no recreation point: straight to the fail screen
  Frames(2, kDt);
  // Adds up to 2.3 s; the ad moment lies 0.55 s before the end, at 1.75 s.
  const double T = 0.15 + 3 * 0.15 + 1.0 + 0.15 + 0.15 + 0.25 + 0.15;
  EXPECT_NEAR(Fail()->EntrySeconds(), T, 1e-5);
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 71) << "21 + 50";
  EXPECT_EQ(TextOf("InGameScreens/LevelFail/Panel/TimeVal"), "00:11");
  TakeCalls();
  Run(T - 0.15 - 0.25 - 0.15 - kEarly);
  EXPECT_EQ(kit.Count("ShowLevelFailedInterstitialAd"), 0);
  Run(kEarly + kLate);
  EXPECT_EQ(kit.Count("ShowLevelFailedInterstitialAd"), 1);
  // 0.55 s less the two margins is 0.46 s, which ends about 0.03 s before the handover.
  Run(0.15 + 0.25 + 0.15 - kLate - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay) << "a fail keeps the state until the screen is handed over";
  Run(kEarly + kLate);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::LevelFail);
  // The count has already finished by the handover here, so no further wait is needed.
  EXPECT_EQ(TextOf("InGameScreens/LevelFail/Panel/RewardVal"), "71");
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 71);
}

TEST_F(InGameScreensTest, FreeCashOnTheResultScreensPaysWatchAndEarnOnlyForAWatchedVideo) {
  for (eGAMESTATE state : {eGAMESTATE::LevelFail, eGAMESTATE::LevelComplete}) {
    SCOPED_TRACE(ToString(state));
    Open();
    // Only the state is set and no result screen is opened, so no level reward mixes with the
    // coins compared below.
    StaticVariables::mGameState = state;
    int before = StaticVariables::iTotalCoins;
    ui()->OnButtonClick("FreeCash");
    ASSERT_TRUE(kit.pendingVideo);
    kit.pendingVideo(false);
    EXPECT_EQ(StaticVariables::iTotalCoins, before);
    kit.pendingVideo(true);
    EXPECT_EQ(StaticVariables::iTotalCoins, before + 500);
    // Cleared so that the check in the next pass can succeed only through a new video request.
    kit.pendingVideo = nullptr;
  }
}

// Without an ad network the fallback interface reports these videos as watched at once.
TEST_F(InGameScreensTest, WithTheFallbackInterfaceTheRewardedVideosSucceedAtOnce) {
  // Must come before Open, because the setting is read when the interface is first made and would
  // have no effect afterwards.
  UseFallbackInterface();
  Open(1);
  truck()->CallForLevelFail(true);
  ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
  Click("ResumeVideo");
  // The click alone resumes the level, with no callback for the test to answer.
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_FALSE(kit.pendingVideo) << "not through the kit";
  FinishLevel(10.0f);
  int before = StaticVariables::iTotalCoins;
  Click("PlayVideo");
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 500);
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete));
  // Read before the click on 2X, which doubles the field. The total then holds the popup's 500,
  // the reward paid on opening and the second share of the same size.
  int reward = Complete()->rewardVal;
  Click("2X");
  EXPECT_EQ(StaticVariables::iTotalCoins, before + 500 + 2 * reward);
}

}  // namespace
}  // namespace screens_test
