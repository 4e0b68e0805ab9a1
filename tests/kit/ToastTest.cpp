/*
 * Checks what a toast says and how its panel moves. The text test registers a fake KitGame whose
 * translations are easy to recognise and compares what ToastText makes of each message. The motion
 * test steps simulated frames to chosen moments and compares the panel's height with the hidden
 * and shown positions, then adds a second toast to see that the first stays the only instance.
 */
#include "KitTestEnv.h"
#include "kit/core/BridgeManager_Vantrel.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ToastPopupScript.h"

namespace {

// A language table that brackets every phrase, or turns the coin phrase into "0 coins, 0!".
struct Translating : KitGame {
  int language = 0;
  std::string Translate(const std::string& s) override { return language == 13 ? "0 coins, 0!" : "[" + s + "]"; }
  int LanguageIndex() override { return language; }
};

TEST(ToastText, RewardMessagesGetTheAmountAndTheTranslatedPhrase) {
  engine::Engine engine;
  Translating game;
  // The kit now refers to a local object, so it has to be unregistered before this test returns.
  KitGame::Register(&game);
  struct Case {
    const char* msg;
    const char* text;
  };
  const Case cases[] = {
      {"500 Coins Added Successfully", "500 [Coins Added Successfully]"},
      {"3 Keys Added Successfully", "3 [Keys Added Successfully]"},
      {"2 Hoverboards Added Successfully", "2 [Hoverboards Added Successfully]"},
      {"1 Wings Added Successfully", "1 [Wings Added Successfully]"},
      {"9 Scorebooster Added Successfully", "9 [Scorebooster Added Successfully]"},
      // Any other toast is looked up whole: a phrase of the table shows translated.
      {"Network Not Available", "[Network Not Available]"},
  };
  for (const auto& c : cases) EXPECT_EQ(BridgeManager_Vantrel::ToastText(c.msg), c.text) << c.msg;
  game.language = 13;
  // The phrase carries its own places for the amount: both zeros of "0 coins, 0!" become 250, and
  // no number is put in front.
  EXPECT_EQ(BridgeManager_Vantrel::ToastText("250 Coins Added Successfully"), "250 coins, 250!");
  KitGame::Register(nullptr);
  // With no game registered there is no translation, and the message comes back unchanged.
  EXPECT_EQ(BridgeManager_Vantrel::ToastText("7 Keys Added Successfully"), "7 Keys Added Successfully");
}

class ToastMotionTest : public KitTest {};

TEST_F(ToastMotionTest, RisesAfterHalfASecondAndSinksAfterTwo) {
  engine::GameObject* kit = engine().CreateObject("PluginManager");
  PluginManager* pm = kit->AddComponent<PluginManager>();
  pm->SetEnabled(false);
  engine::GameObject* canvas = engine().CreateObject("ToastCanvas");
  engine::GameObject* panel = engine().CreateObject("ToastPopUp", canvas);
  auto* toast = panel->AddComponent<ToastPopupScript>();
  pm->toastPopUp = panel;
  toast->ShowToast();
  // Takes seconds since ShowToast and runs only the frames still missing, so calls must go forward
  // in time. From 0.45 to 0.8 that is 35 frames of 0.01; adding 0.5 before the cast keeps a
  // product like 34.99 from losing a frame.
  auto at = [&](float seconds) {
    static float now = 0.0f;
    int frames = static_cast<int>((seconds - now) * 100.0f + 0.5f);
    Frames(frames, 0.01f);
    now = seconds;
    return toast->anchoredY();
  };
  EXPECT_FLOAT_EQ(at(0.45f), ToastPopupScript::kHiddenY);
  float rising = at(0.8f);
  EXPECT_GT(rising, ToastPopupScript::kHiddenY);
  EXPECT_FLOAT_EQ(at(1.2f), ToastPopupScript::kShownY);
  EXPECT_FLOAT_EQ(at(1.9f), ToastPopupScript::kShownY);
  EXPECT_FLOAT_EQ(at(2.7f), ToastPopupScript::kHiddenY);
  EXPECT_EQ(ToastPopupScript::Instance, toast);
  EXPECT_EQ(canvas->scene(), &engine().persistentScene());

  // A second toast canvas removes itself.
  engine::GameObject* canvas2 = engine().CreateObject("ToastCanvas2");
  engine().CreateObject("ToastPopUp2", canvas2)->AddComponent<ToastPopupScript>();
  Frames(1);
  EXPECT_EQ(ToastPopupScript::Instance, toast);
  EXPECT_EQ(engine().Find("ToastCanvas2"), nullptr);
}

}  // namespace
