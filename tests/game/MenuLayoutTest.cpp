// The menu's pages as laid out at 1280x720 in English, German and Russian: texts fit their boxes,
// named parts keep apart, a row of buttons shows one text size, lists stay on screen and boxes
// hold their content without a large empty part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/presentation/Presentation.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/GameComponents.h"
#include "kit/houseads/HouseAdsComponents.h"
#include "game/GameTestEnv.h"
#include "game/LayoutChecks.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/SwipeControl.h"
#include "game/menu/TextReader.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/houseads/SliderMenuAdHandler.h"
#include "kit/social/GameDataHandler.h"
#include "kit/houseads/GifAdLoadingHandler.h"

namespace {

using engine::GameObject;
using engine::UiRect;

// Paths are spelled from the canvas down, as the lookups expect. Renaming or moving one of these
// objects in the scene breaks each check built on its path.
const char* const kMenu = "MenuCanvas/MainMenu";
const char* const kBonus = "MenuCanvas/DailyBonus/Box";
const char* const kSettings = "MenuCanvas/Settings/Box";
const char* const kShop = "MenuCanvas/CoinShop/Box";
const char* const kLanguages = "MenuCanvas/LanguagePage/Box";
const char* const kLevels = "MenuCanvas/LevelSelection";
const char* const kTrucks = "MenuCanvas/TruckSelection";
const char* const kCoins = "TopCanvas/CoinShop";

// Parameter of the suite: index is the column in the language table, and name appears in failure
// messages and in the test's own name.
struct Language {
  int index;
  const char* name;
};
// The indices follow the order of the table's columns, counted from 0: German is the fourth
// language and Russian the sixth. Reordering the table means changing them here.
const Language kLanguagesShot[] = {{0, "English"}, {3, "German"}, {5, "Russian"}};

// Loads the real menu scene once per test and language. The component types, the scene hooks, the
// language and the coin total must all be in place before LoadSceneNow, because the scene's
// objects read them as they come up.
struct MenuLayoutTest : GameTest, ::testing::WithParamInterface<Language> {
  void SetUp() override {
    GameTest::SetUp();
    engine::Presentation::RegisterComponents();
    RegisterGameComponents();
    RegisterHouseAdsComponents();  // the main menu holds the promoted game's clip panel
    LanguageHandler::InstallSceneHooks(engine().scenes());
    engine().scenes().Register("MenuScene", std::filesystem::path(HAULER_SOURCE_DIR) / "content/scenes/MenuScene.json");
    // A fixed date and time make the daily bonus and its countdown the same on every run.
    engine::Clock::Set(engine::DateTime::Make(2026, 6, 1, 18, 30, 15));
    // The language table as the first scene keeps it: read once, alive across scenes.
    GameObject* language = engine().CreateObject("Language");
    language->AddComponent<Localization::TextReader>();
    language->AddComponent<LanguageHandler>();
    // Set before the scene loads, so its labels start in the language under test.
    LanguageHandler::SetCurrentLanguageIndex(GetParam().index);
    // Seven digits give the coin counter a wide text to fit.
    StaticVariables::iTotalCoins = 9999999;
    engine().scenes().LoadSceneNow("MenuScene");
    Frames(1);
  }
  void TearDown() override {
    GameTest::TearDown();
  }

  // Finds the button by its object name and reports only success or failure; the error text is
  // dropped, so callers assert on the result.
  bool Click(const std::string& name) {
    std::string error;
    return engine::EventSystem::ClickByName(name, error);
  }
  // Runs frames until the state is reached or the timeout, in engine seconds, has passed. The
  // state is compared again after the settling time, so the result tells what holds when the
  // caller starts measuring.
  bool WaitFor(eGAMESTATE s, double timeout = 8.0) {
    double until = engine::Time::time() + timeout;
    while (engine::Time::time() < until && StaticVariables::mGameState != s) Frames(1);
    // The last parts of an entry are still scaling when the state arrives.
    Seconds(0.5);
    // Recomputes the rectangles, so that measurements taken right after the wait match what is on
    // screen.
    engine::UiLayout::Update();
    return StaticVariables::mGameState == s;
  }
  // These wrappers keep the tests short; each one builds its checks anew with the language name,
  // which then shows up in the messages.
  GameObject* Get(const std::string& path) { return Check().Get(path); }
  engine::Text* TextAt(const std::string& path) { return Check().TextAt(path); }
  int ShownSize(const std::string& path) { return Check().ShownSize(path); }
  void ExpectTextsFit(const std::string& root) { Check().TextsFit(root); }
  void ExpectApart(const std::string& a, const std::string& b, float gap) { Check().Apart(a, b, gap); }
  void ExpectOneSize(const std::vector<std::string>& row) { Check().OneSize(row); }
  void ExpectNoEmptyFoot(const std::string& box, const std::vector<std::string>& parts, float most) {
    Check().NoEmptyFoot(box, parts, most);
  }

  // Made when used: the engine exists only from SetUp on.
  layout_checks::Checks Check() { return {engine(), GetParam().name}; }
};

TEST_P(MenuLayoutTest, TheDailyBonusAndTheMainMenu) {
  // The promoted game's clip is in place, so the main menu shows its card.
  std::filesystem::copy_file(std::filesystem::path(HAULER_SOURCE_DIR) / "tools/kit-server/files/vantrel_gif_ad.mp4",
                             GifAdLoadingHandler::VideoPath(), std::filesystem::copy_options::overwrite_existing);
  // Marks the clip as already downloaded, so no transfer is needed before the card can show. The
  // file was put in place just before, since the card waits until the clip is prepared.
  engine().CreateObject("PluginManager")->AddComponent<GifAdLoadingHandler>()->isDownloaded = true;
  Seconds(3.2);
  ASSERT_TRUE(Get("MenuCanvas/DailyBonus")) << "the bonus of the first day is offered";
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  ExpectTextsFit(kBonus);
  std::string b = kBonus;
  // Pairs of parts with the least gap wanted between them. Long translations tend to grow into
  // their neighbours, which is why icons are paired with the labels next to them.
  struct Apart {
    std::string a, b;
    float gap;
  } apart[] = {{b + "/Countdown", b + "/Claim", 12},
               {b + "/Day1/DayText", b + "/Day1/Coin", 4},
               {b + "/Day1/Coin", b + "/Day1/Amount", 4},
               {b + "/Title", b + "/Close", 8},
               {b + "/Claim/Icon", b + "/Claim/Label", 10},
               {std::string(kCoins) + "/CoinText", std::string(kCoins) + "/CoinIcon", 4},
               {std::string(kCoins) + "/CoinText", std::string(kCoins) + "/PlusButton", 4}};
  for (const auto& a : apart) ExpectApart(a.a, a.b, a.gap);
  ExpectOneSize({b + "/Day1/DayText", b + "/Day2/DayText", b + "/Day6/DayText"});
  // The streak day's highlight frames its tile instead of covering part of it.
  GameObject* highlight = Get(b + "/Day1/Highlight");
  if (GameObject* tile = Get(b + "/Day1"); highlight && tile) {
    // The highlight has to contain two opposite corners of the tile. For two upright rectangles
    // this means that the whole tile lies inside it.
    UiRect h = layout_checks::Box(highlight), t = layout_checks::Box(tile);
    EXPECT_TRUE(h.Contains(t.min) && h.Contains(t.max())) << GetParam().name;
  }
  EXPECT_FLOAT_EQ(Get(b + "/Close")->transform().localScale.x, 1.0f) << "its way out is there as soon as it can be used";
  EXPECT_EQ(TextAt(std::string(kCoins) + "/CoinText")->text, "9999999");
  // The shown size drops below the authored font size when a text is shrunk to fit, so equality
  // means no shrinking took place.
  EXPECT_EQ(ShownSize(std::string(kCoins) + "/CoinText"), TextAt(std::string(kCoins) + "/CoinText")->fontSize)
      << "seven digits at full size";

  ASSERT_TRUE(Click("Claim"));
  // Time for the change after the claim to play out, followed by a layout pass before anything is
  // measured.
  Seconds(0.6);
  engine::UiLayout::Update();
  ExpectTextsFit(kMenu);
  const std::string m = kMenu;
  const char* row[] = {"Settings", "LB", "Ach", "SignIn", "FreeCash", "MoreGames", "Rate"};
  std::vector<std::string> captions;
  for (const char* name : row) captions.push_back(m + "/" + name + "/Caption");
  // Each caption could fit on its own at a different size; the row looks even only when all seven
  // share one.
  ExpectOneSize(captions);
  // Compares neighbours only, six pairs for seven captions. Writing i + 1 < size() avoids the
  // wrap-around that size() - 1 would have on an empty list.
  for (size_t i = 0; i + 1 < captions.size(); ++i) ExpectApart(captions[i], captions[i + 1], 8);
  // The measured ink is the drawn text rather than its box, and y grows upwards, so min.y is the
  // distance from the bottom of the screen.
  for (const auto& c : captions)
    if (GameObject* o = Get(c)) EXPECT_GE(layout_checks::Ink(o).min.y, 28.0f) << c << " sits on the bottom edge (" << GetParam().name << ")";
  ExpectApart(m + "/PlayHolder/Play/Icon", m + "/PlayHolder/Play/Label", 10);
  ExpectApart(m + "/PlayHolder/Play", m + "/Settings", 8);
  ExpectApart(m + "/Title/Subtitle", m + "/PlayHolder/Play", 8);
  // The clip card keeps clear of the title, the more-games icon and the coin counter.
  GameObject* card = Get(m + "/GifAdPanel");
  ASSERT_TRUE(card);
  ASSERT_EQ(card->transform().localScale.x, 1.0f) << "the card shows once its clip is prepared";
  // The more-games icon shows only when a promoted game is not installed; here it is put up.
  GameObject* icon = engine().scenes().activeScene()->FindByPath(m + "/SliderMenuAdIcon");
  ASSERT_TRUE(icon);
  // Activating the icon by hand creates the most crowded case, with card, icon and title all
  // present. The layout pass after it gives the icon a current rectangle.
  icon->SetActive(true);
  engine::UiLayout::Update();
  // The comma joins two checks in one loop body: both the close button and the whole card are
  // measured against each of the four parts.
  for (const std::string other : {m + "/Title/TitleText", m + "/SliderMenuAdIcon", std::string(kCoins), m + "/PlayHolder/Play"})
    ExpectApart(m + "/GifAdPanel/GifAdContent/GifAdClose", other, 8), ExpectApart(m + "/GifAdPanel", other, 8);
  // The close button must stay reachable, so it gets a margin of its own to the screen edge.
  Check().OnScreen(Get(m + "/GifAdPanel/GifAdContent/GifAdClose"), 4.0f);
  ExpectApart(m + "/GifAdPanel/GifAdContent/GifAdGameName", m + "/GifAdPanel/GifAdContent/GifAdInstall", 8);
}

// The more-games carousel over the menu, opened on a recorded set of four games (no picture is
// stored, so the pages show their frames), and the menu's icon beside the title.
TEST_P(MenuLayoutTest, TheMoreGamesCarouselAndItsIcon) {
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  GameObject* kit = engine().CreateObject("Kit");
  kit->AddComponent<ServerDataHandler>();
  // The handler starts with an empty record, and the next statement fills in only the list of
  // games that the carousel reads.
  kit->AddComponent<GameDataHandler>()->GameData = ::GameData{};
  GameDataHandler::Instance->GameData->miniMoregames = {"com.vantrel.citybus", "com.vantrel.tractor", "com.vantrel.cargo",
                                                        "com.vantrel.racer"};
  ASSERT_TRUE(SliderMenuAdHandler::Instance);
  // The return value tells whether the carousel opened at all; without this check the measurements
  // below would run on a page that is not shown.
  ASSERT_TRUE(SliderMenuAdHandler::Instance->ShowMenuAdSlider());
  // The pages and dots are made for the recorded games, so frames and a layout pass come before
  // their paths are looked up.
  Frames(2);
  engine::UiLayout::Update();
  const std::string c = "MoreGamesCanvas/SliderMenuAd";
  const std::string page = c + "/ScrollView/Content/Page0";
  ExpectTextsFit(c);
  // The first page stands for the others. Its button is checked against the first and the last
  // dot, which covers both ends of the row.
  struct Apart {
    std::string a, b;
    float gap;
  } apart[] = {{c + "/Title", c + "/SliderClose", 8},    {c + "/Title", page + "/Frame", 4},
               {page + "/Frame", c + "/Left", 8},        {page + "/Frame", c + "/Right", 8},
               {page + "/Frame", page + "/DownloadNow", 8}, {page + "/DownloadNow/Icon", page + "/DownloadNow/Label", 10},
               {page + "/DownloadNow", c + "/Dots/Dot0", 6}, {page + "/DownloadNow", c + "/Dots/Dot3", 6},
               {c + "/Dots/Dot0", c + "/Dots/Dot1", 4}};
  for (const auto& a : apart) ExpectApart(a.a, a.b, a.gap);
  // These parts belong to the carousel itself rather than to a page, and all of them need a margin
  // of 8 to the screen edges.
  for (const char* part : {"/Title", "/SliderClose", "/Left", "/Right", "/Dots/Dot0", "/Dots/Dot3"})
    if (GameObject* o = Get(c + part)) Check().OnScreen(o, 8.0f);
  if (GameObject* o = Get(page + "/DownloadNow")) Check().OnScreen(o, 8.0f);
  // The dots of the four pages sit centred under them.
  if (GameObject* first = Get(c + "/Dots/Dot0"), *last = Get(c + "/Dots/Dot3"); first && last)
    EXPECT_NEAR(layout_checks::Box(first).min.x + layout_checks::Box(last).max().x, 1280.0f, 1.0f) << GetParam().name;

  // Swaps the carousel for its icon directly, without a click, since only the position of the icon
  // matters here.
  SliderMenuAdHandler::Instance->SliderMenuAd->SetActive(false);
  SliderMenuAdHandler::Instance->SliderMenuAdIcon->SetActive(true);
  engine::UiLayout::Update();
  const std::string icon = std::string(kMenu) + "/SliderMenuAdIcon";
  ExpectTextsFit(icon);
  ExpectApart(icon, std::string(kMenu) + "/Title/TitleText", 12);
  // The caption hangs below the icon, so it is the part that comes nearest to the Play button and
  // is measured by itself.
  ExpectApart(icon + "/Caption", std::string(kMenu) + "/PlayHolder/Play", 8);
  if (GameObject* o = Get(icon + "/Caption")) Check().OnScreen(o, 8.0f);
}

TEST_P(MenuLayoutTest, SettingsItsDropDownTheLanguagePageAndTheCoinShop) {
  Seconds(3.2);
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  // The bonus is claimed before anything else is opened, so that the pages below are reached from
  // the plain main menu.
  ASSERT_TRUE(Click("Claim"));
  Seconds(0.6);
  ASSERT_TRUE(Click("Settings"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Settings));
  const std::string s = kSettings;
  ExpectTextsFit(s);
  // Parts are compared within their own row only; buttons, links and plain texts may differ in
  // size from one another.
  ExpectOneSize({s + "/Sounds/Label", s + "/Language/Label", s + "/Privacy/Label"});
  ExpectOneSize({s + "/FreeCash/Label", s + "/MoreGames/Label"});
  ExpectOneSize({s + "/SoundText", s + "/PrivacyText"});
  ExpectApart(s + "/Back", s + "/Title", 8);
  ExpectApart(s + "/FreeCash/Icon", s + "/FreeCash/Label", 10);

  // Each language named in itself, every option on screen and opaque.
  auto* drop = Get(s + "/LanguageDropdown")->GetComponent<engine::Dropdown>();
  // The order matters as much as the names, because a choice is applied by its place: \"Deutsch\"
  // at index 3 must select the column of German.
  EXPECT_EQ(drop->options, (std::vector<std::string>{"English", "Español", "Français", "Deutsch", "Português", "Русский",
                                                     "Italiano", "Türkçe"}));
  // The option objects looked up below belong to the opened list, so it is shown and laid out
  // first.
  drop->Show();
  engine::UiLayout::Update();
  for (const auto& option : drop->options) {
    GameObject* o = Get("Option:" + option);
    if (o) Check().OnScreen(o, 0.0f);
  }
  GameObject* list = Get("DropdownList");
  // Asserted because the next line goes through the pointer.
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->GetComponent<engine::Image>()->color.a, 1.0f) << "nothing beneath shows through";
  // The list lies over the page, so it is closed, with a frame to take effect, before the next
  // button is clicked.
  drop->Hide();
  Frames(1);

  ASSERT_TRUE(Click("Language"));
  Frames(2);
  engine::UiLayout::Update();
  const std::string l = kLanguages;
  ExpectTextsFit(l);
  // Tiles are named in English whatever language is shown, while each label carries the language's
  // own name. The paths therefore stay the same in all three runs: tiles[3] is the German tile and
  // reads \"Deutsch\".
  std::vector<std::string> tiles;
  for (const char* name : {"English", "Spanish", "French", "German", "Portuguese", "Russian", "Italian", "Turkish"})
    tiles.push_back(l + "/Board/" + name + "/Label");
  EXPECT_EQ(TextAt(tiles[3])->text, "Deutsch");
  EXPECT_EQ(TextAt(tiles[5])->text, "Русский");
  ExpectOneSize(tiles);
  // The space between these parts and the bottom of the box may be 60 at most, which catches a box
  // left too tall for its content.
  ExpectNoEmptyFoot(l, {"Board/Portuguese", "Board/Turkish"}, 60);
  // Closed before the coin shop opens, so the shop is not measured with the language page still
  // up.
  ASSERT_TRUE(Click("LanguageClose"));
  Frames(2);

  ASSERT_TRUE(Click("CoinShop"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::Shop));
  const std::string c = kShop;
  ExpectTextsFit(c);
  // Descriptions and rewards are two separate rows, each with one size across the three offers.
  ExpectOneSize({c + "/FreeVideo/What", c + "/FreeCash/What", c + "/MoreGames/What"});
  ExpectOneSize({c + "/FreeVideo/Reward", c + "/FreeCash/Reward", c + "/MoreGames/Reward"});
  ExpectApart(c + "/Back", c + "/Title", 8);
  ExpectApart(c + "/Back", c + "/FreeVideo", 8);
  ExpectNoEmptyFoot(c, {"FreeVideo", "FreeCash", "MoreGames"}, 60);
}

TEST_P(MenuLayoutTest, TheLevelPageAndTheTruckPage) {
  Seconds(3.2);
  ASSERT_TRUE(WaitFor(eGAMESTATE::Menu));
  ASSERT_TRUE(Click("Claim"));
  Seconds(0.6);
  ASSERT_TRUE(Click("Play"));
  // While the page arrives and the carousel glides, the panel already shows the level.
  Seconds(0.3);
  const std::string v = kLevels;
  // The expected title is built from the same translation the page uses. A text without {0} would
  // make replace throw, and the content tests make sure that each language keeps it.
  std::string title = LanguageHandler::GetCurrentLanguageText("Level {0} Details");
  EXPECT_EQ(TextAt(v + "/Details/LevelTitle")->text, title.replace(title.find("{0}"), 3, "1"));
  // The first level allows 50 seconds, shown as minutes and seconds.
  EXPECT_EQ(TextAt(v + "/Details/LevelTime")->text, "00:50");
  EXPECT_FALSE(TextAt(v + "/Details/TruckReq")->text.empty());
  ASSERT_TRUE(WaitFor(eGAMESTATE::LevelSelection));
  // The carousel may still be gliding when the state changes, so it gets time to come to rest
  // before the layout is measured.
  Seconds(1.5);
  engine::UiLayout::Update();
  ExpectTextsFit(v + "/Details");
  ExpectOneSize({v + "/MoreGames/Label", v + "/FreeCash/Label"});
  ExpectApart(v + "/Back/Icon", v + "/Back/Label", 10);
  ExpectApart(v + "/Details/Play/Icon", v + "/Details/Play/Label", 10);
  ExpectApart(v + "/Details/TimeLabel", v + "/Details/LevelTime", 6);
  // Fitting alone would also pass with tiny print, so the label has a lower limit as well.
  EXPECT_GE(ShownSize(v + "/Back/Label"), 24) << "Back is written large enough (" << GetParam().name << ")";

  // A locked card: its number below the padlock (which ends at 68% of the card's height), its
  // Play label greyed with the button.
  SwipeControl* carousel = Get(v + "/Viewport/Carousel")->GetComponent<SwipeControl>();
  // The value counts cards from 0, so 1 brings Card2 to the middle. The second that follows covers
  // the glide.
  carousel->currentValue = 1;
  Seconds(1.0);
  engine::UiLayout::Update();
  GameObject* card = Get(v + "/Viewport/Carousel/Card2");
  GameObject* number = Get(v + "/Viewport/Carousel/Card2/Number");
  if (card && number) {
    UiRect c = layout_checks::Box(card);
    // With y growing upwards, the padlock ends 68% of the height below the card's top. For a card
    // 100 high with its top at 300 that is 232, and the top of the drawn number may not lie above
    // it.
    EXPECT_LE(layout_checks::Ink(number).max().y, c.max().y - 0.68f * c.size.y) << GetParam().name;
  }
  for (const char* part : {"/Details/Play/Label", "/Details/Play/Icon"})
    EXPECT_LT(Get(v + part)->GetComponent<engine::Graphic>()->tint.a, 1.0f) << part;
  // Back to the first card: this shows that the greying is undone, and it leaves Play usable for
  // the click that follows.
  carousel->currentValue = 0;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Get(v + "/Details/Play/Label")->GetComponent<engine::Graphic>()->tint.a, 1.0f);

  // The same name serves on several pages; here it is the level page's button, which leads on to
  // the trucks.
  ASSERT_TRUE(Click("Play"));
  ASSERT_TRUE(WaitFor(eGAMESTATE::VehicleSelection));
  const std::string t = kTrucks;
  ExpectTextsFit(t);
  // Four buttons from different parts of the page are held to one text size, so the longest
  // translation sets the size for all of them.
  ExpectOneSize({t + "/MoreGames/Label", t + "/FreeCash/Label", t + "/VideoPurchase/Label", t + "/Free/Label"});
  ExpectApart(t + "/Back", t + "/Header", 8);
  ExpectApart(t + "/Play/Icon", t + "/Play/Label", 10);
  ExpectApart(t + "/FreeCash", std::string(kCoins), 8);
  // Truck 3 is for sale: the buy button's label keeps clear of its price chip.
  ASSERT_TRUE(Click("Next"));
  // The second of two steps, from truck 1 to 2 and on to 3. Frames and a layout pass follow,
  // because the buy button changes with the truck.
  ASSERT_TRUE(Click("Next"));
  Frames(2);
  engine::UiLayout::Update();
  // Fitted again for the buy area alone, as the first check ran while another truck was shown.
  ExpectTextsFit(t + "/Buy");
  ExpectApart(t + "/Buy/BuyTruck/Label", t + "/Buy/BuyTruck/Price", 10);
  ExpectApart(t + "/Buy/BuyTruck/Icon", t + "/Buy/BuyTruck/Label", 8);
}

// Runs each of the four tests once per language, twelve runs in all. The generator puts the
// language at the end of the test's name, such as TheLevelPageAndTheTruckPage/German; GoogleTest
// needs these endings to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, MenuLayoutTest, ::testing::ValuesIn(kLanguagesShot),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
