/*
 * Exercises the static properties and globals of StaticVariables against a live engine. The saved
 * properties go straight through engine::Preferences on each access, so the tests write through
 * one side and read back through the other to catch caching or unwanted writes. Unlocks are kept
 * as a string with one character per truck, and levels as the number of the highest open one. The
 * run-time globals live and die with the engine instead, which is why their test creates and
 * destroys engines by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/state/StaticVariables.h"

namespace {

// GoogleTest builds a new fixture object for each test, so engine_ is rebuilt too and no saved
// value leaks from one test into the next.
struct StaticVariablesTest : ::testing::Test {
  // The store is the engine's: a fresh one holds nothing.
  engine::Engine engine_;
  engine::Preferences& prefs() { return engine::Preferences::Instance(); }
};

TEST_F(StaticVariablesTest, FreshInstallDefaultsWithoutWritingThem) {
  EXPECT_EQ(StaticVariables::iTotalCoins, 100);
  EXPECT_EQ(StaticVariables::iUnlockedLevels, 1);
  EXPECT_EQ(StaticVariables::iSelectedVehicle, 1);
  EXPECT_EQ(StaticVariables::strUnlockedVehicles.get(), "10000000");
  EXPECT_EQ(StaticVariables::iSoundStatus, 1);
  // This has to follow the reads above: a getter that stored its default on first use would leave
  // the key behind and fail here.
  for (const char* key : {"PRAX_CoinCount", "PRAX_UnlockedLevels", "PRAX_SelectedVehicles", "PRAX_VehiclesUnlocked", "PRAX_Sound"})
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_EQ(StaticVariables::sSceneToBeLoaded, "MenuScene");
  EXPECT_EQ(StaticVariables::iCoin_ShopVideo, 1000);
}

TEST_F(StaticVariablesTest, EveryAccessGoesToTheStore) {
  // The compound assignment reads the default 100 although no key exists, then writes 600. The
  // fallback of -1 below would show up if nothing had been written.
  StaticVariables::iTotalCoins += 500;
  EXPECT_EQ(prefs().GetInt("PRAX_CoinCount", -1), 600);
  prefs().SetInt("PRAX_CoinCount", 7);  // another writer: the property sees it at once
  EXPECT_EQ(StaticVariables::iTotalCoins, 7);
  StaticVariables::iTotalCoins -= 7;
  EXPECT_EQ(StaticVariables::iTotalCoins, 0);
}

TEST_F(StaticVariablesTest, UnlockingATruckChangesOnlyItsCharacter) {
  StaticVariables::UnlockVehicle(3);
  EXPECT_EQ(StaticVariables::strUnlockedVehicles.get(), "10100000");
  EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(3));
  EXPECT_FALSE(StaticVariables::IsVehicleUnlocked(2));
  // Truck n sits at index n - 1, so valid numbers run from 1 to 8. These values lie just outside
  // either end or below zero, and must neither change nor lengthen the string.
  for (int outside : {0, 9, -1}) {
    StaticVariables::UnlockVehicle(outside);
    EXPECT_FALSE(StaticVariables::IsVehicleUnlocked(outside));
  }
  EXPECT_EQ(StaticVariables::strUnlockedVehicles.get(), "10100000") << "length is kept";
  // Anything but '1' is locked.
  StaticVariables::strUnlockedVehicles = "1x2Y1000";
  EXPECT_FALSE(StaticVariables::IsVehicleUnlocked(2));
  EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(5));
}

TEST_F(StaticVariablesTest, AShortOrDamagedUnlockStringReadsAsOneCharacterPerTruck) {
  struct Case {
    const char* stored;
    const char* read;
    const char* afterUnlockingTruck3;
  } cases[] = {{"1", "10000000", "10100000"},
               {"", "10000000", "10100000"},
               {"11", "11000000", "11100000"},
               {"1x2Y1", "10001000", "10101000"},
               {"111111111", "111111111", "111111111"}};
  // Short strings are padded with '0' to eight characters and stray characters read as '0':
  // "1x2Y1" gives "10001000". A nine-character string keeps its length.
  for (const auto& c : cases) {
    prefs().SetString("PRAX_VehiclesUnlocked", c.stored);
    EXPECT_EQ(StaticVariables::strUnlockedVehicles.get(), c.read) << c.stored;
    // Check this before UnlockVehicle, which does write, and stores the repaired string rather
    // than the original one.
    EXPECT_EQ(prefs().GetString("PRAX_VehiclesUnlocked", "?"), c.stored) << "reading writes nothing";
    StaticVariables::UnlockVehicle(3);
    EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(3)) << c.stored;
    EXPECT_EQ(prefs().GetString("PRAX_VehiclesUnlocked", "?"), c.afterUnlockingTruck3) << c.stored;
  }
}

TEST_F(StaticVariablesTest, LevelUnlockRisesOnlyFromTheHighestAndStopsAtTheLast) {
  // Finishing level 3 with 5 open is a replay and changes nothing. Finishing 9 with 5 open still
  // adds a single level, giving 6, and 15 is the ceiling.
  struct Case {
    int unlocked, completed, expected;
  } cases[] = {{1, 1, 2}, {5, 3, 5}, {5, 5, 6}, {5, 9, 6}, {14, 14, 15}, {15, 15, 15}};
  for (const auto& c : cases) {
    StaticVariables::iUnlockedLevels = c.unlocked;
    StaticVariables::UnlockNextLevel(c.completed);
    EXPECT_EQ(StaticVariables::iUnlockedLevels, c.expected) << c.unlocked << " after " << c.completed;
  }
}

TEST_F(StaticVariablesTest, SoundStatusIsTheMasterVolume) {
  EXPECT_FLOAT_EQ(StaticVariables::MasterVolume(), 1.0f);
  StaticVariables::iSoundStatus = 0;
  EXPECT_EQ(StaticVariables::iSoundStatus, 0);
  EXPECT_FLOAT_EQ(StaticVariables::MasterVolume(), 0.0f);
}

// The run-time globals belong to the engine: scene loads keep them, a new engine starts over.
TEST(RuntimeGlobalsTest, ScenesKeepThemAndANewEngineStartsFromTheStartValues) {
  auto engine = std::make_unique<engine::Engine>();
  engine->scenes().Register("A", [](engine::Scene&) {});
  engine->scenes().Register("B", [](engine::Scene&) {});
  engine->scenes().LoadSceneNow("A");
  StaticVariables::iSelectedLevel = 7;
  ++StaticVariables::iSelectedLevel;
  StaticVariables::mGameState = eGAMESTATE::LevelComplete;
  StaticVariables::sSceneToBeLoaded = "BrannowTheme";
  StaticVariables::T2ndVehicleClaimed = true;
  engine->scenes().LoadScene("B");
  engine->Frame(1.0f / 60.0f);
  EXPECT_EQ(StaticVariables::iSelectedLevel, 8);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::LevelComplete);
  EXPECT_EQ(StaticVariables::sSceneToBeLoaded, "BrannowTheme");

  // Destroy the old engine before making the next. Assigning directly would construct the new one
  // while the old one is still alive, and the state without an engine could not be checked.
  engine.reset();
  EXPECT_EQ(StaticVariables::iSelectedLevel, 1) << "without an engine: the start value";
  engine = std::make_unique<engine::Engine>();
  EXPECT_EQ(StaticVariables::iSelectedLevel, 1);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_EQ(StaticVariables::sSceneToBeLoaded, "MenuScene");
  EXPECT_FALSE(StaticVariables::T2ndVehicleClaimed);
}

TEST(eGAMESTATETest, NamesAndValues) {
  EXPECT_EQ(ToString(eGAMESTATE::RetriveLevel), "RetriveLevel");
  EXPECT_EQ(static_cast<int>(eGAMESTATE::Shop), 4);
  EXPECT_EQ(static_cast<int>(eGAMESTATE::Rate), 15);
  // No enumerator has the value 3, so the text falls back to the number itself.
  EXPECT_EQ(ToString(static_cast<eGAMESTATE>(3)), "3");
}

}  // namespace
