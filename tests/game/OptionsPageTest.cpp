// The options page by gamepad: the D-pad moves the focus and steps values, A acts.
#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/presentation/Presentation.h"
#include "engine/ui/EventSystem.h"
#include "game/GameComponents.h"
#include "kit/houseads/HouseAdsComponents.h"
#include "game/GameTestEnv.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/Options.h"
#include "game/menu/OptionsPage.h"

namespace {

// Loads the real menu scene from the source tree. The component types are registered before the
// load, so that the scene's entries can be built, and the clock and bonus preferences are in place
// before the menu first looks at them. The clock is shared static state, so TearDown resets it to
// keep the fixed date out of other tests.
struct OptionsPageTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    engine::Presentation::RegisterComponents();
    RegisterGameComponents();
    RegisterHouseAdsComponents();  // the main menu holds the promoted game's clip panel
    LanguageHandler::InstallSceneHooks(engine().scenes());
    engine().scenes().Register("MenuScene", std::filesystem::path(HAULER_SOURCE_DIR) / "content/scenes/MenuScene.json");
    // Today's bonus already taken: no popup over the main menu.
    engine::Clock::Set(engine::DateTime::Make(2026, 6, 1, 9, 0, 0));
    auto& p = engine::Preferences::Instance();
    p.SetString(DailyBonusScript::_dailyBonusStrin, "2026-06-01T00:00:00");
    p.SetInt(DailyBonusScript::_dailyBonusDaysCount, 1);
    p.SetInt(DailyBonusScript::_dailyBonusClaimed, 1);
    engine().scenes().LoadSceneNow("MenuScene");
    Frames(1);
  }
  void TearDown() override {
    engine::Clock::Reset();
    GameTest::TearDown();
  }
  // One press of a pad button, seen by one frame.
  void Pad(SDL_GameControllerButton b) {
    // The release is followed by BeginFrame alone, which moves the pad state on without running
    // another game frame, so the next press counts as a new one.
    auto& pads = engine::Input::gamepads();
    pads.Button(3, b, true);
    Frames(1);
    pads.Button(3, b, false);
    pads.BeginFrame();
  }
  OptionsPage* Page() {
    // Gives null when either the object or its component is absent, so callers check before use.
    engine::GameObject* o = engine().Find("MenuCanvas/OptionsPage");
    return o ? o->GetComponent<OptionsPage>() : nullptr;
  }
};

TEST_F(OptionsPageTest, TheGamepadMovesTheFocusStepsAVolumeFlipsAChoiceAndCloses) {
  // The wait is capped at 600 frames. If the state never comes, the loop just ends and the click
  // below reports the failure.
  for (int i = 0; i < 600 && StaticVariables::mGameState != eGAMESTATE::Menu; ++i) Frames(1);
  std::string error;
  ASSERT_TRUE(engine::EventSystem::ClickByName("Settings", error)) << error;
  for (int i = 0; i < 600 && StaticVariables::mGameState != eGAMESTATE::Settings; ++i) Frames(1);
  ASSERT_TRUE(engine::EventSystem::ClickByName("Options", error)) << error;
  Frames(1);
  OptionsPage* page = Page();
  ASSERT_TRUE(page && page->isActiveAndEnabled());
  EXPECT_EQ(page->focusRow(), 0);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(page->focusRow(), 1);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  // Two presses leave the music at 0.8 while the master volume still reads 1.0, so only the
  // focused row is stepped.
  EXPECT_FLOAT_EQ(Options::musicVolume(), 0.8f);
  EXPECT_FLOAT_EQ(Options::masterVolume(), 1.0f);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(page->focusRow(), 3);
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(Options::fullScreen());
  // The second press flips the choice back, so full screen is off again when the test ends.
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Options::fullScreen());
  // Up from the first row wraps to the close button.
  for (int i = 0; i < 3; ++i) Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
  // The loop above took the focus from row 3 to row 0, so this fourth press is the one that wraps.
  Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(page->isActiveAndEnabled());
}

}  // namespace
