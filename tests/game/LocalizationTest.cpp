/*
 * Checks the path of a translated text, from a tab-separated table through the current language to
 * the labels, images, language page and drop-down that show it. TextReader turns the table into
 * one key-to-text map per language, LanguageHandler keeps the current index and tells the enabled
 * observers when it changes, and the observers fetch their own text or sprite. The current index,
 * the observer list and the isSceneLoading flag are shared static state. Tests that expect a label
 * to react at once therefore clear that flag before enabling it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTestEnv.h"
#include "game/menu/ImageObserver.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/LanguageSelection.h"
#include "game/menu/SelectLanguageHandler.h"
#include "game/menu/TextReader.h"
#include "game/menu/UITextObserver.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"

using Localization::Language;
using Localization::TextReader;

namespace {

// The first column holds the keys and every further column is a language, so English is index 0,
// Spanish 1 and French 2. The header mixes blanks and letter cases on purpose, because names are
// trimmed and upper-cased when read.
const char* kTable =
    "KEY\t English \tspanish\tFrench\n"
    "Play\tPlay\tJugar\tJouer\n"
    "Back\tBack\tAtrás\n"                      // French cell missing
    "Play\tPlay again\tOtra vez\tEncore\n"     // a repeated key keeps its first texts
    "Only English\tOnly English\t\t\n";

// Gives each test the scene hooks and control over the device language. LC_ALL and LC_MESSAGES
// take precedence over LANG in the POSIX locale rules, so they are unset and LANG alone decides.
struct LocalizationTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    LanguageHandler::InstallSceneHooks(engine().scenes());
    // Copied into a string at once, because the pointer from getenv may no longer be valid after a
    // later setenv.
    saved_ = std::getenv("LANG") ? std::getenv("LANG") : "";
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
  }
  void TearDown() override {
    ::setenv("LANG", saved_.c_str(), 1);
    GameTest::TearDown();
  }
  // A reader over kTable and a handler next to it, as the scene-load hook makes them.
  LanguageHandler* Make(const char* table = kTable) {
    engine::GameObject* o = engine().CreateObject("LanguageHandler");
    TextReader* reader = o->AddComponent<TextReader>();
    // The table is parsed before the handler is added, so the handler finds the languages already
    // there.
    reader->Parse(table);
    return o->AddComponent<LanguageHandler>();
  }
  // Builds a label whose observer is enabled only after its key is set; enabled earlier, it would
  // look up a text without knowing which one.
  UITextObserver* Observe(const std::string& key) {
    engine::GameObject* o = engine().CreateObject("Label " + key, nullptr);
    o->SetActive(false);
    o->AddComponent<engine::Text>();
    auto* obs = o->AddComponent<UITextObserver>();
    obs->key = key;
    o->SetActive(true);
    return obs;
  }
  static std::string Shown(UITextObserver* o) { return o->textHolder->text; }
  std::string saved_;
};

TEST_F(LocalizationTest, TableColumnsBecomeLanguagesAndLinesBecomeEntries) {
  Make();
  TextReader* r = TextReader::Instance.get();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(TextReader::numberOfLanguages, 3);
  // Stops the test here if the count is wrong, since the lines below index the list directly.
  ASSERT_EQ(r->allLanguages.size(), 3u);
  EXPECT_EQ(r->allLanguages[0].name, "ENGLISH") << "trimmed and upper-cased";
  EXPECT_EQ(r->allLanguages[1].name, "SPANISH");
  EXPECT_EQ(r->allLanguages[1].ValueOfKey("Play"), "Jugar");
  EXPECT_EQ(r->allLanguages[0].ValueOfKey("Play"), "Play") << "the first text of a repeated key stays";
  EXPECT_EQ(r->allLanguages[2].ValueOfKey("Back"), "") << "a short line leaves the missing cells empty";
  // A missing cell still makes an entry: the key exists with an empty text. That differs from a
  // key the table lacks, although ValueOfKey returns an empty string for both.
  EXPECT_TRUE(r->allLanguages[2].HasKey("Back"));
  EXPECT_EQ(r->allLanguages[1].ValueOfKey("Missing"), "");
}

TEST_F(LocalizationTest, CarriageReturnsOfWindowsLineEndsDoNotReachTheTexts) {
  // German is the last column, so a carriage return left on the line would end up in its name and
  // its texts.
  Make("KEY\tEnglish\tGerman\r\nBack\tBack\tZurück\r\n");
  EXPECT_EQ(TextReader::Instance->allLanguages[1].name, "GERMAN");
  EXPECT_EQ(TextReader::Instance->allLanguages[1].ValueOfKey("Back"), "Zurück");
}

TEST_F(LocalizationTest, TextFallsBackToEnglishThenToTheKey) {
  Make();
  struct Case {
    int language;
    std::string key, expected;
  } cases[] = {
      {1, "Play", "Jugar"},           {2, "Play", "Jouer"},
      {2, "Back", "Back"},            // empty French cell: English
      {1, "Only English", "Only English"},
      {1, "Nowhere", "Nowhere"},      // no column has it: the key
      {7, "Play", "Play"},            // a stored index past the table: English
  };
  // The lookup tries the current column, then English, then returns the key itself. \"Play\" at
  // index 7 has no column and ends at English, while \"Nowhere\" is in no column and comes back
  // unchanged.
  for (const auto& c : cases) {
    LanguageHandler::SetCurrentLanguageIndex(c.language);
    EXPECT_EQ(LanguageHandler::GetCurrentLanguageText(c.key), c.expected) << c.language << " " << c.key;
  }
}

TEST_F(LocalizationTest, FirstRunPicksTheDeviceLanguageOnlyWhenTheTableHasIt) {
  struct Case {
    const char* lang;
    bool stored;
    // A language counts as stored only when the table has it. es_ES.UTF-8 finds SPANISH and stores
    // 1; ja_JP.UTF-8 finds no column, so nothing is stored and the index stays 0.
    int index;
  } cases[] = {{"es_ES.UTF-8", true, 1}, {"fr_FR", true, 2}, {"ja_JP.UTF-8", false, 0}, {"C", false, 0}};
  for (const auto& c : cases) {
    // Without a stored choice each round counts as a first run; a choice left by the round before
    // would win over LANG.
    engine::Preferences::Instance().DeleteAll();
    ::setenv("LANG", c.lang, 1);
    LanguageHandler* h = Make();
    UITextObserver* label = Observe("Play");
    h->SetLanguageIndex();
    EXPECT_EQ(engine::Preferences::Instance().HasKey("LanguageIndex"), c.stored) << c.lang;
    EXPECT_EQ(LanguageHandler::currentLanguageIndex(), c.index) << c.lang;
    EXPECT_EQ(Shown(label), (std::vector<std::string>{"Play", "Jugar", "Jouer"})[c.index]) << "refreshed either way";
    engine().Destroy(h->gameObject());
    engine().Destroy(label->gameObject());
    // Carries out the pending destructions now, so the next round starts without the old reader,
    // handler and label.
    engine().FlushDestroys();
  }
}

TEST_F(LocalizationTest, AStoredChoiceOutlivesADeviceLanguageChange) {
  ::setenv("LANG", "es_ES", 1);
  // The first call stores Spanish from the device language. The second call, made after LANG has
  // changed to French, must read that stored value instead of asking the device again.
  Make()->SetLanguageIndex();
  ASSERT_EQ(LanguageHandler::currentLanguageIndex(), 1);
  ::setenv("LANG", "fr_FR", 1);
  LanguageHandler::Instance->SetLanguageIndex();
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 1);
}

TEST_F(LocalizationTest, ChoosingByNameMatchesUpperCaseAndAnUnknownNameChangesNothing) {
  LanguageHandler* h = Make();
  // With no load in progress, a label enabled from here on gets its text at once instead of
  // waiting for the end of the load.
  LanguageHandler::State().isSceneLoading = false;
  UITextObserver* label = Observe("Play");
  // The explicit std::string picks the overload that takes a name. The table holds FRENCH, so the
  // match works only because the name is upper-cased first.
  h->SetLanguageIndex(std::string("French"));
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
  EXPECT_EQ(Shown(label), "Jouer");
  // The index does not change in the next call, so only a wrong text put here can show that the
  // labels were refreshed.
  label->textHolder->text = "stale";
  h->SetLanguageIndex(std::string("Klingon"));
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
  EXPECT_EQ(Shown(label), "Jouer") << "still refreshed";
}

TEST_F(LocalizationTest, ObserversFollowEveryChangeUntilTheyAreDisabled) {
  LanguageHandler* h = Make();
  LanguageHandler::State().isSceneLoading = false;
  UITextObserver* play = Observe("Play");
  UITextObserver* back = Observe("Back");
  EXPECT_EQ(Shown(play), "Play") << "an observer enabled outside a load gets its text at once";
  h->SetLanguageIndex(1);
  EXPECT_EQ(Shown(play), "Jugar");
  EXPECT_EQ(Shown(back), "Atrás");
  back->gameObject()->SetActive(false);
  h->SetLanguageIndex(2);
  EXPECT_EQ(Shown(play), "Jouer");
  EXPECT_EQ(Shown(back), "Atrás") << "a disabled observer is no longer told";
  // Disabling the second label took it off the list, which leaves the first one as the only entry.
  EXPECT_EQ(LanguageHandler::State().observers.size(), 1u);
}

TEST_F(LocalizationTest, TextsWrittenByCodeFollowLaterChangesOnShownAndHiddenPages) {
  LanguageHandler* h = Make(
      "KEY\tEnglish\tSpanish\n"
      "Level {0} of {1}\tLevel {0} of {1}\tNivel {0} de {1}\n"
      "Back\tBack\tAtrás\n"
      "Sound On\tSound On\tSonido activado\n");
  LanguageHandler::State().isSceneLoading = false;
  engine::GameObject* page = engine().CreateObject("Page");
  auto text = [&](const char* name) { return engine().CreateObject(name, page)->AddComponent<engine::Text>(); };
  struct Case {
    engine::Text* text;
    const char* key;
    // Arguments are looked up in the table as well before they fill the places. In Spanish
    // \"Back\" becomes \"Atrás\", while \"3\" has no entry and stays as it is, giving \"Nivel 3 de
    // Atrás\".
    std::vector<std::string> args;
    const char* english;
    const char* spanish;
  } cases[] = {{text("Title"), "Level {0} of {1}", {"3", "Back"}, "Level 3 of Back", "Nivel 3 de Atrás"},
               {text("Label"), "Sound On", {}, "Sound On", "Sonido activado"},
               {text("Unknown"), "Not in the table", {}, "Not in the table", "Not in the table"}};
  // Follow writes the text at once and leaves an observer on the label, so a text set by code
  // keeps up with later language changes.
  for (const Case& c : cases) UITextObserver::Follow(c.text, c.key, c.args);
  for (const Case& c : cases) EXPECT_EQ(c.text->text, c.english) << c.key;
  h->SetLanguageIndex(1);
  for (const Case& c : cases) EXPECT_EQ(c.text->text, c.spanish) << "at once: " << c.key;
  // A page visited earlier, hidden while the language changes, shows the new one when it is back.
  page->SetActive(false);
  // The labels on the hidden page are disabled and miss this change; they catch up by fetching
  // their text when the page is activated again.
  h->SetLanguageIndex(0);
  page->SetActive(true);
  for (const Case& c : cases) EXPECT_EQ(c.text->text, c.english) << "shown again: " << c.key;
  // Written again with another key: one observer, the new key.
  UITextObserver::Follow(cases[1].text, "Back");
  EXPECT_EQ(cases[1].text->text, "Back");
  h->SetLanguageIndex(1);
  EXPECT_EQ(cases[1].text->text, "Atrás");
  // A second Follow on the same label reuses its observer. Two observers with different keys would
  // both write to one text.
  EXPECT_EQ(cases[1].text->gameObject()->GetComponents<UITextObserver>().size(), 1u);
}

TEST_F(LocalizationTest, AnObserverEnabledDuringALoadIsServedOnceWhenTheLoadEnds) {
  // The handler is there from an earlier scene; a new scene brings a label with it.
  Make();
  // The handler has to survive the scene change below, otherwise nobody would be left to serve the
  // new label.
  engine().DontDestroyOnLoad(LanguageHandler::Instance->gameObject());
  LanguageHandler::SetCurrentLanguageIndex(1);
  // Static because a member function of a local struct cannot use the test's automatic variables.
  // The separate reset matters when the test is repeated in one process.
  static int calls = 0;
  calls = 0;
  struct CountingObserver : Observer {
    void OnLanguageChanged(const std::string&) override { ++calls; }
  };
  engine().scenes().Register("Labels", [](engine::Scene&) {
    // The object is already active when the component is added, so the key arrives after the
    // observer is enabled. That works during a load because the text is delivered only when the
    // load ends.
    engine::Engine::Get().CreateObject("Counted")->AddComponent<CountingObserver>()->key = "Play";
  });
  engine().scenes().LoadSceneNow("Labels");
  // Two calls would mean that the label was served both on being enabled and at the end of the
  // load.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(LanguageHandler::State().isSceneLoading);
}

TEST_F(LocalizationTest, ImageObserversPickTheLanguagesSprite) {
  LanguageHandler* h = Make();
  LanguageHandler::State().isSceneLoading = false;
  engine::GameObject* o = engine().CreateObject("Title");
  o->SetActive(false);
  auto* img = o->AddComponent<engine::Image>();
  img->sprite = "authored";
  auto* obs = o->AddComponent<ImageObserver>();
  // Sprites are picked by language index, in the order of the table's columns. Index 5 lies past
  // these three, so the last picture stays.
  obs->sourceSprites = {"title_en.png", "title_es.png", "title_fr.png"};
  o->SetActive(true);
  EXPECT_EQ(img->sprite, "title_en.png");
  h->SetLanguageIndex(2);
  EXPECT_EQ(img->sprite, "title_fr.png");
  h->SetLanguageIndex(5);
  EXPECT_EQ(img->sprite, "title_fr.png") << "no sprite for that language: the picture stays";
}

// Adds a language page with one tile per language and the kit objects that handle the Back key.
// The tiles are created in the order of the table's columns, so a tile's place equals its language
// index.
struct LanguagePageTest : LocalizationTest {
  void SetUp() override {
    LocalizationTest::SetUp();
    Make();
    LanguageHandler::State().isSceneLoading = false;
    kit_ = engine().CreateObject("Kit");
    kit_->AddComponent<VantrelLibHandler_Vantrel>();
    stack_ = kit_->AddComponent<StackManager>();
    page_ = engine().CreateObject("LanguagePage");
    // Inactive while it is being built, so the board and both sprite names are set before the page
    // first shows and highlights a tile.
    page_->SetActive(false);
    engine::GameObject* board = engine().CreateObject("Board", page_);
    for (const char* name : {"English", "Spanish", "French"}) {
      engine::GameObject* tile = engine().CreateObject(name, board);
      tile->AddComponent<engine::Image>();
    }
    selection_ = page_->AddComponent<LanguageSelection>();
    selection_->Board = board;
    selection_->normaltx = "plain";
    selection_->hilighttx = "lit";
  }
  // Returns the sprites in child order, which lets a test compare the whole highlight at once:
  // with Spanish current, the middle entry is the lit one.
  std::vector<std::string> Tiles() {
    std::vector<std::string> out;
    engine::Transform& t = selection_->Board->transform();
    for (int i = 0; i < t.childCount(); ++i) out.push_back(t.GetChild(i)->gameObject()->GetComponent<engine::Image>()->sprite);
    return out;
  }
  engine::GameObject* kit_ = nullptr;
  StackManager* stack_ = nullptr;
  engine::GameObject* page_ = nullptr;
  LanguageSelection* selection_ = nullptr;
};

TEST_F(LanguagePageTest, ShowingHighlightsTheCurrentLanguageAndRegistersOneBackEntry) {
  LanguageHandler::SetCurrentLanguageIndex(1);
  page_->SetActive(true);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"plain", "lit", "plain"}));
  ASSERT_EQ(stack_->pages.size(), 1u);
  // Called directly to repeat the show without a hide in between. A second entry would make the
  // user press Back twice to leave one page.
  selection_->OnEnable();  // shown again while its entry is still on top
  EXPECT_EQ(stack_->pages.size(), 1u);
  selection_->OnButtonClick("French");
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 2);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"plain", "plain", "lit"})) << "re-highlighted at once";
}

TEST_F(LanguagePageTest, TheBackKeyAndTheCloseButtonCloseThePageAlike) {
  // The second round also shows that the page can be opened again: its entry is registered anew
  // after the first close removed it.
  for (bool viaBackKey : {true, false}) {
    page_->SetActive(true);
    ASSERT_EQ(stack_->pages.size(), 1u);
    if (viaBackKey) VantrelLibHandler_Vantrel::Instance->OnBackButton();
    else selection_->OnButtonClick(LanguageSelection::kCloseButton);
    EXPECT_FALSE(page_->activeSelf()) << viaBackKey;
    EXPECT_TRUE(stack_->pages.empty()) << viaBackKey;
  }
}

TEST_F(LanguagePageTest, TheSettingsButtonOpensThePageOnlyOnTheSettingsPage) {
  // The same button name is sent in both states, so only mGameState decides whether the page
  // opens.
  StaticVariables::mGameState = eGAMESTATE::None;
  selection_->OnButtonClick(LanguageSelection::kOpenButton);
  EXPECT_FALSE(page_->activeSelf());
  StaticVariables::mGameState = eGAMESTATE::Settings;
  selection_->OnButtonClick(LanguageSelection::kOpenButton);
  EXPECT_TRUE(page_->activeSelf());
}

TEST_F(LocalizationTest, TheDropDownOpensOnTheCurrentLanguageAndSelectsByPlaceWhateverItsCaptions) {
  LanguageHandler::SetCurrentLanguageIndex(2);
  Make();
  LanguageHandler::State().isSceneLoading = false;
  UITextObserver* label = Observe("Back");
  engine::GameObject* o = engine().CreateObject("Languages");
  auto* drop = o->AddComponent<engine::Dropdown>();
  // The captions are native names, and \"Español\" does not match the column name SPANISH. Only
  // the place in the list links an option to its language, so the options must keep the order of
  // the columns.
  drop->options = {"English", "Español", "Français"};
  o->AddComponent<SelectLanguageHandler>();
  Frames(1);
  EXPECT_EQ(drop->value(), 2);
  drop->SetValue(1);
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 1);
  EXPECT_EQ(Shown(label), "Atrás");
  // A choice made elsewhere (the language page) moves the drop-down along, choosing nothing.
  LanguageHandler::Instance->SetLanguageIndex(0);
  EXPECT_EQ(drop->value(), 0);
  EXPECT_EQ(LanguageHandler::currentLanguageIndex(), 0);
}

}  // namespace
