// Every page laid out at 4:3, 16:9, 21:9 and a very wide 1700x600 window: each shown button on the
// screen and clear of every other.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/presentation/Presentation.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/GameComponents.h"
#include "game/GameTestEnv.h"
#include "game/InGameScreensTestEnv.h"
#include "game/LayoutChecks.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/TextReader.h"
#include "kit/houseads/HouseAdsComponents.h"

namespace {

// The name becomes part of the test name, where GoogleTest accepts letters, digits and underscores
// and needs each one to be unique; hence "4to3" and not "4:3".
struct Size {
  const char* name;
  int width, height;
};
const Size kSizes[] = {{"Aspect4to3", 960, 720}, {"Aspect16to9", 1280, 720}, {"Aspect21to9", 1680, 720}, {"Wide1700x600", 1700, 600}};

std::string What(const Size& s, const std::string& page) { return page + " at " + s.name; }

// Runs the real menu scene from the content folder at one window size per parameter. The setup
// order matters: window size, component registration, scene hooks, clock and language object are
// all in place before the scene loads.
struct MenuAspectTest : GameTest, ::testing::WithParamInterface<Size> {
  void SetUp() override {
    GameTest::SetUp();
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    engine::Presentation::RegisterComponents();
    RegisterGameComponents();
    RegisterHouseAdsComponents();
    LanguageHandler::InstallSceneHooks(engine().scenes());
    engine().scenes().Register("MenuScene", std::filesystem::path(HAULER_SOURCE_DIR) / "content/scenes/MenuScene.json");
    // A fixed date and time keeps the daily bonus, which depends on the day, the same on each run.
    engine::Clock::Set(engine::DateTime::Make(2026, 6, 1, 18, 30, 15));
    engine::GameObject* language = engine().CreateObject("Language");
    language->AddComponent<Localization::TextReader>();
    language->AddComponent<LanguageHandler>();
    engine().scenes().LoadSceneNow("MenuScene");
    Frames(1);
  }
  // The error text is dropped; callers assert on the result, so a button that can't be clicked
  // stops the test there.
  bool Click(const std::string& name) {
    std::string error;
    return engine::EventSystem::ClickByName(name, error);
  }
  // The timeout counts engine time, which the frames run here move forward, not wall-clock time.
  // The state is read again after the settling time, so a state that was reached but left within
  // those 0.6 seconds counts as a failure.
  bool WaitFor(eGAMESTATE s, double timeout = 8.0) {
    double until = engine::Time::time() + timeout;
    while (engine::Time::time() < until && StaticVariables::mGameState != s) Frames(1);
    Seconds(0.6);  // the last parts finish scaling in
    engine::UiLayout::Update();
    return StaticVariables::mGameState == s;
  }
  // Pages that open over another one pass their own root together with TopCanvas; full pages use
  // the empty default.
  void Check(const std::string& page, const std::vector<std::string>& roots = {}) {
    layout_checks::ButtonsApartAndOnScreen(engine(), What(GetParam(), page), roots);
  }
};

TEST_P(MenuAspectTest, TheBonusTheMainMenuSettingsAndTheCoinShop) {
  Seconds(3.2);
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  Check("daily bonus", {"MenuCanvas/DailyBonus", "TopCanvas"});
  ASSERT_TRUE(Click("Claim"));
  // The Menu state was already reached with the bonus showing, so waiting for it again would not
  // tell when the popup has gone. A fixed time and a layout update stand in for the wait, and the
  // language and options pages below do the same.
  Seconds(0.6);
  engine::UiLayout::Update();
  Check("main menu");
  ASSERT_TRUE(Click("Settings"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Settings));
  Check("settings");
  ASSERT_TRUE(Click("Language"));
  Seconds(0.6);
  engine::UiLayout::Update();
  Check("language page", {"MenuCanvas/LanguagePage", "TopCanvas"});
  ASSERT_TRUE(Click("LanguageClose"));
  Seconds(0.3);
  ASSERT_TRUE(Click("Options"));
  Seconds(0.6);
  engine::UiLayout::Update();
  Check("options page", {"MenuCanvas/OptionsPage", "TopCanvas"});
  ASSERT_TRUE(Click("OptionsClose"));
  Seconds(0.3);
  ASSERT_TRUE(Click("CoinShop"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Shop));
  Check("coin shop");
}

TEST_P(MenuAspectTest, TheLevelPageTheTruckPageAndFreeCash) {
  Seconds(3.2);
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  // The bonus popup comes up in this test too and has to be claimed before the menu is used.
  ASSERT_TRUE(Click("Claim"));
  Seconds(0.6);
  ASSERT_TRUE(Click("Play"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelSelection));
  // Time has passed since WaitFor updated the layout, so it is updated again before the check.
  Seconds(1.0);
  engine::UiLayout::Update();
  Check("level page");
  // The same button name as on the main menu. The wait for LevelSelection in between is what makes
  // this click land on the level page's button.
  ASSERT_TRUE(Click("Play"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::VehicleSelection));
  Check("truck page");
  ASSERT_TRUE(Click("Free"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::FreeCash));
  Check("free cash page", {"MenuCanvas/FreeCashPage", "TopCanvas"});
}

// Each test runs once per entry of kSizes and ends in the size's name, for example "/Aspect21to9".
INSTANTIATE_TEST_SUITE_P(Sizes, MenuAspectTest, ::testing::ValuesIn(kSizes), [](const auto& info) { return std::string(info.param.name); });

// The counterpart for the screens shown during a level. It sets the window size before opening
// level 1, and takes the clicking and waiting helpers from its base.
struct InGameAspectTest : screens_test::InGameScreensTest, ::testing::WithParamInterface<Size> {
  void SetUp() override {
    InGameScreensTest::SetUp();
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Open(1);
  }
  // Lets the page settle and updates the layout itself, so it can follow directly on a step that
  // has no state to wait for, such as the level-clear popup.
  void Check(const std::string& page, const std::vector<std::string>& roots) {
    Run(0.6);  // the last parts finish scaling in
    engine::UiLayout::Update();
    layout_checks::ButtonsApartAndOnScreen(engine(), What(GetParam(), page), roots);
  }
  // Shared start of the object paths: R + "PausePage" gives "InGameScreens/PausePage". The driving
  // view does not use it, because GameHUD is a root of its own.
  const std::string R = "InGameScreens/";
};

TEST_P(InGameAspectTest, TheDrivingViewAndThePausePage) {
  ASSERT_TRUE(WaitFor(eGAMESTATE::GamePlay));
  Check("driving view", {"GameHUD"});
  ASSERT_TRUE(Click("Pause"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Pause));
  Check("pause page", {R + "PausePage"});
}

TEST_P(InGameAspectTest, TheLevelClearPopupAndTheCompleteScreen) {
  FinishLevel(20.0f);
  Check("level-clear popup", {R + "LevelClearPopup"});
  ASSERT_TRUE(Click("NoThanks"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete));
  Check("complete screen", {R + "LevelComplete"});
}

TEST_P(InGameAspectTest, TheResumeOfferAndTheFailScreen) {
  ui()->CheckForResumePoint(true);
  ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
  Check("resume offer", {R + "ResumePage"});
  // Declining the offer is what leads to the fail screen, so both pages are covered in one run.
  ASSERT_TRUE(Click("ResumeCancel"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelFail));
  Check("fail screen", {R + "LevelFail"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, InGameAspectTest, ::testing::ValuesIn(kSizes), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
