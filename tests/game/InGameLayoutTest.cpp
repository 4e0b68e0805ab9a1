// The screens over a running level as laid out at 1280x720 in English, German and Russian: texts
// fit, every row of buttons shows one text size, labels keep clear of their icons, and the coin
// counter has room for seven digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiLayout.h"
#include "game/InGameScreensTestEnv.h"
#include "game/LayoutChecks.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/TextReader.h"

namespace {

using screens_test::kDt;

// One test parameter: the index is what LanguageHandler is given, the name labels failures and
// ends the test's name, so it must be unique and hold only letters, digits or underscores.
struct Language {
  int index;
  const char* name;
};
// Each entry runs every TEST_P below once, so three tests give nine runs.
const Language kLanguages[] = {{0, "English"}, {3, "German"}, {5, "Russian"}};

const std::string kRoot = "InGameScreens";

struct InGameLayoutTest : screens_test::InGameScreensTest, ::testing::WithParamInterface<Language> {
  void SetUp() override {
    InGameScreensTest::SetUp();
    LanguageHandler::InstallSceneHooks(engine().scenes());
    // The language table as the first scene keeps it: read once, alive across scenes.
    engine::GameObject* language = engine().CreateObject("Language");
    language->AddComponent<Localization::TextReader>();
    language->AddComponent<LanguageHandler>();
    // Chosen before the level opens, so the screens start up in this language instead of having to
    // change to it afterwards.
    LanguageHandler::SetCurrentLanguageIndex(GetParam().index);
    Open(1);
  }
  void TearDown() override {
    InGameScreensTest::TearDown();
  }
  // Lets the screen's last parts finish scaling in, then lays the UI out.
  void Settle() {
    Run(0.6);
    engine::UiLayout::Update();
  }
  layout_checks::Checks Check() { return {engine(), GetParam().name}; }
  // The labels of a row of pills under `parent`.
  static std::vector<std::string> Labels(const std::string& parent, const std::vector<std::string>& pills) {
    std::vector<std::string> out;
    for (const auto& p : pills) out.push_back(parent + "/" + p + "/Label");
    return out;
  }
  // Each listed pill needs both an Icon and a Label child. Callers may list fewer pills than they
  // give to Labels: NoThanks and ResumeCancel are compared for text size but not passed here.
  void PillsClear(const std::string& parent, const std::vector<std::string>& pills) {
    for (const auto& p : pills) Check().Apart(parent + "/" + p + "/Icon", parent + "/" + p + "/Label", 10);
  }
  // Overwrites the static coin total and leaves it so, which is why each test calls this last. The
  // frame lets the counter pick up 9999999, the largest seven-digit number, and the layout update
  // then places the new text before it is measured.
  void CoinBarHoldsSevenDigits(const std::string& screen) {
    StaticVariables::iTotalCoins = 9999999;
    Frames(1, kDt);
    engine::UiLayout::Update();
    const std::string bar = screen + "/CoinBar";
    Check().Apart(bar + "/CoinText", bar + "/CoinIcon", 4);
    if (engine::Text* t = Check().TextAt(bar + "/CoinText")) {
      EXPECT_EQ(t->text, "9999999");
      // The size shown must equal the font size set on the text, so digits that fit only by being
      // shrunk fail.
      EXPECT_EQ(Check().ShownSize(bar + "/CoinText"), t->fontSize) << screen << " (" << GetParam().name << ")";
    }
  }
};

TEST_P(InGameLayoutTest, ThePausePage) {
  ASSERT_TRUE(Click("Pause"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Pause));
  Settle();
  const std::string box = kRoot + "/PausePage/Box";
  Check().TextsFit(box);
  // Captions and pill labels are compared as two separate groups: each must agree within itself,
  // but the two may differ.
  Check().OneSize({box + "/Retry/Caption", box + "/Back/Caption", box + "/Sounds/SoundText"});
  Check().OneSize(Labels(box, {"FreeCash", "MoreGames"}));
  PillsClear(box, {"Resume", "FreeCash", "MoreGames"});
  for (const char* b : {"Retry", "Back"}) Check().Apart(box + "/" + b + "/Caption", box + "/Resume", 8);
  Check().Apart(box + "/Retry/Caption", box + "/FreeCash", 8);
  CoinBarHoldsSevenDigits(kRoot + "/PausePage");
}

TEST_P(InGameLayoutTest, TheLevelClearPopupAndTheCompleteScreen) {
  // No state is awaited here: it is None while this popup is up, as it also is during transitions,
  // so it could not tell that the popup has arrived.
  FinishLevel(20.0f);
  Settle();
  const std::string clear = kRoot + "/LevelClearPopup/Box";
  Check().TextsFit(clear);
  Check().OneSize(Labels(clear, {"PlayVideo", "NoThanks"}));
  PillsClear(clear, {"PlayVideo"});

  // Declining leads on to the complete screen, whose parts scale in anew and need their own
  // Settle.
  ASSERT_TRUE(Click("NoThanks"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelComplete));
  Settle();
  const std::string screen = kRoot + "/LevelComplete";
  Check().TextsFit(screen + "/Panel");
  Check().TextsFit(screen + "/Heading");
  const std::vector<std::string> column = {"Next", "Retry", "Back", "MoreGames"};
  Check().OneSize(Labels(screen, column));
  PillsClear(screen, column);
  // This pair is held to one size of its own, apart from the column above.
  Check().OneSize(Labels(screen, {"2X", "FreeCash"}));
  PillsClear(screen, {"2X", "FreeCash"});
  Check().Apart(screen + "/Panel/ShareCaption", screen + "/Panel/NativeShare", 4);
  Check().Apart(screen + "/Heading", screen + "/Next", 8);
  CoinBarHoldsSevenDigits(screen);
}

TEST_P(InGameLayoutTest, TheResumeOfferAndTheFailScreen) {
  // Asks the screens' controller for the offer directly, without failing the truck first.
  ui()->CheckForResumePoint(true);
  ASSERT_TRUE(WaitFor(eGAMESTATE::RetriveLevel));
  Settle();
  const std::string offer = kRoot + "/ResumePage/Box";
  Check().TextsFit(offer);
  Check().OneSize(Labels(offer, {"ResumeVideo", "ResumeCancel"}));
  PillsClear(offer, {"ResumeVideo"});

  // Refusing the offer brings up the fail screen, so one run covers both.
  ASSERT_TRUE(Click("ResumeCancel"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelFail));
  Settle();
  const std::string screen = kRoot + "/LevelFail";
  Check().TextsFit(screen + "/Panel");
  Check().TextsFit(screen + "/Heading");
  const std::vector<std::string> column = {"Retry", "Back", "MoreGames"};
  Check().OneSize(Labels(screen, column));
  PillsClear(screen, column);
  CoinBarHoldsSevenDigits(screen);
}

// The language name becomes the suffix, as in Languages/InGameLayoutTest.ThePausePage/German, so a
// single language can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Languages, InGameLayoutTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
