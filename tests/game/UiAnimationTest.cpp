/*
 * Steps menu animations through simulated frames and checks where objects, scales and the shared
 * game state stand at computed moments. The base fixture builds a page object, the two entry
 * fixtures attach an animation handler and its parts to it, and each test then starts a motion and
 * advances time with Run. Entry tests compute the total duration by hand, compare it with the
 * handler's own figure or reuse it, and look just before and just after that moment. The game
 * state is static, so the entry fixtures reset it to None before an entry starts; otherwise a
 * leftover value could pass for a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTestEnv.h"
#include "game/menu/BackButtonScript.h"
#include "game/menu/ButtonClickAnimation.h"
#include "game/menu/ButtonHighLightScript.h"
#include "game/menu/LevelSelectionAnimationHandler.h"
#include "game/menu/MenuAnimationHandler.h"
#include "game/menu/UpdateCoinCount.h"

using engine::GameObject;

namespace {

// Small frames, so the waits of a sequence add up to within a few hundredths of a second of
// their sum; checks straddle the computed moment by more than that.
constexpr float kDt = 1.0f / 240.0f;
// A check pair runs to T - 0.02, expects nothing yet, then runs 0.08 more to T + 0.06 and expects
// the change. At 240 frames a second that leaves about 5 frames before and 14 after.
constexpr double kEarly = 0.02, kLate = 0.06;

struct UiAnimationTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    page = engine().CreateObject("Page");
  }
  // Parts are children of the page, so deactivating or unloading the page takes them along.
  GameObject* Part(const std::string& name, glm::vec2 at = {0, 0}) {
    GameObject* o = engine().CreateObject(name, page);
    o->AddComponent<engine::RectTransform>();
    o->transform().localPosition = {at.x, at.y, 0.0f};
    return o;
  }
  UiMotion::Parts Parts(const std::string& prefix, int n) {
    UiMotion::Parts out;
    // Each part gets its own position, for example index 1 at (10, 301), so a test can tell an
    // overwritten x from a kept y.
    for (int i = 0; i < n; ++i) out.push_back(Part(prefix + std::to_string(i), {float(10 * i), float(300 + i)}));
    return out;
  }
  void Run(double seconds) { Seconds(seconds, kDt); }
  GameObject* page = nullptr;
};

struct PopupEntryTest : UiAnimationTest {
  void SetUp() override {
    UiAnimationTest::SetUp();
    anim = page->AddComponent<LevelSelectionAnimationHandler>();
    bg = page->AddComponent<engine::CanvasGroup>();
    anim->canvas_BG = bg;
    anim->obj_TopBarMovement = Parts("Top", 3);
    anim->obj_ScalingButtons = Parts("Btn", 4);
    StaticVariables::mGameState = eGAMESTATE::None;
  }
  LevelSelectionAnimationHandler* anim = nullptr;
  engine::CanvasGroup* bg = nullptr;
};

TEST_F(PopupEntryTest, StateArrivesOnlyWhenEveryPartHasArrived) {
  // Fade and waits first, then 0.15 s for each of the 3 top-bar items and 4 buttons: 0.15 + 0.25 +
  // 0.45 + 0.60 = 1.45.
  const double T = 0.15 + 0.25 + 3 * 0.15 + 4 * 0.15;
  EXPECT_NEAR(anim->EntrySeconds(), T, 1e-6);
  EXPECT_NEAR(T, 1.45, 1e-9);
  anim->EntryAnimation(eGAMESTATE::LevelSelection, 0.0f);
  EXPECT_FLOAT_EQ(bg->alpha, 0.0f);
  for (const auto& b : anim->obj_ScalingButtons) EXPECT_EQ(b->transform().localScale, glm::vec3(0.0f));
  // The parts were created at x 0, 10 and 20, so 400 for all three shows that the entry sets an
  // absolute start.
  for (const auto& t : anim->obj_TopBarMovement) EXPECT_FLOAT_EQ(t->transform().localPosition.x, 400.0f);
  EXPECT_FLOAT_EQ(anim->obj_TopBarMovement[1]->transform().localPosition.y, 301.0f) << "y kept";
  Run(T - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  Run(kEarly + kLate);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::LevelSelection);
  Run(0.4);  // the last button's own motion ends after the state
  EXPECT_FLOAT_EQ(bg->alpha, 1.0f);
  for (const auto& b : anim->obj_ScalingButtons) EXPECT_EQ(b->transform().localScale, glm::vec3(1.0f));
  for (const auto& t : anim->obj_TopBarMovement) EXPECT_FLOAT_EQ(t->transform().localPosition.x, 400.0f - 506.0f);
}

TEST_F(PopupEntryTest, TheStartDelayAddsToTheMoment) {
  anim->EntryAnimation(eGAMESTATE::Shop, 0.5f);
  Run(0.5 + 1.45 - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  Run(kEarly + kLate);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::Shop);
}

TEST_F(PopupEntryTest, ShowingAgainMidEntryResetsThePartsAndRestartsTheClock) {
  anim->EntryAnimation(eGAMESTATE::LevelSelection, 0.0f);
  Run(0.8);  // the first top-bar items are on their way, a button maybe too
  anim->EntryAnimation(eGAMESTATE::FreeCash, 0.0f);
  for (const auto& t : anim->obj_TopBarMovement) EXPECT_FLOAT_EQ(t->transform().localPosition.x, 400.0f);
  for (const auto& b : anim->obj_ScalingButtons) EXPECT_EQ(b->transform().localScale, glm::vec3(0.0f));
  // By now 0.8 + 1.43 = 2.23 s have passed since the first entry, well beyond its 1.45 s, so a
  // state still at None proves that its sequence was cancelled.
  Run(1.45 - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None) << "the first entry no longer sets its state";
  Run(kEarly + kLate + 0.4);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::FreeCash);
  // One slide ends at 400 - 506 = -106; a surviving slide from the first entry adding its offset
  // too would end at -612.
  for (const auto& t : anim->obj_TopBarMovement)
    EXPECT_FLOAT_EQ(t->transform().localPosition.x, 400.0f - 506.0f) << "slid once, not twice";
}

TEST_F(PopupEntryTest, APageWithoutBackgroundKeepsItsTiming) {
  // The fade's share of the time must still pass without a canvas group, or the state would arrive
  // before 1.45 s.
  anim->canvas_BG = nullptr;
  anim->EntryAnimation(eGAMESTATE::Settings, 0.0f);
  Run(1.45 - kEarly);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  Run(kEarly + kLate);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::Settings);
}

TEST_F(PopupEntryTest, ExitDeactivatesThePageAfterATenthAndStopsAnEntry) {
  anim->EntryAnimation(eGAMESTATE::LevelSelection, 0.0f);
  Run(0.2);
  anim->ExitAnimation();
  Run(0.1 - kEarly);
  EXPECT_TRUE(page->activeSelf());
  Run(kEarly + kLate);
  EXPECT_FALSE(page->activeSelf());
  // Runs past the 1.45 s at which the interrupted entry would have set LevelSelection.
  Run(2.0);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
}

struct MainMenuEntryTest : UiAnimationTest {
  void SetUp() override {
    UiAnimationTest::SetUp();
    anim = page->AddComponent<MenuAnimationHandler>();
    camera = engine().CreateObject("MenuCamera");
    camera->transform().SetPosition({4.0f, 20.0f, -9.0f});
    anim->obj_Camera = camera;
    anim->obj_Title = Part("Title", {12.0f, 0.0f});
    anim->obj_Play = Part("Play");
    anim->obj_TopBarMovement = Parts("Top", 2);
    anim->obj_ScalingButtons = Parts("Btn", 3);
    StaticVariables::mGameState = eGAMESTATE::None;
  }
  MenuAnimationHandler* anim = nullptr;
  GameObject* camera = nullptr;
};

TEST_F(MainMenuEntryTest, StateArrivesAfterCameraTitlePlayAndEveryItem) {
  // Both passes use the same objects, so the second starts from the final positions of the first
  // and also shows that an entry puts the parts back at their start.
  for (bool withCamera : {true, false}) {
    SCOPED_TRACE(withCamera);
    if (!withCamera) anim->obj_Camera = nullptr;
    StaticVariables::mGameState = eGAMESTATE::None;
    // The 5 is 2 top-bar items plus 3 buttons. With the camera T is 1.5 + 0.5 + 0.35 + 0.75 = 3.10
    // s, without it 1.60 s.
    const double T = (withCamera ? 1.5 : 0.0) + 0.5 + 0.35 + 5 * 0.15;
    EXPECT_NEAR(anim->EntrySeconds(), T, 1e-6);
    anim->EntryAnimation(0.0f);
    if (withCamera) {
      EXPECT_FLOAT_EQ(camera->transform().position().y, 33.0f);
    }
    EXPECT_FLOAT_EQ(anim->obj_Title->transform().localPosition.y, 500.0f);
    EXPECT_FLOAT_EQ(anim->obj_Title->transform().localPosition.x, 12.0f) << "x kept";
    EXPECT_EQ(glm::vec2(anim->obj_Play->transform().localPosition), glm::vec2(300.0f, -83.0f));
    Run(T - kEarly);
    EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
    Run(kEarly + kLate);
    EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::Menu);
    Run(0.4);
    if (withCamera) {
      EXPECT_FLOAT_EQ(camera->transform().position().y, 28.76f);
      EXPECT_FLOAT_EQ(camera->transform().position().x, 4.0f);
    }
    EXPECT_FLOAT_EQ(anim->obj_Title->transform().localPosition.y, 50.0f);
    EXPECT_FLOAT_EQ(anim->obj_Play->transform().localPosition.x, 300.0f - 376.0f);
    for (const auto& b : anim->obj_ScalingButtons) EXPECT_EQ(b->transform().localScale, glm::vec3(1.0f));
  }
}

TEST_F(MainMenuEntryTest, ExitSlidesThePlayButtonBackAndDeactivatesThePage) {
  anim->EntryAnimation(0.0f);
  // Long enough for the 3.10 s entry and its trailing motions to finish, so the exit starts from a
  // settled page.
  Run(5.0);
  anim->ExitAnimation();
  const double T = 3 * 0.05 + 0.1;
  Run(T - kEarly);
  EXPECT_TRUE(page->activeSelf());
  Run(kEarly + kLate);
  EXPECT_FALSE(page->activeSelf());
}

TEST_F(UiAnimationTest, PressBounceGoesUpAndBackAndRestartsOnASecondPress) {
  GameObject* button = Part("Button");
  auto* bounce = button->AddComponent<ButtonClickAnimation>();
  // A scale other than 1 shows that a press sets the scale to 1 first instead of bouncing relative
  // to the current value.
  button->transform().localScale = glm::vec3(0.7f);
  bounce->OnPointerDown({});
  EXPECT_EQ(button->transform().localScale, glm::vec3(1.0f));
  Run(0.075);
  EXPECT_NEAR(button->transform().localScale.x, 1.1f, 1e-4f) << "up in 0.05 s, held until 0.1 s";
  bounce->OnPointerDown({});
  EXPECT_EQ(button->transform().localScale, glm::vec3(1.0f)) << "restarted from 1";
  // 0.03 s is still inside the second press's 0.05 s rise; the next 0.2 s cover the rest of the
  // bounce.
  Run(0.03);
  EXPECT_GT(button->transform().localScale.x, 1.0f);
  Run(0.2);
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.0f);

  bounce->SetEnabled(false);
  bounce->OnPointerDown({});
  // The same 0.03 s at which an enabled bounce was seen above 1.
  Run(0.03);
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.0f) << "a disabled bounce does nothing";
}

TEST_F(UiAnimationTest, APressMidSlidePutsTheButtonWhereItsSlideEnds) {
  GameObject* button = Part("Next", {350, 170});
  auto* bounce = button->AddComponent<ButtonClickAnimation>();
  // The offset is relative: 350 - 268 = 82 is the slide's end, which the press must jump to.
  UiMotion::SlideLocalX(button, -268.0f, UiMotion::kSlideSeconds, engine::Ease::EaseOutCubic);
  Run(0.1);
  // Guards the test's premise: had the slide already ended, the press would have nothing to
  // complete and the checks below would prove nothing.
  ASSERT_GT(button->transform().localPosition.x, 82.5f) << "still sliding";
  bounce->OnPointerDown({});
  EXPECT_FLOAT_EQ(button->transform().localPosition.x, 82.0f);
  Run(0.5);
  EXPECT_FLOAT_EQ(button->transform().localPosition.x, 82.0f);
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.0f) << "and the bounce still plays out";
}

TEST_F(UiAnimationTest, IdlePulseStartsOneFrameAfterEnableAndStopsOnDisable) {
  GameObject* button = Part("Glow");
  auto* pulse = button->AddComponent<ButtonHighLightScript>();
  EXPECT_FALSE(pulse->pulsing());
  Run(0.75);
  EXPECT_TRUE(pulse->pulsing());
  // 0.75 s is one leg of the pulse, from 1 to 1.15; the second leg brings it back at 1.5 s. The
  // tolerance absorbs the one-frame start delay.
  EXPECT_NEAR(button->transform().localScale.x, 1.15f, 0.01f);
  Run(0.75);
  EXPECT_NEAR(button->transform().localScale.x, 1.0f, 0.01f) << "ping-pong back";
  // Stops partway up a new leg, so the scale of exactly 1 after disabling comes from a reset.
  Run(0.3);
  button->SetActive(false);
  EXPECT_FALSE(pulse->pulsing());
  EXPECT_EQ(button->transform().localScale, glm::vec3(1.0f));

  // Disabled before its first frame: the pulse never starts.
  button->SetActive(true);
  button->SetActive(false);
  Run(0.2);
  // Enabling again must wait for a frame as the first time did, hence not pulsing at once but
  // pulsing two frames later.
  button->SetActive(true);
  EXPECT_FALSE(pulse->pulsing());
  Frames(2);
  EXPECT_TRUE(pulse->pulsing());
}

TEST_F(UiAnimationTest, CoinCounterWritesOnItsFirstFrameAndOnEveryChange) {
  StaticVariables::iTotalCoins = 100;
  GameObject* label = Part("Coins");
  auto* text = label->AddComponent<engine::Text>();
  text->text = "stale";
  auto* counter = label->AddComponent<UpdateCoinCount>();
  // -1 differs from the balance of 100, so the first frame counts as a change and replaces the
  // stale text.
  EXPECT_EQ(counter->currentCoinVal, -1);
  Frames(1);
  EXPECT_EQ(text->text, "100");
  StaticVariables::iTotalCoins += 2500;
  Frames(1);
  EXPECT_EQ(text->text, "2600");
  // The balance stays at 2600 here, so the counter has nothing to write and leaves the foreign
  // text alone.
  text->text = "changed elsewhere";
  Frames(1);
  EXPECT_EQ(text->text, "changed elsewhere") << "writes only on a change of the balance";
}

TEST_F(UiAnimationTest, BackButtonHolderSurvivesSceneLoads) {
  GameObject* holder = engine().CreateObject("BackButtonHolder");
  holder->AddComponent<BackButtonScript>();
  engine().scenes().LoadScene("BrannowTheme");
  Frames(2);
  // Comparing pointers shows that the same object survived rather than a new one of that name; the
  // vanished Page shows that the load did clear ordinary objects.
  EXPECT_EQ(engine().Find("BackButtonHolder"), holder);
  EXPECT_EQ(engine().Find("Page"), nullptr);
}

}  // namespace
