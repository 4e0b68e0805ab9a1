// The menu scene as the player meets it: the real scene file, its pages and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/automation/Probes.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/presentation/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "kit/houseads/HouseAdsComponents.h"
#include "game/GameTestEnv.h"
#include "game/bridge/eBUTTON_CALL_STATE.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/MenuAnimationHandler.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/SwipeControl.h"
#include "game/menu/TruckSelectionHandler.h"

namespace {

// Plays the menu through its real scene file: loads it, advances frames and engine time, presses
// buttons and checks which pages are active, the global game state and what was paid or unlocked.
// A test sets StaticVariables and preferences first, because they decide the first page and
// whether the daily bonus is due, and then calls Open. While a page moves in, the state is None
// and presses are ignored, so steps go press, WaitFor the new state, press again. The checks just
// before and just after a delay bracket it, so changing a menu timing means changing both sides.
struct MenuPagesTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    engine::Presentation::RegisterComponents();
    RegisterGameComponents();
    RegisterHouseAdsComponents();  // the main menu holds the promoted game's clip panel
    // Like the component registrations above, the hooks go in before any test calls Open, so they
    // are in place when the scene loads.
    LanguageHandler::InstallSceneHooks(engine().scenes());
    engine().scenes().Register("MenuScene", std::filesystem::path(HAULER_SOURCE_DIR) / "content/scenes/MenuScene.json");
    // The day must match the claimed date that Open writes. At this time midnight is 15 hours off,
    // so the bonus countdown in the tests stays within one day.
    engine::Clock::Set(engine::DateTime::Make(2026, 6, 1, 9, 0, 0));
  }
  void TearDown() override {
    GameTest::TearDown();
  }
  // Opens the menu; with `bonusTaken`, today's bonus is already claimed so no popup comes.
  void Open(bool bonusTaken = true) {
    // The three preferences belong together: claimed, first day, on the date SetUp gives the
    // clock. Passing false writes nothing and does not undo an earlier claim, so a test that opens
    // the menu repeatedly must clear the preferences itself.
    if (bonusTaken) {
      auto& p = engine::Preferences::Instance();
      p.SetString(DailyBonusScript::_dailyBonusStrin, "2026-06-01T00:00:00");
      p.SetInt(DailyBonusScript::_dailyBonusDaysCount, 1);
      p.SetInt(DailyBonusScript::_dailyBonusClaimed, 1);
    }
    engine().scenes().LoadSceneNow("MenuScene");
    Frames(1);
  }
  // Goes by object name, not by screen position, so a button under another page can be pressed
  // too. True means the button took the press, not that the menu acted on it. last_error_ is kept
  // from the latest failure and is not cleared by a success.
  bool Click(const std::string& name) {
    std::string error;
    bool ok = engine::EventSystem::ClickByName(name, error);
    if (!ok) last_error_ = error;
    return ok;
  }
  // Advances until the state is `s`; false after `timeout` seconds.
  bool WaitFor(eGAMESTATE s, double timeout = 6.0) {
    // The limit counts engine time, not the time the test takes to run. The state is checked
    // before the first frame, so a wait for the state the menu is already in returns at once
    // without advancing anything.
    double until = engine::Time::time() + timeout;
    while (engine::Time::time() < until) {
      if (StaticVariables::mGameState == s) return true;
      Frames(1);
    }
    // Checks once more because the last frame may both reach the state and pass the deadline.
    return StaticVariables::mGameState == s;
  }
  // A path that does not exist also reads as inactive, so a misspelt path passes EXPECT_FALSE.
  // Pair such a check with one that expects the same path to be active.
  bool Active(const std::string& path) {
    engine::GameObject* o = engine().Find(path);
    return o && o->activeInHierarchy();
  }
  // A missing object gives a text naming the path, which shows up in the failed comparison. An
  // object that is found must carry a Text component.
  std::string Text(const std::string& path) {
    engine::GameObject* o = engine().Find(path);
    return o ? o->GetComponent<engine::Text>()->text : "<missing " + path + ">";
  }
  // Valid only after Open, since the handler comes with the loaded scene.
  MenuPageHandler& menu() { return *MenuPageHandler::Instance; }
  // A real tap in the middle of the object, through the event system (what the screen draws on
  // top takes it, unlike Click, which goes to the named button directly).
  void Tap(const std::string& path) {
    // Brings the rectangles up to date first, so the tap lands where the object is now and not
    // where it was before the last page change.
    engine::UiLayout::Update();
    engine::GameObject* o = engine().Find(path);
    // A failed assertion here leaves only Tap; the calling test goes on to its next line.
    ASSERT_NE(o, nullptr) << path;
    auto* rt = o->GetComponent<engine::RectTransform>();
    glm::vec2 p = engine::Apply(rt->toScreen(), rt->rect().center());
    // Screen points from the layout have y growing upwards, pointer events count from the top. On
    // a screen 1080 high, y = 1000 becomes 80.
    glm::vec2 topLeft{p.x, static_cast<float>(engine::Screen::height()) - p.y};
    // Down and up share pointer 0 and the same point, so the pair counts as a tap and not as a
    // drag.
    events_.Process({engine::PointerEvent::Kind::Down, 0, topLeft});
    events_.Process({engine::PointerEvent::Kind::Up, 0, topLeft});
  }
  std::string last_error_;
  engine::EventSystem events_;
};

TEST_F(MenuPagesTest, TheFirstPageFollowsWhatTheLevelAskedFor) {
  // The last row settles the tie: with both flags set, the level page wins over the truck page.
  struct Case {
    bool levels, trucks;
    eGAMESTATE state;
    const char* page;
  } cases[] = {{false, false, eGAMESTATE::Menu, "MenuCanvas/MainMenu"},
               {true, false, eGAMESTATE::LevelSelection, "MenuCanvas/LevelSelection"},
               {false, true, eGAMESTATE::VehicleSelection, "MenuCanvas/TruckSelection"},
               {true, true, eGAMESTATE::LevelSelection, "MenuCanvas/LevelSelection"}};
  for (const auto& c : cases) {
    // Both flags are written in every round, so nothing left from the round before can choose the
    // page.
    StaticVariables::b_isShowLevelSelection = c.levels;
    StaticVariables::b_isShowCharacterSelection = c.trucks;
    Open();
    EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None) << "nothing reacts while the first page arrives";
    EXPECT_TRUE(WaitFor(c.state)) << c.page;
    EXPECT_TRUE(Active(c.page)) << c.page;
    for (const char* other : {"MenuCanvas/MainMenu", "MenuCanvas/LevelSelection", "MenuCanvas/TruckSelection"})
      if (std::string(other) != c.page) {
        EXPECT_FALSE(Active(other)) << c.page << " / " << other;
      }
  }
  // Four cases open the menu four times, with one request each.
  EXPECT_EQ(kit.Count("RequestRewardedVideoAd"), 4) << "a rewarded video is preloaded at every menu start";
}

TEST_F(MenuPagesTest, ButtonsActOnlyInTheirPagesStateAndNotWhilePagesMove) {
  Open();
  // Half a second falls well inside the main menu's 3.55 s entry. The press itself succeeds, but
  // the state is None, so it must not start a page change.
  Seconds(0.5);
  ASSERT_TRUE(Click("Play")) << last_error_;
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None) << "the main menu's entry is still running";
  EXPECT_TRUE(Active("MenuCanvas/MainMenu"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  // The first press sets the state to None at once, so the second one finds no page that accepts
  // it. If it were queued instead, it would press Play on the level page and bring up the trucks.
  ASSERT_TRUE(Click("Play"));
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  ASSERT_TRUE(Click("Play")) << "a second quick tap only plays the click";
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelSelection));
  Seconds(0.5);
  EXPECT_FALSE(Active("MenuCanvas/MainMenu"));
  EXPECT_TRUE(Active("MenuCanvas/LevelSelection"));
  EXPECT_FALSE(Active("MenuCanvas/TruckSelection")) << "the second tap did not reach the level page";
  // A name the state does not list does nothing.
  menu().onButtonClick("RateYes");
  // Calling the handler directly skips the button, so only the state's own list of names can
  // refuse these two.
  menu().onButtonClick("Sounds");
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::LevelSelection);
}

TEST_F(MenuPagesTest, TheCoinShopReturnsToThePageItWasOpenedFrom) {
  struct Case {
    eGAMESTATE from;
    const char* page;
  } cases[] = {{eGAMESTATE::Menu, "MenuCanvas/MainMenu"},
               {eGAMESTATE::LevelSelection, "MenuCanvas/LevelSelection"},
               {eGAMESTATE::VehicleSelection, "MenuCanvas/TruckSelection"},
               {eGAMESTATE::Settings, "MenuCanvas/Settings"}};
  for (const auto& c : cases) {
    // Settings has no flag of its own. Both flags are then false, the main menu comes first and
    // the test walks on from there.
    StaticVariables::b_isShowLevelSelection = c.from == eGAMESTATE::LevelSelection;
    StaticVariables::b_isShowCharacterSelection = c.from == eGAMESTATE::VehicleSelection;
    Open();
    if (c.from == eGAMESTATE::Settings) {
      ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
      ASSERT_TRUE(Click("Settings"));
    }
    ASSERT_TRUE(WaitFor(c.from)) << c.page;
    ASSERT_TRUE(Click("CoinShop")) << last_error_;
    ASSERT_TRUE(WaitFor(eGAMESTATE::Shop)) << c.page;
    // The field holds the state as an int, hence the cast. It must name the page the shop was
    // opened from, since Back has to end there.
    EXPECT_EQ(menu().mPrevState, static_cast<int>(c.from));
    EXPECT_FALSE(Active("TopCanvas/CoinShop/PlusButton")) << "no plus button in the shop";
    EXPECT_FALSE(Active(c.page));
    ASSERT_TRUE(Click("Back"));
    ASSERT_TRUE(WaitFor(c.from)) << c.page;
    EXPECT_TRUE(Active(c.page)) << c.page;
    EXPECT_FALSE(Active("MenuCanvas/CoinShop"));
  }
}

TEST_F(MenuPagesTest, TheDailyBonusComesThreeSecondsAfterTheMainMenuAndPaysOnce) {
  Open(false);
  EXPECT_TRUE(DailyBonusScript::isDailyBonusAvaliable);
  // The two waits bracket the 3 s delay: nothing at 2.9 s, the popup at 3.1 s.
  Seconds(2.9);
  EXPECT_FALSE(Active("MenuCanvas/DailyBonus"));
  Seconds(0.2);
  EXPECT_TRUE(Active("MenuCanvas/DailyBonus"));
  ASSERT_TRUE(Click("Claim"));
  EXPECT_EQ(StaticVariables::iTotalCoins, 100) << "nothing is paid before the popup has arrived and can close";
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  Seconds(1.0);
  EXPECT_TRUE(Active("MenuCanvas/DailyBonus/Box/Day1/Highlight"));
  // Seconds to the coming midnight, taken from the same clock the label uses. With 53994 left the
  // parts are 14 hours, 59 minutes and 54 seconds, so the label ends in 14:59:54.
  int64_t left = engine::DateTime::Make(2026, 6, 2).seconds() - engine::Clock::Now().seconds();
  char expected[32];
  std::snprintf(expected, sizeof expected, "Bonus Ends in\n%02d:%02d:%02d", int(left / 3600), int(left / 60 % 60), int(left % 60));
  EXPECT_EQ(Text("MenuCanvas/DailyBonus/Box/Countdown"), expected);
  // Two presses in a row must pay once: 100 coins at the start plus 500 make 600, not 1100.
  ASSERT_TRUE(Click("Claim"));
  ASSERT_TRUE(Click("Claim"));
  EXPECT_EQ(StaticVariables::iTotalCoins, 600);
  Seconds(0.2);
  EXPECT_TRUE(Active("MenuCanvas/DailyBonus")) << "closing waits 0.25 s";
  Seconds(0.3);
  EXPECT_FALSE(Active("MenuCanvas/DailyBonus"));
  // Back to the main menu the same day: no popup.
  ASSERT_TRUE(Click("Settings"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Settings));
  ASSERT_TRUE(Click("Back"));
  // Longer than the 3 s delay, so a popup offered again would be on screen by now.
  Seconds(4.0);
  EXPECT_FALSE(Active("MenuCanvas/DailyBonus"));
}

TEST_F(MenuPagesTest, TheDailyBonusWaitsForTheMainMenuWhenThePlayerHasMovedOn) {
  Open(false);
  // The main menu's buttons wake up only after its 3.55 s entry, later than the 3 s check; the
  // test wakes them early to leave within those 3 s.
  Seconds(1.0);
  StaticVariables::mGameState = eGAMESTATE::Menu;
  ASSERT_TRUE(Click("Play"));
  // Together with the first second this passes the 3 s mark with the main menu already left, so
  // the check must find nothing to show.
  Seconds(3.0);
  EXPECT_FALSE(Active("MenuCanvas/DailyBonus"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelSelection));
  ASSERT_TRUE(Click("Back"));
  Seconds(3.2);
  EXPECT_TRUE(Active("MenuCanvas/DailyBonus")) << "offered again with the main menu";
}

TEST_F(MenuPagesTest, RatePopupsMoveOnAtTheirOwnPace) {
  Open();
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  ASSERT_TRUE(Click("Rate"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Rate));
  EXPECT_TRUE(Active("MenuCanvas/MainMenu")) << "the popup opens over the main menu";
  ASSERT_TRUE(Click("RateYes"));
  // The two rate popups overlap for a moment: at 0.05 s the second is not up yet, at 0.15 s it is,
  // and by 0.25 s the first has gone.
  Seconds(0.05);
  EXPECT_FALSE(Active("MenuCanvas/Rate2"));
  Seconds(0.1);
  EXPECT_TRUE(Active("MenuCanvas/Rate2"));
  Seconds(0.1);
  EXPECT_FALSE(Active("MenuCanvas/Rate1"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Rate));
  ASSERT_TRUE(Click("RateNow"));
  EXPECT_EQ(kit.Count("RateUS"), 1) << "the rate action starts at once";
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::Menu);
  // The state is back to Menu at once, but the popup itself stays for at least 0.5 s and is gone
  // by 0.7 s.
  Seconds(0.5);
  EXPECT_TRUE(Active("MenuCanvas/Rate2"));
  Seconds(0.2);
  EXPECT_FALSE(Active("MenuCanvas/Rate2"));
}

TEST_F(MenuPagesTest, SocialRewardButtonsHideOneSecondAfterTheRewardIsTaken) {
  StaticVariables::b_isShowCharacterSelection = true;
  Open();
  ASSERT_TRUE(WaitFor(eGAMESTATE::VehicleSelection));
  ASSERT_TRUE(Click("Free"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::FreeCash));
  ASSERT_TRUE(Click("FreeCashLike"));
  EXPECT_EQ(kit.Count("SocialAction(0)"), 1);
  // The reward is marked as taken after the press, yet the button still hides, so the flag is read
  // when the one second is over and not at the press.
  kit.socialTaken[0] = true;
  Seconds(0.9);
  EXPECT_TRUE(Active("MenuCanvas/FreeCashPage/Box/FreeCashLike"));
  Seconds(0.2);
  EXPECT_FALSE(Active("MenuCanvas/FreeCashPage/Box/FreeCashLike"));
  ASSERT_TRUE(Click("FreeCashTweet"));
  Seconds(1.2);
  EXPECT_TRUE(Active("MenuCanvas/FreeCashPage/Box/FreeCashTweet")) << "not taken: stays";
  // Takes the flag back and refreshes: a button once hidden must not return, even when the kit no
  // longer reports the reward as taken.
  kit.socialTaken[0] = false;
  menu().SetSocialButtonVisibility();
  EXPECT_FALSE(Active("MenuCanvas/FreeCashPage/Box/FreeCashLike")) << "never shown again";
}

TEST_F(MenuPagesTest, TheSoundButtonTogglesAndItsLabelFollowsATenthOfASecondLater) {
  Open();
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  ASSERT_TRUE(Click("Settings"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Settings));
  EXPECT_EQ(Text("MenuCanvas/Settings/Box/SoundText"), "Sound On");
  ASSERT_TRUE(Click("Sounds"));
  EXPECT_EQ(StaticVariables::iSoundStatus, 0);
  // The setting changes with the press, the label only after 0.1 s, so it still shows the old text
  // at 0.05 s and the new one at 0.15 s.
  Seconds(0.05);
  EXPECT_EQ(Text("MenuCanvas/Settings/Box/SoundText"), "Sound On");
  Seconds(0.1);
  EXPECT_EQ(Text("MenuCanvas/Settings/Box/SoundText"), "Sound Off");
  EXPECT_EQ(engine().Find("MenuCanvas/Settings/Box/SoundIcon")->GetComponent<engine::Image>()->sprite, "ui:icon-sound-off");
  ASSERT_TRUE(Click("Privacy"));
  EXPECT_EQ(engine::Application::openedUrls().back(), engine::Settings::GetString("MenuPageHandler.privacyPolicyURL", "?"));
}

TEST_F(MenuPagesTest, TheLevelPanelShowsTheCentredCardAndLocksPlayForLockedLevels) {
  StaticVariables::iUnlockedLevels = 2;
  StaticVariables::b_isShowLevelSelection = true;
  Open();
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelSelection));
  Seconds(2.0);
  SwipeControl* ctrl = SwipeControl::mee.get();
  ASSERT_NE(ctrl, nullptr);
  // Cards count from 0 and levels from 1: with two levels unlocked the panel stops at card 1, and
  // iSelectedLevel is 2.
  EXPECT_EQ(ctrl->currentValue, 1) << "glides to the highest unlocked level";
  const std::string d = "MenuCanvas/LevelSelection/Details/";
  EXPECT_EQ(Text(d + "LevelTitle"), "Level 2 Details");
  EXPECT_EQ(Text(d + "TruckReq"), "1st Truck is required to complete this level");
  EXPECT_EQ(Text(d + "Gamehints"), "The max speed limit should be covered");
  EXPECT_EQ(StaticVariables::iSelectedLevel, 2);
  EXPECT_TRUE(Click("Play")) << last_error_;
  ASSERT_TRUE(WaitFor(eGAMESTATE::VehicleSelection));
  ASSERT_TRUE(Click("Back"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelSelection));
  // Writing the value puts the card in the centre without a swipe, and the next frame refreshes
  // the details. The pointer still holds after the trip to the trucks, because the pages share one
  // loaded scene.
  ctrl->currentValue = 2;  // level 3, locked
  Frames(1);
  EXPECT_EQ(Text(d + "LevelTitle"), "Level 3 Details");
  EXPECT_FALSE(Click("Play")) << "a locked level's play button takes no press";
  engine::GameObject* play = engine().Find("MenuCanvas/LevelSelection/Details/Play");
  EXPECT_FALSE(play->GetComponent<engine::Button>()->enabled());
  EXPECT_FLOAT_EQ(play->GetComponent<engine::Image>()->color.a, 0.5f);
  EXPECT_FALSE(play->GetComponent<engine::Image>()->raycastTarget);
  // Back to level 1, which is unlocked: the same button must recover, so the lock is worked out
  // anew for the centred card.
  ctrl->currentValue = 0;
  Frames(1);
  EXPECT_TRUE(play->GetComponent<engine::Button>()->enabled());
  EXPECT_FLOAT_EQ(play->GetComponent<engine::Image>()->color.a, 1.0f);
}

TEST_F(MenuPagesTest, PlayChecksTheLevelsTruckThenLeavesThroughTheLoadingScreen) {
  StaticVariables::iUnlockedLevels = 3;
  StaticVariables::b_isShowLevelSelection = true;
  Open();
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelSelection));
  Seconds(2.0);
  ASSERT_EQ(StaticVariables::iSelectedLevel, 3) << "level 3 needs the 2nd truck";
  ASSERT_TRUE(Click("Play"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::VehicleSelection));
  ASSERT_TRUE(Click("Play"));
  EXPECT_TRUE(Active("MenuCanvas/TruckSelection/Restriction"));
  EXPECT_EQ(Text("MenuCanvas/TruckSelection/Restriction/Box/Message"), "Required 2nd Truck to play selected Level");
  ASSERT_TRUE(Click("OK"));
  EXPECT_FALSE(Active("MenuCanvas/TruckSelection/Restriction"));
  // Gives the player the 2nd truck without a purchase, so that Next can select one that meets
  // level 3's requirement.
  StaticVariables::strUnlockedVehicles = "11000000";
  ASSERT_TRUE(Click("Next"));
  EXPECT_EQ(StaticVariables::iSelectedVehicle, 2);
  ASSERT_TRUE(Click("Play"));
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  EXPECT_EQ(StaticVariables::sSceneToBeLoaded, "BrannowTheme");
  // A marker in place of the real scene name: if the second press started the change again, it
  // would overwrite it.
  StaticVariables::sSceneToBeLoaded = "elsewhere";
  ASSERT_TRUE(Click("Play")) << "a second press during the change";
  EXPECT_EQ(StaticVariables::sSceneToBeLoaded, "elsewhere") << "did nothing";
  Frames(1);
  EXPECT_EQ(engine().scenes().activeSceneName(), "LoadingPage");
}

TEST_F(MenuPagesTest, ReturnsOfInterfaceRequestsPayAndUnlock) {
  StaticVariables::b_isShowCharacterSelection = true;
  Open();
  ASSERT_TRUE(WaitFor(eGAMESTATE::VehicleSelection));
  // Calls the return directly, as if the request had been completed. The 100 starting coins plus
  // 1000 make 1100.
  menu().OnInAppReturn(static_cast<int>(eBUTTON_CALL_STATE::RewardVideoAds));
  EXPECT_EQ(StaticVariables::iTotalCoins, 1100);
  Frames(2);
  EXPECT_EQ(kit.Count("ShowToast(Congratulations, 1000 Coins Added successfully!!)"), 1);
  menu().OnInAppReturn(static_cast<int>(eBUTTON_CALL_STATE::FBShare));
  EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(3));
  // The key of the video count is built from the selected truck, so choosing truck 4 makes the
  // return count under Video_4.
  TruckSelectionHandler::Instance->iSelectedTruck = 4;
  menu().OnInAppReturn(static_cast<int>(eBUTTON_CALL_STATE::CharacterUnlockVideoAds));
  EXPECT_EQ(engine::Preferences::Instance().GetInt("Video_4", 0), 1);
  // The free video offers go to the kit with a reward that only a finished video pays.
  ASSERT_TRUE(Click("VideoPurchase"));
  ASSERT_TRUE(kit.pendingVideo);
  // The kit keeps the callback, so both outcomes can be played on one offer: an unfinished video
  // leaves 1100 coins, a finished one adds 500.
  kit.pendingVideo(false);
  EXPECT_EQ(StaticVariables::iTotalCoins, 1100);
  kit.pendingVideo(true);
  EXPECT_EQ(StaticVariables::iTotalCoins, 1600);
}

// The coin counter sits in the top bar, drawn above every page and popup.
constexpr const char* kCoinCounter = "TopCanvas/CoinShop";

TEST_F(MenuPagesTest, WhileAnOverlayIsUpOnlyItsOwnButtonsAct) {
  struct Case {
    const char* overlay;
    std::function<void()> open;
    eGAMESTATE state;
    // A button of the page beneath, which a script (or a stray event) can still reach.
    const char* beneath;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"MenuCanvas/DailyBonus",
       [&] {
         Open(false);
         ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
         // The popup appears at 3 s and the menu's state arrives after its 3.55 s entry, so the
         // extra half second leaves the popup settled.
         Seconds(0.5);
         ASSERT_TRUE(Active("MenuCanvas/DailyBonus"));
       },
       eGAMESTATE::Menu, "Rate", [&] { ASSERT_TRUE(Click("Close")); }},
      {"MenuCanvas/LanguagePage",
       [&] {
         Open();
         ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
         ASSERT_TRUE(Click("Settings"));
         ASSERT_TRUE(WaitFor(eGAMESTATE::Settings));
         ASSERT_TRUE(Click("Language"));
       },
       eGAMESTATE::Settings, "Back", [&] { ASSERT_TRUE(Click("LanguageClose")); }},
      {"MenuCanvas/TruckSelection/Restriction",
       [&] {
         StaticVariables::iUnlockedLevels = 3;
         // Set by hand because the test starts on the truck page and skips the level page that
         // would have chosen it.
         StaticVariables::iSelectedLevel = 3;  // needs the 2nd truck
         StaticVariables::b_isShowCharacterSelection = true;
         Open();
         ASSERT_TRUE(WaitFor(eGAMESTATE::VehicleSelection));
         ASSERT_TRUE(Click("Play"));
       },
       eGAMESTATE::VehicleSelection, "Back", [&] { ASSERT_TRUE(Click("OK")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overlay);
    // Rounds change levels, flags and bonus preferences, so each one starts from defaults. This
    // has to come before c.open(), which sets up its own values.
    StaticVariables::ResetRuntimeGlobals();
    engine::Preferences::Instance().DeleteAll();
    c.open();
    // An assertion that fails inside c.open() leaves only that function, so this check stops the
    // test if the overlay never came up.
    ASSERT_TRUE(Active(c.overlay));
    // Three ways around the overlay: a tap that must land on whatever is drawn on top, then two
    // direct calls that skip drawing order and leave the refusal to the handler.
    Tap(kCoinCounter);
    menu().onButtonClick(c.beneath);
    menu().onButtonClick("CoinShop");
    Seconds(1.0);
    EXPECT_EQ(StaticVariables::mGameState, c.state);
    EXPECT_FALSE(Active("MenuCanvas/CoinShop")) << "nothing opened beneath or above the overlay";
    EXPECT_TRUE(Active(c.overlay));
    c.close();
    Seconds(1.0);
    EXPECT_FALSE(Active(c.overlay)) << "its own buttons still close it";
    Tap(kCoinCounter);
    ASSERT_TRUE(WaitFor(eGAMESTATE::Shop)) << "with the overlay gone the counter works again";
  }
}

TEST_F(MenuPagesTest, TheDailyBonusWaitsForAPopupThePlayerOpenedFirst) {
  Open(false);
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  // Closed and not claimed, so today's bonus stays due and comes up again with the next return to
  // the main menu.
  ASSERT_TRUE(Click("Close"));
  Seconds(0.5);
  // Without its camera motion the main menu arrives 1.5 s sooner, before the bonus falls due
  // again, and the player opens the rate popup first.
  engine().Find("MenuCanvas/MainMenu")->GetComponent<MenuAnimationHandler>()->obj_Camera = {};
  ASSERT_TRUE(Click("Settings"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Settings));
  ASSERT_TRUE(Click("Back"));
  // The tighter limit keeps the wait under the 3 s delay, so the rate popup can be opened before
  // the bonus is due.
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu, 2.5));
  ASSERT_FALSE(Active("MenuCanvas/DailyBonus"));
  ASSERT_TRUE(Click("Rate"));
  // Carries the time past the moment the bonus falls due while the rate popup is open, so it has
  // to be held back and not merely be late.
  Seconds(1.5);
  EXPECT_TRUE(Active("MenuCanvas/Rate1"));
  EXPECT_FALSE(Active("MenuCanvas/DailyBonus")) << "one popup at a time";
  ASSERT_TRUE(WaitFor(eGAMESTATE::Rate));
  ASSERT_TRUE(Click("RateNo"));
  Seconds(0.5);
  EXPECT_FALSE(Active("MenuCanvas/Rate1"));
  EXPECT_TRUE(Active("MenuCanvas/DailyBonus")) << "then the bonus";
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  ASSERT_TRUE(Click("Claim"));
  // The postponed bonus still pays in full: 100 plus 500.
  EXPECT_EQ(StaticVariables::iTotalCoins, 600);
}

TEST_F(MenuPagesTest, ThePlusButtonIsBackOnEveryPageThatShowsTheCounter) {
  // Each road leaves through a page that hides the plus and returns to one that shows it.
  struct Case {
    eGAMESTATE page;
    const char* way;
    const char* hiding;
    eGAMESTATE hidingState;
  } cases[] = {{eGAMESTATE::VehicleSelection, "CoinShop", "MenuCanvas/CoinShop", eGAMESTATE::Shop},
               {eGAMESTATE::Settings, "CoinShop", "MenuCanvas/CoinShop", eGAMESTATE::Shop},
               {eGAMESTATE::LevelSelection, "CoinShop", "MenuCanvas/CoinShop", eGAMESTATE::Shop},
               {eGAMESTATE::VehicleSelection, "Free", "MenuCanvas/FreeCashPage", eGAMESTATE::FreeCash}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.page) + " through " + c.way);
    StaticVariables::ResetRuntimeGlobals();
    StaticVariables::b_isShowLevelSelection = c.page == eGAMESTATE::LevelSelection;
    StaticVariables::b_isShowCharacterSelection = c.page == eGAMESTATE::VehicleSelection;
    Open();
    if (c.page == eGAMESTATE::Settings) {
      ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
      ASSERT_TRUE(Click("Settings"));
    }
    ASSERT_TRUE(WaitFor(c.page));
    // Checked before leaving as well, so the last check shows that the plus came back and proves
    // the path is right.
    EXPECT_TRUE(Active("TopCanvas/CoinShop/PlusButton"));
    ASSERT_TRUE(Click(c.way));
    ASSERT_TRUE(WaitFor(c.hidingState));
    EXPECT_FALSE(Active("TopCanvas/CoinShop/PlusButton"));
    ASSERT_TRUE(Click("Back"));
    ASSERT_TRUE(WaitFor(c.page));
    EXPECT_TRUE(Active("TopCanvas/CoinShop/PlusButton"));
  }
}

TEST_F(MenuPagesTest, ProbesReadThePagesState) {
  engine::Probes::RegisterEngineProbes();
  StaticVariables::b_isShowCharacterSelection = true;
  Open();
  ASSERT_TRUE(WaitFor(eGAMESTATE::VehicleSelection));
  auto probe = [](const std::string& f) { return engine::Probes::Read("field", f, nullptr).value_or("<none>"); };
  EXPECT_EQ(probe("TruckSelectionHandler.iSelectedTruck"), "1");
  // The field is an int, but the probe gives the state's name. It says Menu although the scene
  // opened straight on the trucks.
  EXPECT_EQ(probe("MenuPageHandler.mPrevState"), "Menu");
  EXPECT_EQ(probe("LanguageHandler.currentLanguageIndex"), "0");
  // Open stored today's claim, so no bonus is available.
  EXPECT_EQ(probe("DailyBonusScript.isDailyBonusAvaliable"), "false");
}

}  // namespace
