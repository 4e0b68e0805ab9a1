// The menu's content files against what the code and the kit rely on: the language table, the
// texts of the level page, the cards' level data and the buttons' names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/menu/LevelTexts.h"
#include "game/menu/TextReader.h"

namespace {

// Based on the source directory fixed at build time, so the tests read the same files whatever
// directory they run from.
std::filesystem::path Content() { return std::filesystem::path(HAULER_SOURCE_DIR) / "content"; }

// A file that is missing or not valid JSON makes parse throw, which fails the calling test instead
// of handing it an empty document.
nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

// Every object of a scene, depth first.
void Walk(const nlohmann::json& objects, const std::function<void(const nlohmann::json&)>& fn) {
  for (const auto& o : objects) {
    // The parent is visited before its children, and an object without a \"children\" entry simply
    // ends that branch.
    fn(o);
    if (o.contains("children")) Walk(o["children"], fn);
  }
}

// The menu scene's level details panel (its per-level texts).
nlohmann::json DetailsPanel() {
  // Stays null when no object carries the panel; the callers' at() then throws instead of
  // returning an empty list.
  nlohmann::json panel;
  // The objects are a reference into the temporary document, which lives until this whole call
  // ends. Copying the match into panel is what keeps it afterwards.
  Walk(ReadJson(Content() / "scenes" / "MenuScene.json")["objects"], [&](const nlohmann::json& o) {
    // The default empty array lets objects without components pass through the loop.
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "LevelDetailsPanel") panel = c;
  });
  return panel;
}

// Throws when an entry is not a string, so a wrongly typed hint cannot slip through.
std::vector<std::string> Strings(const nlohmann::json& list) { return list.get<std::vector<std::string>>(); }

struct MenuContentTest : ::testing::Test {
  void SetUp() override {
    // Binary mode hands the reader the bytes as stored, line ends included, on every platform.
    std::ifstream in(Content() / "MultiLanguageData.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    table_.Parse(ss.str());
  }
  engine::Engine engine_;  // holds the language count the reader writes
  // Declared after engine_, so it is constructed later and destroyed first; the engine is there
  // for the reader's whole life.
  Localization::TextReader table_;
};

TEST_F(MenuContentTest, TheTableOffersEnglishFirstAndAtLeastSixLanguagesWithNoGaps) {
  // An assertion rather than an expectation, because the next lines use the first language.
  ASSERT_GE(table_.allLanguages.size(), 6u);
  EXPECT_EQ(table_.allLanguages[0].name, "ENGLISH");
  const auto& english = table_.allLanguages[0].keyValuePair;
  for (const auto& language : table_.allLanguages) {
    // Equal sizes rule out extra keys in a translation, and the inner loop rules out missing or
    // empty ones. Both are needed, because ValueOfKey gives an empty string for an unknown key
    // too.
    EXPECT_EQ(language.keyValuePair.size(), english.size()) << language.name;
    for (const auto& [key, text] : english) EXPECT_FALSE(language.ValueOfKey(key).empty()) << language.name << ": " << key;
  }
  // With English equal to its keys, a lookup that falls back to the key still shows readable
  // English.
  for (const auto& [key, text] : english) EXPECT_EQ(text, key) << "English texts are their keys";
}

TEST_F(MenuContentTest, TheTableHasEveryTextTheMenuAndTheKitLookUp) {
  std::vector<std::string> keys = {
      // The kit's messages and dialogs.
      "Network Not Available", "Internet Not Available", "Coins Added Successfully", "Keys Added Successfully",
      "Hoverboards Added Successfully", "Wings Added Successfully", "Scorebooster Added Successfully",
      "Thank You for Your Feedback", "Please Agree Privacy Policy", "Please Agree User Agreement", "Authentication Failed",
      "Please Select At Least One Friend",
      // The menu code's own texts.
      "Bonus Ends in", "Loading", "Sound On", "Sound Off", "Level {0} Details", "Required {0} Truck to play selected Level",
      "Congratulations, {0} Coins Added successfully!!", "Congratulations, Selected Truck is Unlocked..!!", "kmph", "gallons",
      "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  // Hints are written in the scene file and serve as lookup keys, so rewording one there without
  // changing the table would leave it untranslated.
  for (const auto& hint : Strings(DetailsPanel().at("LevelHints"))) keys.push_back(hint);
  for (const auto& hint : Strings(DetailsPanel().at("GameHints"))) keys.push_back(hint);
  // Every text the scenes label with an observer.
  auto observed = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "UITextObserver") keys.push_back(c.at("key").get<std::string>());
  };
  for (const char* scene : {"MenuScene.json", "LoadingPage.json"}) Walk(ReadJson(Content() / "scenes" / scene)["objects"], observed);
  // A prefab file holds a single \"object\" where a scene has a list, so it is wrapped in an array
  // to suit Walk.
  Walk(nlohmann::json::array({ReadJson(Content() / "prefabs" / "ui" / "InGameScreens.json")["object"]}), observed);
  // Checking the first language is enough here, since another test requires each English key to
  // have a text in every language.
  for (const auto& key : keys) EXPECT_TRUE(table_.allLanguages[0].HasKey(key)) << key;
  // A translation that loses its {0} would have no place for the number.
  for (const auto& language : table_.allLanguages) {
    EXPECT_NE(language.ValueOfKey("Level {0} Details").find("{0}"), std::string::npos) << language.name;
    EXPECT_NE(language.ValueOfKey("Required {0} Truck to play selected Level").find("{0}"), std::string::npos)
        << language.name;
  }
}

TEST_F(MenuContentTest, TheLevelPageTextsAreTheListedOnes) {
  auto hints = Strings(DetailsPanel().at("LevelHints"));
  // Guards the fixed indices below. Hints are stored from 0, so hints[11] belongs to level 12.
  ASSERT_EQ(hints.size(), 15u);
  EXPECT_EQ(hints[0], "1st Truck is the minimum requirement to win this level !!");
  EXPECT_EQ(hints[1], "1st Truck is required to complete this level");
  EXPECT_EQ(hints[2], "2nd Truck is the mandate option to win this level");
  EXPECT_EQ(hints[3], "2nd Truck is mandatory to complete this level");
  EXPECT_EQ(hints[6], "4th Truck is the mandate option to win this level");
  EXPECT_EQ(hints[11], "6th Truck is mandatory to complete this level");
  EXPECT_EQ(hints[12], "7th Truck is the minimum requirement to win this level !!");
  EXPECT_EQ(hints[14], "8th Truck is the mandate option to win this level");
  auto game = Strings(DetailsPanel().at("GameHints"));
  ASSERT_EQ(game.size(), 15u);
  EXPECT_EQ(game[0], "Maintain maximum speed to cover the distance");
  EXPECT_EQ(game[5], "The max speed limit should be covered");
  EXPECT_EQ(game[10], "Control your speed & cover the distance");
  EXPECT_EQ(game[7], "Speed limit should be maintained to cover the distance");
  EXPECT_EQ(game[14], "Control your speed & cover the distance");
  // Minutes and seconds with two digits each: 90 is 1 minute and 30 seconds, 75 is 1 minute and 15
  // seconds.
  EXPECT_EQ(LevelTexts::FormatLevelTime(90), "01:30");
  EXPECT_EQ(LevelTexts::FormatLevelTime(75), "01:15");
}

TEST_F(MenuContentTest, EachCardReadsItsOwnLevelFileAndTheRequirementMatchesTheHint) {
  nlohmann::json scene = ReadJson(Content() / "scenes" / "MenuScene.json");
  auto hints = Strings(DetailsPanel().at("LevelHints"));
  ASSERT_EQ(hints.size(), 15u);
  int cards = 0;
  Walk(scene["objects"], [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      if (c.value("type", "") != "LevelDetails") continue;
      int n = c.at("levelNo").get<int>();
      ++cards;
      nlohmann::json level = ReadJson(Content() / c.at("levelData").get<std::string>());
      // Ties the card's own number to the number inside the file it points to, so a card with a
      // wrong path fails here.
      EXPECT_EQ(level.at("level").get<int>(), n);
      // The requirement texts name truck k for levels 2k - 1 and 2k.
      EXPECT_EQ(level.at("truckReq").get<int>(), (n + 1) / 2) << n;
      // The ordinal takes three characters, so the first four of the hint include the blank after
      // it: for level 1, \"1st\" plus a blank is compared with the start of \"1st Truck is...\".
      // The index n - 1 needs level numbers from 1 to 15.
      EXPECT_EQ(level.at("truckReqString").get<std::string>() + " ", hints[n - 1].substr(0, 4)) << n;
    }
  });
  // Also fails when Walk finds no cards at all, a case in which the checks inside the callback
  // would never run.
  EXPECT_EQ(cards, 15);
}

TEST_F(MenuContentTest, EveryButtonTheMenuRoutesExistsInTheScene) {
  // A multiset, because several pages use the same button name and the last check counts the
  // repeats.
  std::multiset<std::string> buttons;
  Walk(ReadJson(Content() / "scenes" / "MenuScene.json")["objects"], [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "Button") buttons.insert(o.at("name").get<std::string>());
  });
  // Names are the link between the scene and the code that handles a click, so a button renamed in
  // the scene file fails here.
  for (const char* name : {"Play", "Settings", "CoinShop", "SignIn", "LB", "Ach", "FreeCash", "MoreGames", "Rate", "Back",
                           "BuyTruck", "SharePurchase", "VideoPurchase", "Next", "Prev", "Free", "OK", "FreeVideo",
                           "Sounds", "Privacy", "FreeCashLike", "FreeCashInsta", "FreeCashTweet", "FreeCashYoutube",
                           "FreeCashVideo", "RateYes", "RateNo", "RateNow", "RateLater", "Claim", "Close", "Language",
                           "LanguageClose", "English"})
    EXPECT_GE(buttons.count(name), 1u) << name;
  EXPECT_EQ(buttons.count("Play"), 3u) << "main menu, level page, truck page";
}

}  // namespace
