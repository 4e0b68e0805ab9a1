/*
 * Checks the loading screen against a running test engine: the delay before a load starts, the
 * percentage and bar, the animated dots, and a target scene that cannot be loaded. Make builds a
 * page with a bar and two labels, and the tests then either let frames run or put an
 * AsyncOperation into the page and call its methods directly. The target name travels through the
 * static StaticVariables::sSceneToBeLoaded, so a test that lets a load start sets it before time
 * passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTestEnv.h"
#include "game/menu/LoadingPage.h"

namespace {

struct LoadingPageTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    engine().scenes().Register("Target", [](engine::Scene&) { engine::Engine::Get().CreateObject("Arrived"); });
  }
  void TearDown() override {
    // The listener volume is global and the first test silences it, so it goes back to full for
    // whatever runs next.
    engine::AudioListener::SetVolume(1.0f);
    GameTest::TearDown();
  }
  LoadingPage* Make() {
    engine::GameObject* o = engine().CreateObject("LoadingPage");
    // The object stays inactive until its three references are set, so activation finds them in
    // place.
    o->SetActive(false);
    bar_ = engine().CreateObject("Bar", o)->AddComponent<engine::Image>();
    percent_ = engine().CreateObject("Percent", o)->AddComponent<engine::Text>();
    dots_ = engine().CreateObject("Dots", o)->AddComponent<engine::Text>();
    dots_->text = "authored";
    auto* page = o->AddComponent<LoadingPage>();
    page->_ProgressBarSlider = bar_;
    page->txt_Loading1 = percent_;
    page->txt_Loading = dots_;
    o->SetActive(true);
    return page;
  }
  engine::Image* bar_ = nullptr;
  engine::Text* percent_ = nullptr;
  engine::Text* dots_ = nullptr;
};

TEST_F(LoadingPageTest, ItWaitsTwoSecondsThenLoadsTheRequestedScene) {
  StaticVariables::iSoundStatus = 0;
  StaticVariables::sSceneToBeLoaded = "Target";
  LoadingPage* page = Make();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f) << "the stored sound status applies at once";
  Frames(1);
  EXPECT_EQ(percent_->text, "0 %");
  EXPECT_FLOAT_EQ(bar_->fillAmount, 0.0f);
  Seconds(1.9);
  EXPECT_EQ(percent_->text, "0 %");
  EXPECT_EQ(dots_->text, "Loading") << "its own text from the first frame (the key, without a language table), no dots yet";
  EXPECT_EQ(engine().scenes().activeSceneName(), "MenuScene");
  EXPECT_EQ(page->_async, nullptr);
  Seconds(0.15);
  ASSERT_NE(page->_async, nullptr) << "the load starts at 2.0 s";
  // The engine's load reads and checks the scene over the next frames; the screen keeps the full
  // bar up for a quarter of a second, then the scene swaps in.
  std::string seen = percent_->text;
  float fill = 0.0f;
  double fullSince = -1.0;
  // The labels belong to the old scene, so their values are copied before each frame; after the
  // swap, seen and fill still hold the last state shown. The cap of 60 frames ends the loop if the
  // scene never arrives.
  for (int i = 0; i < 60 && engine().scenes().activeSceneName() != "Target"; ++i) {
    seen = percent_->text;
    fill = bar_->fillAmount;
    if (fill >= 1.0f && fullSince < 0) fullSince = engine::Time::time();
    Frames(1);
  }
  EXPECT_EQ(engine().scenes().activeSceneName(), "Target");
  EXPECT_EQ(seen, "100 %") << "the last frame before leaving shows the load done";
  EXPECT_FLOAT_EQ(fill, 1.0f);
  EXPECT_GT(engine::Time::time() - fullSince, 0.2) << "the full bar stays up for a moment";
  EXPECT_EQ(StaticVariables::sSceneToBeLoaded, "Target") << "kept for the next caller";
}

TEST_F(LoadingPageTest, TheBarClampsAndThePercentageFollowsTheClampedFill) {
  LoadingPage* page = Make();
  page->_async = std::make_shared<engine::AsyncOperation>();
  // The shown value is progress plus 0.1, capped at 1: 0.5 gives 60 %, while 1.0 would give 110 %
  // and stays at 100 %.
  const std::pair<float, std::string> cases[] = {{0.0f, "10 %"}, {0.5f, "60 %"}, {0.9f, "100 %"}, {1.0f, "100 %"}};
  for (const auto& [progress, text] : cases) {
    page->_async->progress = progress;
    page->Update();
    EXPECT_EQ(percent_->text, text) << progress;
    EXPECT_LE(bar_->fillAmount, 1.0f);
  }
}

TEST_F(LoadingPageTest, TheDotsStepEveryTenthOfASecondOfAccumulatedTime) {
  LoadingPage* page = Make();
  page->_async = std::make_shared<engine::AsyncOperation>();
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    // Refilled on every pass, because each step needs 0.1 s on the timer. Three dots wrap round to
    // none, so the fifth call shows one dot again.
    page->timer = 0.1f;  // as after 0.1 s of frames
    page->SetLoadingText();
    seen.push_back(page->_str);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
  page->timer = 0.0f;
  page->SetLoadingText();  // one frame of ordinary length: below the step
  EXPECT_EQ(page->_str, "Loading.");
}

TEST_F(LoadingPageTest, OneLongFrameAdvancesTheDotsByOneStepOnly) {
  LoadingPage* page = Make();
  page->_async = std::make_shared<engine::AsyncOperation>();
  // Half a second holds five steps of 0.1 s, yet one frame moves the dots once.
  Frames(1, 0.5f);
  EXPECT_EQ(dots_->text, "Loading.");
  Frames(1, 0.5f);
  EXPECT_EQ(dots_->text, "Loading..");
}

TEST_F(LoadingPageTest, AnEmptyOrUnknownTargetLeavesTheScreenWaiting) {
  for (const char* target : {"", "NoSuchScene"}) {
    StaticVariables::sSceneToBeLoaded = target;
    LoadingPage* page = Make();
    Seconds(3.0);
    EXPECT_EQ(page->_async, nullptr) << target;
    EXPECT_EQ(percent_->text, "0 %") << target;
    EXPECT_EQ(engine().scenes().activeSceneName(), "MenuScene") << target;
    // The old page has to be gone before the next round builds another, and the extra frame lets
    // the destruction take effect.
    engine().Destroy(page->gameObject());
    Frames(1);
  }
  EXPECT_TRUE(engine::Log::Contains("no scene named 'NoSuchScene'"));
}

}  // namespace
