// The game's and the kit's static fields and events keep their values in the live engine: what one
// engine's run changed is gone for the next engine, and reads without an engine give the start value.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/TextReader.h"
#include "game/state/StaticVariables.h"
#include "kit/core/PluginManager.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "kit/social/FacebookRequestFriendsHandler.h"
#include "kit/social/LoginHandler.h"

namespace {

// One static under test. The value is read as text so that numbers, flags and events share one
// comparison, and the change must lead to a text other than the start one, or the check inside the
// first engine fails.
struct Case {
  const char* name;
  std::function<std::string()> read;
  std::function<void()> change;  // needs an engine
};

// An event has no printable value, so it is reduced to whether somebody listens: "none" at the
// start, "some" after one Subscribe.
template <class E>
std::string Subscribers(const E& event) {
  return event.empty() ? "none" : "some";
}

TEST(EngineHeldStateTest, ANewEngineStartsFromTheStartValues) {
  const Case cases[] = {
      {"PluginManager::LevelFailCount", [] { return std::to_string(PluginManager::LevelFailCount); },
       [] { PluginManager::LevelFailCount += 3; }},
      {"PluginManager::RotationInterstitialAdsPreference",
       [] { return std::to_string(PluginManager::RotationInterstitialAdsPreference); },
       [] { PluginManager::RotationInterstitialAdsPreference = 2; }},
      {"PluginManager::RotationRewardedAdsPreference",
       [] { return std::to_string(PluginManager::RotationRewardedAdsPreference); },
       [] { PluginManager::RotationRewardedAdsPreference.writable() = 1; }},
      {"DailyBonusScript::isDailyBonusAvaliable", [] { return std::to_string(DailyBonusScript::isDailyBonusAvaliable); },
       [] { DailyBonusScript::isDailyBonusAvaliable = true; }},
      {"TextReader::numberOfLanguages", [] { return std::to_string(Localization::TextReader::numberOfLanguages); },
       [] { Localization::TextReader().Parse("KEY\tEnglish\tFrench\nHello\tHello\tBonjour\n"); }},
      {"StaticVariables::iSelectedLevel", [] { return std::to_string(StaticVariables::iSelectedLevel); },
       [] { StaticVariables::iSelectedLevel = 7; }},
      {"LoginHandler::Authenticated", [] { return Subscribers(LoginHandler::Authenticated); },
       [] { LoginHandler::Authenticated.Subscribe([] {}); }},
      {"FacebookHandler_Vantrel::FacebookShare", [] { return Subscribers(FacebookHandler_Vantrel::FacebookShare); },
       [] { FacebookHandler_Vantrel::FacebookShare.Subscribe([] {}); }},
      {"FacebookRequestFriendsHandler::OnFacebookFriendsLoaded",
       [] { return Subscribers(FacebookRequestFriendsHandler::OnFacebookFriendsLoaded); },
       [] { FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.Subscribe([](const FacebookFriends&) {}); }},
  };
  for (const Case& c : cases) {
    // No engine is alive at this point, so the start value is taken from the static itself and the
    // table needs no expected literals.
    const std::string withoutEngine = c.read();
    auto first = std::make_unique<engine::Engine>();
    EXPECT_EQ(c.read(), withoutEngine) << c.name << ": a new engine reads the start value";
    c.change();
    EXPECT_NE(c.read(), withoutEngine) << c.name << ": the change is seen in its engine";
    // The engine is held by pointer so that it can end here, in the middle of the pass. The next
    // read then runs with no engine, and the second engine is made only after the first is gone.
    first.reset();
    EXPECT_EQ(c.read(), withoutEngine) << c.name << ": without an engine the start value again";
    // This engine lives to the end of the loop body, so the next case begins without an engine
    // again and does not inherit this case's change.
    engine::Engine second;
    EXPECT_EQ(c.read(), withoutEngine) << c.name << ": the next engine starts afresh";
  }
}

}  // namespace
