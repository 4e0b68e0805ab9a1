/*
 * Tests the kit's start-up and the services around it: server time, toasts, store pages, the rate
 * prompt, the connectivity probe and the exit picture. MakeKit builds the kit object without
 * running a frame, so a test can still set the network, clock or configuration before the
 * components start. Probe and picture tests run a local server and wait with RunUntil until a
 * coroutine reports its result.
 */
#include <fstream>
#include <optional>
#include <string>

#include "KitServer.h"
#include "KitTestEnv.h"
#include "engine/ui/Text.h"
#include "engine/platform/Clock.h"
#include "kit/core/BridgeManager_Vantrel.h"
#include "kit/core/InternetHandler.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/ToastPopupScript.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"

namespace {

struct TimeCase {
  const char* text;
  // Empty when the text must be rejected.
  std::optional<const char*> iso;
};

TEST(StringToDateTime, ReadsOnlyTheTimeServersForm) {
  // The form is day-month-year, '#', then the time. Single digits and a closing newline are
  // accepted. The calendar is checked too: 29 February passes for 2024 and fails for 2023. A
  // number too large for an int is rejected like any other bad text.
  const TimeCase cases[] = {
      {"05-03-2024#17:08:09", "2024-03-05T17:08:09"},
      {"5-3-2024#7:8:9", "2024-03-05T07:08:09"},
      {"31-12-1999#23:59:59\n", "1999-12-31T23:59:59"},
      {"29-02-2024#00:00:00", "2024-02-29T00:00:00"},
      {"29-02-2023#00:00:00", std::nullopt},
      {"31-04-2024#10:00:00", std::nullopt},
      {"05-13-2024#17:08:09", std::nullopt},
      {"05-03-2024#24:00:00", std::nullopt},
      {"05-03-2024 17:08:09", std::nullopt},
      {"05-03-2024#17:08", std::nullopt},
      {"05-03-2024#17:08:09#1", std::nullopt},
      {"aa-03-2024#17:08:09", std::nullopt},
      {"05-03-2024#17:08:9x", std::nullopt},
      {"99999999999-03-2024#17:08:09", std::nullopt},
      {"", std::nullopt},
      {"<html>500</html>", std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = PluginManager::StringToDateTime(c.text);
    if (c.iso) {
      ASSERT_TRUE(parsed) << c.text;
      EXPECT_EQ(parsed->ToIso(), *c.iso) << c.text;
    } else {
      EXPECT_FALSE(parsed) << c.text << " gave " << parsed->ToIso();
    }
  }
}

class PluginManagerTest : public KitTest {
 protected:
  // The first scene's kit object, as content/scenes/BaseScene.json builds it.
  PluginManager* MakeKit(bool withBridge = true) {
    engine::GameObject* o = engine().CreateObject("PluginManager");
    pm = o->AddComponent<PluginManager>();
    o->AddComponent<InternetHandler>();
    o->AddComponent<MainThread>();
    o->AddComponent<ServerDataHandler>();
    if (withBridge) o->AddComponent<VantrelLibHandler_Vantrel>();
    o->AddComponent<BridgeManager_Vantrel>();
    o->AddComponent<GameDataHandler>();
    return pm;
  }
  PluginManager* pm = nullptr;
};

TEST_F(PluginManagerTest, CurrentDateTimeAddsTheSecondsSinceApplicationStart) {
  MakeKit();
  // Must come before the first frame, because components start in that frame and the start-up
  // would set the time itself.
  pm->SetEnabled(false);  // no start-up: the server time is set by hand
  pm->currentDateTime = *PluginManager::StringToDateTime("05-03-2024#17:08:09");
  Frames(3600, 1.0f / 60.0f);  // 60 s of real frames
  EXPECT_EQ(pm->CurrentDateTime().ToIso(), "2024-03-05T17:09:09");
}

TEST_F(PluginManagerTest, OfflineStartSkipsTheConfigurationAndLoadsTheNextSceneOnce) {
  // Network and clock are set before the kit exists, since the start-up reads them. Offline, the
  // server time is replaced by this clock, as the check on currentDateTime shows.
  engine::Network::Override(false);
  engine::Clock::Set(engine::DateTime::Make(2025, 6, 1, 8, 30));
  MakeKit();
  ASSERT_TRUE(RunUntil([] { return engine::Engine::Get().scenes().activeSceneName() == "MenuScene"; }));
  EXPECT_FALSE(pm->isInternetAvailable);
  EXPECT_FALSE(ServerDataHandler::Instance->isInitilized);
  EXPECT_EQ(pm->nextSceneLoads(), 1);
  EXPECT_EQ(pm->currentDateTime.ToIso(), "2025-06-01T08:30:00");
  // The start leaves lastShown at or above the configured delay between two ads, so that delay
  // does not hold back the first one.
  EXPECT_GE(pm->lastShown, ServerDataHandler::Instance->BaseData.AdsDelay.AdToAdDelay);
  EXPECT_TRUE(GameDataHandler::Instance->GameData.has_value());
  EXPECT_TRUE(std::filesystem::exists(data_ / "GameData.dat"));
}

// LoadNextScene itself loads every time; the first-scene ad result only moves on once.
TEST_F(PluginManagerTest, TheFirstSceneAdResultLoadsTheNextSceneOnlyOnce) {
  MakeKit();
  // The ad result may be reported more than once. The second report leaves the count at 1, while
  // the direct LoadNextScene below raises it to 2.
  pm->OnAdmobInitialized();
  EXPECT_EQ(pm->nextSceneLoads(), 1);
  pm->OnAdmobInitialized();
  EXPECT_EQ(pm->nextSceneLoads(), 1);
  pm->LoadNextScene();
  EXPECT_EQ(pm->nextSceneLoads(), 2);
}

TEST_F(PluginManagerTest, ToastGoesToThePanelElseNativeElseNowhere) {
  MakeKit();
  Frames(1);
  // Without a panel the text goes to the native side.
  pm->toastPopUp = nullptr;
  pm->ShowToast("Hello");
  ASSERT_EQ(native->CallsOf("showMessage").size(), 1u);
  EXPECT_EQ(std::get<std::string>(native->CallsOf("showMessage")[0].args[0]), "Hello");

  engine::GameObject* canvas = engine().CreateObject("ToastCanvas");
  engine::GameObject* panel = engine().CreateObject("ToastPopUp", canvas);
  panel->AddComponent<ToastPopupScript>();
  auto* label = engine().CreateObject("ToastText", panel)->AddComponent<engine::Text>();
  pm->toastPopUp = panel;
  pm->ShowToast("500 Coins Added Successfully");
  EXPECT_EQ(label->text, "500 Coins Added Successfully");
  // Still the one call from "Hello": with a panel set, the toast is not sent to the native side as
  // well.
  EXPECT_EQ(native->CallsOf("showMessage").size(), 1u);
  EXPECT_EQ(BridgeManager_Vantrel::Instance->lastToastText(), "500 Coins Added Successfully");
  EXPECT_EQ(engine().tweens().Count(), 2);

  pm->toastPopUp = nullptr;
  engine().Destroy(VantrelLibHandler_Vantrel::Instance.get());
  // The destroyed bridge is gone after this frame. With neither panel nor bridge the toast is
  // dropped without a crash.
  Frames(1);
  pm->ShowToast("lost");
  EXPECT_EQ(native->CallsOf("showMessage").size(), 1u);
}

TEST_F(PluginManagerTest, MoreGamesAndRateOpenStorePages) {
  MakeKit();
  struct Case {
    const char* moreGames;
    const char* opened;
  };
  // A package id opens that app's page. Other text is searched for as a publisher name, with its
  // space written as %20.
  const Case cases[] = {
      {"com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
      {"Vantrel Games", "https://play.google.com/store/search?q=pub:Vantrel%20Games&c=apps"},
  };
  for (const auto& c : cases) {
    ServerDataHandler::Instance->BaseData.MoreGames = c.moreGames;
    pm->MoreGames();
    ASSERT_FALSE(engine::Application::openedUrls().empty());
    EXPECT_EQ(engine::Application::openedUrls().back(), c.opened);
  }
  size_t before = engine::Application::openedUrls().size();
  // The '&' cannot be part of a package id and would begin another parameter in the store address.
  ServerDataHandler::Instance->BaseData.MoreGames = "com.evil.x&id=other";
  pm->MoreGames();
  EXPECT_EQ(engine::Application::openedUrls().size(), before) << "a malformed package id must not open anything";
  pm->RateUS();
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://play.google.com/store/apps/details?id=com.vantrel.hauler");
}

TEST_F(PluginManagerTest, RatePromptNeedsEveryCondition) {
  MakeKit();
  Frames(1);  // the data record loads at start
  auto& rate = ServerDataHandler::Instance->BaseData.RatePopUp;
  rate.isEnabled = true;
  rate.levelNumbers = {3, 7};
  // Level 4 is not in the list, level 3 prompts, the first 7 is stopped by isRated and the second
  // by isEnabled. That leaves one alert out of four calls.
  pm->ShowRatePopUp(4);
  pm->ShowRatePopUp(3);
  GameDataHandler::Instance->GameData->isRated = true;
  pm->ShowRatePopUp(7);
  GameDataHandler::Instance->GameData->isRated = false;
  rate.isEnabled = false;
  pm->ShowRatePopUp(7);
  auto alerts = native->CallsOf("showAlertDialog");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(std::get<std::string>(alerts[0].args[1]), "Please Rate this game");
  EXPECT_EQ(std::get<std::string>(alerts[0].args[2]), "Rate US");
  EXPECT_EQ(VantrelLibHandler_Vantrel::Instance->nativeDialogType, NativeDialogType::RATEPOPUP);
}

TEST_F(PluginManagerTest, ProbeTimerIsSharedAcrossChecks) {
  KitServerOptions options;
  // Port 0 lets the system pick a free port, so the address is known only after Start and has to
  // be taken from BaseUrl.
  options.port = 0;
  options.quiet = true;
  // The answer is held back far longer than the test waits, so only the handler's own time limit
  // can end the check.
  options.faults["/probe"].delaySeconds = 30;
  KitServer server(options);
  ASSERT_TRUE(server.Start());
  engine::Settings::Set("InternetHandler.probeURL", server.BaseUrl() + "/probe");
  auto* handler = engine().CreateObject("Probe")->AddComponent<InternetHandler>();
  handler->timeOut = 10.0f;
  handler->timer = 9.0f;  // what a first, slow check left over
  std::optional<bool> result;
  int frames = 0;
  handler->StartCoroutine(handler->CheckInternetConnection([&](bool ok) { result = ok; }));
  // The comma expression counts how often the condition is asked, which stands for the number of
  // frames run.
  ASSERT_TRUE(RunUntil([&] { return ++frames, result.has_value(); }, 5.0));
  EXPECT_FALSE(*result);
  EXPECT_TRUE(handler->failed);
  // About one second of game time was left: 60 frames at 1/60 s, not 600.
  EXPECT_NEAR(frames, 62, 6);
}

TEST_F(PluginManagerTest, AnyAnswerToTheProbeMeansOnline) {
  struct Case {
    const char* what;
    int status;  // answered by the server; 0: the probe address refuses connections
    bool online;
  };
  const Case cases[] = {{"200", 200, true}, {"404", 404, true}, {"500", 500, true}, {"refused", 0, false}};
  KitServerOptions options;
  options.port = 0;
  options.quiet = true;
  KitServer server(options);
  ASSERT_TRUE(server.Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fault status of 0 keeps the server's normal answer, so the first row tests the plain
    // probe.
    server.SetFault("/probe", {.status = c.status == 200 ? 0 : c.status});
    engine::Settings::Set("InternetHandler.probeURL", c.status ? server.BaseUrl() + "/probe" : "http://127.0.0.1:1/probe");
    // A new handler for each row, because the timer carries over from one check to the next on the
    // same handler.
    auto* handler = engine().CreateObject("Probe")->AddComponent<InternetHandler>();
    std::optional<bool> result;
    handler->StartCoroutine(handler->CheckInternetConnection([&](bool ok) { result = ok; }));
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, 5.0));
    EXPECT_EQ(*result, c.online);
    // A refused connection gives "offline" but does not set failed; in the test above, running out
    // of time sets it.
    EXPECT_FALSE(handler->failed);
  }
}

// Addresses from the remote document are web addresses; a file:// one is never read, even when
// the file exists.
TEST_F(PluginManagerTest, TheExitGamePictureIsOnlyFetchedFromTheWeb) {
  std::filesystem::create_directories(data_ / "files");
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // server reads them.
  std::ofstream(data_ / "files" / "exit.jpg") << "picture bytes";
  KitServerOptions options;
  options.port = 0;
  options.quiet = true;
  options.filesDir = data_ / "files";
  KitServer server(options);
  ASSERT_TRUE(server.Start());
  MakeKit();
  // Both addresses lead to the same existing file, so the empty result in the second row comes
  // from the kind of address and not from a missing picture.
  const std::pair<std::string, std::string> cases[] = {
      {server.BaseUrl() + "/files/exit.jpg", "picture bytes"},
      {"file://" + (data_ / "files" / "exit.jpg").string(), ""},
  };
  for (const auto& [link, expected] : cases) {
    SCOPED_TRACE(link);
    pm->gameExitTexture.clear();
    ServerDataHandler::Instance->BaseData.ExitGame.gameLink = link;
    // Clears the line a previous round may have logged, which would end the wait below too early.
    engine::Log::ClearHistory();
    pm->StartCoroutine(pm->loadExitGameTexture());
    // A refused address leaves the texture empty, which looks the same as still loading. The log
    // line is what ends the wait in that case.
    ASSERT_TRUE(RunUntil([&] { return !pm->gameExitTexture.empty() || engine::Log::Contains("Exit game picture:"); }));
    EXPECT_EQ(pm->gameExitTexture, expected);
  }
}

}  // namespace
