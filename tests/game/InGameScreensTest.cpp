// The screens over a running level: start-up, instructions, the pause page, the button table by
// state, and leaving the level.
#include <functional>
#include <tuple>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/InGameScreensTestEnv.h"
#include "game/level/ParkingGuide.h"
#include "game/menu/LevelSelectionAnimationHandler.h"
#include "game/menu/SoundsHandler.h"
#include "game/GameKitLink.h"

namespace screens_test {
namespace {

TEST_F(InGameScreensTest, TheScreensStartTheLevelsMusicClearTheHandOverFlagsAndPreloadAnInterstitial) {
  StaticVariables::b_isShowLevelSelection = true;
  StaticVariables::b_isShowCharacterSelection = true;
  StaticVariables::iSoundStatus = 0;
  Open();
  ASSERT_NE(ui(), nullptr);
  EXPECT_EQ(SoundsHandler::Instance->mState, eBGSoundSource::GamePlay);
  EXPECT_FALSE(StaticVariables::b_isShowLevelSelection);
  EXPECT_FALSE(StaticVariables::b_isShowCharacterSelection);
  EXPECT_EQ(kit.Count("RequestInterstitial"), 1);
  EXPECT_EQ(ui()->trans_RecreationPoint.get(), nullptr);
  EXPECT_EQ(ui()->trans_Truck.get(), truck()->gameObject());
  EXPECT_EQ(TextOf("InGameScreens/PausePage/Box/Sounds/SoundText"), "Sound Off");
  EXPECT_EQ(Object("InGameScreens/PausePage/Box/Sounds/Icon")->GetComponent<engine::Image>()->sprite, "ui:icon-sound-off");
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
}

// First level ever: full opacity for 1 s, a linear fade over 4 s; the key is stored when the
// alpha reaches 0.05 (4.8 s in), once; the overlays stay active at alpha 0.
TEST_F(InGameScreensTest, TheFirstLevelShowsTheFiveInstructionsFadesThemAndRemembersIt) {
  Open(1, false);
  const char* overlays[] = {"AccIns", "BreakIns", "LeftIns", "RightIns", "TimerIns"};
  auto alpha = [&](const char* name) {
    return Object(std::string("InGameScreens/Instructions/") + name)->GetComponent<engine::CanvasGroup>()->alpha;
  };
  for (const char* o : overlays) EXPECT_TRUE(Active(std::string("InGameScreens/Instructions/") + o)) << o;
  EXPECT_TRUE(ui()->isInsAvaliable);
  Run(0.9);
  for (const char* o : overlays) EXPECT_FLOAT_EQ(alpha(o), 1.0f) << o;
  Run(2.1);  // 3.0 s: half way
  EXPECT_NEAR(alpha("AccIns"), 0.5f, 0.02f);
  Run(1.7);  // 4.7 s: alpha 0.075
  EXPECT_FALSE(engine::Preferences::Instance().HasKey("INS_SHOW"));
  Run(0.2);
  EXPECT_TRUE(engine::Preferences::Instance().HasKey("INS_SHOW"));
  EXPECT_EQ(engine::Preferences::Instance().GetInt("INS_SHOW", 0), 1);
  EXPECT_FALSE(ui()->isInsAvaliable);
  Run(0.5);
  for (const char* o : overlays) {
    EXPECT_FLOAT_EQ(alpha(o), 0.0f) << o;
    EXPECT_TRUE(Active(std::string("InGameScreens/Instructions/") + o)) << o;
  }
  // The next level shows none.
  engine().scenes().LoadSceneNow("BrannowTheme");
  Frames(2);
  for (const char* o : overlays) EXPECT_FALSE(Active(std::string("InGameScreens/Instructions/") + o)) << o;
  EXPECT_FALSE(ui()->isInsAvaliable);
}

TEST_F(InGameScreensTest, PauseHoldsTheTruckAndTheCountdownAndResumeReturnsHalfASecondLater) {
  Open();
  auto* page = Object("InGameScreens/PausePage")->GetComponent<LevelSelectionAnimationHandler>();
  // Six scaling buttons and the coin bar.
  EXPECT_NEAR(page->EntrySeconds(), 0.15 + 0.25 + 7 * 0.15, 1e-6);
  Run(1.0);
  float left = timer()->mf_LevelCompleteTimer;
  ASSERT_TRUE(Click("Pause"));
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  EXPECT_TRUE(TruckHeld());
  Frames(2, kDt);
  EXPECT_TRUE(Active("InGameScreens/PausePage"));
  Run(page->EntrySeconds() - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  ASSERT_TRUE(Click("Resume"));
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None) << "dropped during the entry";
  Run(kEarly + kLate);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::Pause);
  EXPECT_FLOAT_EQ(timer()->mf_LevelCompleteTimer, left);

  ASSERT_TRUE(Click("Resume"));
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  EXPECT_FALSE(Active("InGameScreens/PausePage"));
  Run(0.5 - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  EXPECT_TRUE(TruckHeld());
  Run(kEarly + kLate);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_FALSE(TruckHeld());
  Run(1.0);
  EXPECT_LT(timer()->mf_LevelCompleteTimer, left - 0.9f);
}

// From a fail until its screen has the state, the state is still GamePlay; a pause page opened
// then would resume the truck after the fail was paid. The press is refused, and the screen
// that was coming arrives as it would have.
TEST_F(InGameScreensTest, PauseIsRefusedOnceAFailIsUnderWay) {
  struct Case {
    const char* what;
    bool isTimer;
    int resumesLeft;
    eGAMESTATE screenState;
  };
  const Case cases[] = {
      {"time-out, offer", true, 3, eGAMESTATE::RetriveLevel},
      {"water, offer", false, 3, eGAMESTATE::RetriveLevel},
      {"time-out, fail screen", true, 0, eGAMESTATE::LevelFail},
      {"water before any reset point, fail screen", false, 3, eGAMESTATE::LevelFail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    ui()->isResumed = c.resumesLeft;
    bool offer = c.screenState == eGAMESTATE::RetriveLevel;
    if (!c.isTimer && offer) ui()->trans_RecreationPoint = engine().CreateObject("Recreation");
    truck()->CallForLevelFail(c.isTimer);
    for (int frames : {0, 3, 30}) {  // before the screen shows, and during its entry
      Frames(frames, kDt);
      ASSERT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
      ASSERT_TRUE(Click("Pause"));
      EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
    }
    ASSERT_TRUE(WaitFor(c.screenState));
    Run(0.6);
    EXPECT_FALSE(Active("InGameScreens/PausePage"));
    EXPECT_EQ(StaticVariables::mGameState, c.screenState);
    EXPECT_TRUE(TruckHeld());
  }
}

// The desktop's back key (Escape): while driving the pause page, on it a resume, and on every
// other screen nothing; never the exit prompt in a level. The truck drives on at the speed the
// pause took from it.
TEST_F(InGameScreensTest, TheBackKeyPausesAndResumesAndLeavesTheOtherScreensAlone) {
  Open();
  ASSERT_NE(dynamic_cast<GameKitLink*>(&KitGame::Current()), nullptr) << "the game registered itself with the kit";
  auto* body = truck()->gameObject()->GetComponent<engine::Rigidbody>();
  body->SetVelocity(truck()->transform().forward() * 8.0f);
  Frames(1, kDt);
  float before = truck()->speed();
  ASSERT_GT(before, 20.0f);
  EXPECT_TRUE(KitGame::Current().BackKey());
  EXPECT_TRUE(TruckHeld());
  ASSERT_TRUE(WaitFor(eGAMESTATE::Pause));
  EXPECT_TRUE(KitGame::Current().BackKey());
  EXPECT_FALSE(Active("InGameScreens/PausePage"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::GamePlay, 1.0));
  Frames(1, kDt);
  EXPECT_NEAR(truck()->speed(), before, 3.0f) << "the pause kept the truck's motion";

  truck()->CallForLevelFail(true);
  ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
  Click("ResumeCancel");
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelFail));
  for (eGAMESTATE s : {eGAMESTATE::LevelFail, eGAMESTATE::RetriveLevel, eGAMESTATE::LevelComplete, eGAMESTATE::None}) {
    StaticVariables::mGameState = s;
    EXPECT_TRUE(KitGame::Current().BackKey()) << ToString(s);
    Run(0.6);
    EXPECT_EQ(StaticVariables::mGameState, s);
    EXPECT_FALSE(Active("InGameScreens/PausePage"));
  }
}

TEST_F(InGameScreensTest, ThePausePagesSoundButtonTogglesAndRelabelsAfterATenthOfASecond) {
  Open();
  Click("Pause");
  ASSERT_TRUE(WaitFor(eGAMESTATE::Pause));
  ASSERT_TRUE(Click("Sounds"));
  EXPECT_EQ(StaticVariables::iSoundStatus, 0);
  EXPECT_EQ(TextOf("InGameScreens/PausePage/Box/Sounds/SoundText"), "Sound On");
  Run(0.12);
  EXPECT_EQ(TextOf("InGameScreens/PausePage/Box/Sounds/SoundText"), "Sound Off");
  Click("Sounds");
  Run(0.12);
  EXPECT_EQ(StaticVariables::iSoundStatus, 1);
  EXPECT_EQ(TextOf("InGameScreens/PausePage/Box/Sounds/SoundText"), "Sound On");
}

// Presses in a state that does not own the button do nothing but the click: no state change, no
// coins, no request, no scene change.
TEST_F(InGameScreensTest, ButtonsOutsideTheirScreensStateOnlyClick) {
  Open();
  const std::tuple<eGAMESTATE, const char*> cases[] = {
      {eGAMESTATE::LevelComplete, "Pause"}, {eGAMESTATE::None, "Pause"},       {eGAMESTATE::GamePlay, "Resume"},
      {eGAMESTATE::GamePlay, "Retry"},      {eGAMESTATE::GamePlay, "Next"},    {eGAMESTATE::LevelFail, "Next"},
      {eGAMESTATE::LevelFail, "2X"},        {eGAMESTATE::Pause, "ResumeVideo"}, {eGAMESTATE::RetriveLevel, "Back"},
      {eGAMESTATE::None, "Back"},           {eGAMESTATE::None, "RateYes"},     {eGAMESTATE::Pause, "T2ndVehicleClaimed"},
      {eGAMESTATE::GamePlay, "NoSuchButton"},
  };
  for (auto [state, name] : cases) {
    SCOPED_TRACE(ToString(state) + " " + name);
    StaticVariables::mGameState = state;
    TakeCalls();
    int coins = StaticVariables::iTotalCoins;
    std::string vehicles = StaticVariables::strUnlockedVehicles;
    ui()->OnButtonClick(name);
    Run(0.3);
    EXPECT_EQ(StaticVariables::mGameState, state);
    EXPECT_EQ(StaticVariables::iTotalCoins, coins);
    EXPECT_EQ(std::string(StaticVariables::strUnlockedVehicles), vehicles);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(engine().scenes().activeSceneName(), "BrannowTheme");
    EXPECT_FALSE(Active("InGameScreens/PausePage"));
  }
}

// Every leaving button goes through the loading scene 0.1 s after the press, with the flags
// that open the menu on the right page.
struct LeaveCase {
  eGAMESTATE state;
  const char* button;
  bool levelPage, truckPage, pauseAd;
};

TEST_F(InGameScreensTest, LeavingTheLevelGoesThroughTheLoadingSceneWithTheHandOverFlags) {
  const LeaveCase cases[] = {
      {eGAMESTATE::Pause, "Retry", false, true, true},          {eGAMESTATE::Pause, "Back", false, false, true},
      {eGAMESTATE::LevelFail, "Retry", false, true, false},     {eGAMESTATE::LevelFail, "Back", false, false, false},
      {eGAMESTATE::LevelComplete, "Next", true, false, false},  {eGAMESTATE::LevelComplete, "Retry", false, true, false},
      {eGAMESTATE::LevelComplete, "Back", false, false, false}, {eGAMESTATE::LevelComplete, "RateNo", true, false, false},
      {eGAMESTATE::LevelComplete, "ShareNo", true, false, false},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(ToString(c.state) + " " + c.button);
    Open();
    StaticVariables::sSceneToBeLoaded = "";
    StaticVariables::mGameState = c.state;
    TakeCalls();
    ui()->OnButtonClick(c.button);
    EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None) << "a leaving press ends the screen's buttons";
    EXPECT_EQ(kit.Count("ShowPauseToHomeInterstitalAd"), c.pauseAd ? 1 : 0);
    Run(0.1 - kEarly);
    EXPECT_EQ(engine().scenes().activeSceneName(), "BrannowTheme");
    Run(kEarly + kLate);
    EXPECT_EQ(engine().scenes().activeSceneName(), "LoadingPage");
    EXPECT_EQ(StaticVariables::sSceneToBeLoaded, "MenuScene");
    EXPECT_EQ(StaticVariables::b_isShowLevelSelection, c.levelPage);
    EXPECT_EQ(StaticVariables::b_isShowCharacterSelection, c.truckPage);
    StaticVariables::b_isShowLevelSelection = StaticVariables::b_isShowCharacterSelection = false;
  }
}

TEST_F(InGameScreensTest, NextWithTheRateSwitchOnAsksForARatingFirst) {
  kit.rateEnabled = true;
  kit.rateLevels = {1};
  kit.rateMessage = "Rate this game!";
  Open();
  FinishLevel(10.0f);
  Click("NoThanks");
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete));
  ASSERT_TRUE(Click("Next"));
  Run(0.15);
  EXPECT_EQ(engine().scenes().activeSceneName(), "BrannowTheme");
  EXPECT_TRUE(Active("InGameScreens/LevelComplete/RatePopup"));
  EXPECT_EQ(TextOf("InGameScreens/LevelComplete/RatePopup/Box/RateDes"), "Rate this game!");
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete, 2.0));
  TakeCalls();
  ASSERT_TRUE(Click("RateYes"));
  EXPECT_EQ(kit.Count("RateUS"), 1);
  Run(0.15);
  EXPECT_EQ(engine().scenes().activeSceneName(), "LoadingPage");
  EXPECT_TRUE(StaticVariables::b_isShowLevelSelection);
}

// "Next" opens at most one popup: the second truck's claim after the level that earns it (level 2:
// level 3 is the first to need truck 2) while truck 2 is locked, else the rate popup after the
// listed levels with the switch on and no rating yet, else the share popup after its listed
// levels; otherwise it goes straight to the level page.
TEST_F(InGameScreensTest, NextOpensThePopupOfTheLevelJustCompletedOrNone) {
  struct Case {
    int level;
    bool truck2, rateOn, rated;
    const char* popup;  // nullptr: straight to the level page
  };
  const Case cases[] = {
      {1, false, true, false, nullptr},       {3, true, true, false, "RatePopup"},  {7, true, true, false, "RatePopup"},
      {3, true, true, true, nullptr},         {3, true, false, false, nullptr},     {4, true, true, false, nullptr},
      {5, true, true, false, "SharePopup"},   {9, true, false, false, "SharePopup"}, {6, true, true, false, nullptr},
      {2, false, true, false, "SecondTruckPopup"}, {2, true, true, false, nullptr}, {3, false, true, false, "RatePopup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.truck2 ? " truck 2" : "") + (c.rateOn ? " rate on" : "") +
                 (c.rated ? " rated" : ""));
    kit.rateEnabled = c.rateOn;
    kit.rated = c.rated;
    kit.rateLevels = {3, 7, 10};
    kit.shareLevels = {5, 8, 9};
    StaticVariables::strUnlockedVehicles = c.truck2 ? "11000000" : "10000000";
    Open(c.level);
    ui()->obj_LevelComplete->SetActive(true);  // the screen the popups sit on
    StaticVariables::mGameState = eGAMESTATE::LevelComplete;
    ui()->OnButtonClick("Next");
    Run(0.15);
    for (const char* popup : {"RatePopup", "SharePopup", "SecondTruckPopup"})
      EXPECT_EQ(Active(std::string("InGameScreens/LevelComplete/") + popup), c.popup && std::string(c.popup) == popup) << popup;
    EXPECT_EQ(engine().scenes().activeSceneName(), c.popup ? "BrannowTheme" : "LoadingPage");
  }
}

// The popup shows the configured message, or its own text while there is none.
TEST_F(InGameScreensTest, TheSharePopupSharesOrNotAndGoesOnToTheLevelPage) {
  kit.shareLevels = {5};
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"ShareYes", "Tell your friends", "Tell your friends"},
      {"ShareNo", "Tell your friends", "Tell your friends"},
      {"ShareNo", "", "Share the game with your friends!"},
  };
  for (auto [answer, message, shown] : cases) {
    SCOPED_TRACE(std::string(answer) + " '" + message + "'");
    kit.shareMessage = message;
    Open(5);
    ui()->obj_LevelComplete->SetActive(true);  // the screen the popups sit on
    StaticVariables::mGameState = eGAMESTATE::LevelComplete;
    ui()->OnButtonClick("Next");
    ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete, 2.0));
    EXPECT_EQ(TextOf("InGameScreens/LevelComplete/SharePopup/Box/ShareDes"), shown);
    TakeCalls();
    ASSERT_TRUE(Click(answer));
    EXPECT_EQ(kit.Count("NativeShare(0)"), std::string(answer) == "ShareYes" ? 1 : 0);
    Run(0.15);
    EXPECT_EQ(engine().scenes().activeSceneName(), "LoadingPage");
    EXPECT_TRUE(StaticVariables::b_isShowLevelSelection);
  }
}

// After level 2 the claim comes with "Next"; the truck page then shows truck 2 unlocked.
TEST_F(InGameScreensTest, ClaimingTheSecondTruckUnlocksItAndOpensTheLevelPage) {
  Open(2);
  ui()->obj_LevelComplete->SetActive(true);  // the screen the popups sit on
  StaticVariables::mGameState = eGAMESTATE::LevelComplete;
  ui()->OnButtonClick("Next");
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete, 2.0));
  ASSERT_TRUE(Active("InGameScreens/LevelComplete/SecondTruckPopup"));
  ASSERT_TRUE(Click("T2ndVehicleClaimed"));
  EXPECT_EQ(std::string(StaticVariables::strUnlockedVehicles), "11000000");
  EXPECT_TRUE(StaticVariables::T2ndVehicleClaimed);
  Run(0.15);
  EXPECT_EQ(engine().scenes().activeSceneName(), "LoadingPage");
  EXPECT_TRUE(StaticVariables::b_isShowLevelSelection);
}

// The share and link buttons of the complete and fail screens reach the interface or the kit.
TEST_F(InGameScreensTest, LinkButtonsReachTheKit) {
  Open();
  const std::tuple<eGAMESTATE, const char*, const char*> cases[] = {
      {eGAMESTATE::LevelComplete, "Share", "NativeShare(0)"},
      {eGAMESTATE::LevelComplete, "NativeShare", "NativeShare(4)"},
      {eGAMESTATE::LevelComplete, "WhatsApp", "NativeShare(2)"},
      {eGAMESTATE::LevelComplete, "MoreGames", "MoreGames"},
      {eGAMESTATE::Pause, "MoreGames", "MoreGames"},
      {eGAMESTATE::LevelFail, "MoreGames", "MoreGames"},  // one store page per tap
  };
  for (auto [state, name, call] : cases) {
    SCOPED_TRACE(name);
    StaticVariables::mGameState = state;
    TakeCalls();
    ui()->OnButtonClick(name);
    EXPECT_EQ(kit.Count(call), 1);
    EXPECT_EQ(StaticVariables::mGameState, state);
  }
}

// A is the steer-left key and nothing else: from every stopped screen a press leaves the
// screen, its state and the held truck as they were; while driving it does not stop the truck.
struct AKeyTest : InGameScreensTest {
  // One frame with A pressed in it (no input system runs in tests, so the frame edges are ours).
  void PressA() {
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(SDL_SCANCODE_A, true);
    Frames(1, kDt);
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(SDL_SCANCODE_A, false);
  }
};

TEST_F(AKeyTest, TheAKeyOnlySteersAndNeverResumesAStoppedScreen) {
  struct Case {
    const char* screen;
    std::function<void()> open;
    eGAMESTATE state;
  };
  const Case cases[] = {
      {"InGameScreens/PausePage", [this] { Click("Pause"); }, eGAMESTATE::Pause},
      {"InGameScreens/ResumePage", [this] { truck()->CallForLevelFail(true); }, eGAMESTATE::RetriveLevel},
      {"InGameScreens/LevelFail",
       [this] {
         ui()->isResumed = 0;
         truck()->CallForLevelFail(true);
       },
       eGAMESTATE::LevelFail},
      {"InGameScreens/LevelClearPopup", [this] { ParkAtTheLastEndPoint(); }, eGAMESTATE::None},
      {"InGameScreens/LevelComplete",
       [this] {
         ParkAtTheLastEndPoint();
         Click("NoThanks");
       },
       eGAMESTATE::LevelComplete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Open();
    c.open();
    ASSERT_TRUE(WaitFor(c.state));
    Run(0.5);  // past every entry
    int coins = StaticVariables::iTotalCoins;
    PressA();
    Run(0.6);
    EXPECT_EQ(StaticVariables::mGameState, c.state);
    EXPECT_TRUE(Active(c.screen));
    EXPECT_TRUE(TruckHeld());
    if (c.state != eGAMESTATE::RetriveLevel) EXPECT_FALSE(Active("InGameScreens/ResumePage"));
    EXPECT_EQ(StaticVariables::iTotalCoins, coins);
  }
  // Driving: the press must not stop the truck.
  Open();
  auto* v = truck()->gameObject()->GetComponent<engine::VehicleController>();
  truck()->gameObject()->GetComponent<engine::Rigidbody>()->SetVelocity(truck()->transform().forward() * 8.0f);
  PressA();
  EXPECT_GT(std::abs(v->speedKmh()), 20.0f);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(InGameScreensTest, TheParkingGuideOutlinesTheCurrentBayAndShowsTheWayOnlyWhileDriving) {
  Open(4);  // two end points
  auto* guide = Object("InGameScreens/ParkingGuide")->GetComponent<ParkingGuide>();
  ASSERT_NE(guide, nullptr);
  Frames(1, kDt);
  engine::GameObject* first = ui()->_edPt.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(guide->outlinedEndPoint(), first);
  EXPECT_NE(first->transform().Find("Bay/BayOutline"), nullptr);
  EXPECT_TRUE(guide->arrowShown());
  std::string distance = TextOf("InGameScreens/ParkingGuide/Marker/Distance");
  EXPECT_NE(distance.find(" m"), std::string::npos) << distance;
  Click("Pause");
  Frames(1, kDt);
  EXPECT_FALSE(guide->arrowShown());
  ASSERT_TRUE(WaitFor(eGAMESTATE::Pause));
  Click("Resume");
  Run(0.6);
  EXPECT_TRUE(guide->arrowShown());
  // Parked at the first end point: its trigger goes, and the outline moves to the next one.
  truck()->objToDisable = first;
  truck()->OnReachTrigger();
  Frames(1, kDt);
  EXPECT_EQ(guide->outlinedEndPoint(), nullptr);
  EXPECT_FALSE(guide->arrowShown());
  Run(1.1);
  ASSERT_NE(ui()->_edPt.get(), first);
  EXPECT_EQ(guide->outlinedEndPoint(), ui()->_edPt.get());
  EXPECT_TRUE(guide->arrowShown());
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// The HUD is outside the screens' canvas: its pause button reaches the screens' controller, not
// the level-clear popup's own handler, and the controller refuses a pause while the popup is up,
// even in GamePlay.
TEST_F(InGameScreensTest, TheHudsPauseButtonReportsToTheScreensWhichRefuseItUnderThePopup) {
  Open();
  FinishLevel(5.0f);
  StaticVariables::mGameState = eGAMESTATE::GamePlay;
  ASSERT_TRUE(Click("Pause"));
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_TRUE(Active("InGameScreens/LevelClearPopup"));
  Frames(2, kDt);
  EXPECT_FALSE(Active("InGameScreens/PausePage"));
  ui()->Obj_LevelClearPopup->SetActive(false);
  ASSERT_TRUE(Click("Pause"));
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  Frames(2, kDt);
  EXPECT_TRUE(Active("InGameScreens/PausePage"));
}

}  // namespace
}  // namespace screens_test
