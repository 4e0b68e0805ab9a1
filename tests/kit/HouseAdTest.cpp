#include <filesystem>
#include <fstream>
#include <iterator>

#include "KitServer.h"
#include "KitTestEnv.h"
#include "engine/platform/Clock.h"
#include "kit/ads/AdmobHandler_Vantrel.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/houseads/MenuAdHandler_Vantrel.h"
#include "kit/houseads/VantrelAdHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"
#include "sdk/ads/FakeAdNetwork.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first scene's kit objects against an in-process kit server that publishes the repository's
// house-ad files; the plugin manager's own start-up is off, the test drives each step.
class HouseAdTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartKitServer());
    engine::Clock::Set(engine::DateTime::Make(2026, 12, 18, 9, 0, 0));
    engine::GameObject* o = engine().CreateObject("PluginManager");
    pm = o->AddComponent<PluginManager>();
    pm->SetEnabled(false);
    o->AddComponent<MainThread>();
    o->AddComponent<ServerDataHandler>();
    refresh = o->AddComponent<VantrelAdHandler_Vantrel>();  // refreshes when it starts
  }
  void TearDown() override {
    engine::Clock::Reset();
    KitTest::TearDown();
  }
  // One refresh decision, run to its end.
  void Refresh() {
    refresh->isIntialized = false;
    refresh->StartCoroutine(refresh->Initialize());
    Frames(2);
    RunUntil([this] { return !engine().AnySystemBusy(); }, 3.0);
    Frames(3);
  }

  PluginManager* pm = nullptr;
  VantrelAdHandler_Vantrel* refresh = nullptr;
};

TEST_F(HouseAdTest, AFailedRefreshKeepsThePictureAndTheDate) {
  ASSERT_TRUE(RunUntil([this] { return refresh->isIntialized; }, 3.0));
  EXPECT_EQ(refresh->downloadsStarted(), 1);
  const fs::path picture = MenuAdHandler_Vantrel::PicturePath();
  const std::string stored = Slurp(picture);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(engine::Preferences::Instance().GetString("last_download_time", ""), "12/18/2026 00:00:00");

  engine::Clock::Set(engine::DateTime::Make(2026, 12, 19, 9, 0, 0));
  struct Case {
    const char* name;
    RouteFault fault;
  };
  RouteFault notFound, truncated, garbled;
  notFound.status = 404;
  truncated.truncateAt = 1000;
  garbled.garbleBytes = 0;
  const Case cases[] = {{"not found", notFound}, {"truncated", truncated}, {"garbled", garbled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->SetFault("/files/vantrel_ad_landscape.jpg", c.fault);
    const int before = refresh->downloadsStarted();
    Refresh();
    EXPECT_EQ(refresh->downloadsStarted(), before + 1);
    EXPECT_FALSE(refresh->isIntialized) << "an error tells nobody";
    EXPECT_EQ(Slurp(picture), stored);
    EXPECT_FALSE(fs::exists(picture.string() + ".part"));
    EXPECT_EQ(engine::Preferences::Instance().GetString("last_download_time", ""), "12/18/2026 00:00:00");
  }
}

// An https address is fetched over https only. The loopback server speaks plain http, so the
// fetch fails; an address lowered to http would reach it and store the picture.
TEST_F(HouseAdTest, AnHttpsAddressIsNeverFetchedInClearText) {
  ServerDataHandler::Instance->CommonData.MenuAd.VantrelAd.Landscape_Link =
      "https://127.0.0.1:" + std::to_string(server->port()) + "/files/vantrel_ad_landscape.jpg";
  ASSERT_TRUE(RunUntil([this] { return refresh->downloadsStarted() == 1 && !engine().AnySystemBusy(); }, 5.0));
  Frames(3);
  EXPECT_EQ(server->RequestCount("/files/vantrel_ad_landscape.jpg"), 0);
  EXPECT_FALSE(fs::exists(MenuAdHandler_Vantrel::PicturePath()));
  EXPECT_FALSE(refresh->isIntialized);
  EXPECT_EQ(engine::Preferences::Instance().GetString("last_download_time", "<none>"), "<none>");
}

TEST_F(HouseAdTest, TheFirstSceneIsLeftOnceWhateverAsksLate) {
  auto* handler = engine().CreateObject("MenuAdCanvas")->AddComponent<MenuAdHandler_Vantrel>();
  pm->OnVantrelAdLoaded();
  Frames(2);
  EXPECT_EQ(pm->nextSceneLoads(), 0) << "a refresh that ends before the start-up's hand-off does not leave";
  pm->HandOffFromFirstScene();  // offline: straight on
  handler->LoadGameScene();
  handler->Close();
  Frames(2);
  EXPECT_EQ(pm->nextSceneLoads(), 1);
  ASSERT_EQ(engine().scenes().activeSceneName(), "MenuScene");
  // A download that completes in the menu or in a level does not reload the next scene.
  pm->OnVantrelAdLoaded();
  handler->GooglePlayGamesMainThread();
  Frames(2);
  EXPECT_EQ(pm->nextSceneLoads(), 1);
}

// The start-up's network interstitial (MenuAds starting with ADMOB, one loaded): the first scene
// waits while it is up and is left once it is over, through the ad network handler's
// OnAdCloseMainThread; one that was not presented goes on the same way, and one that expired
// before it could be shown goes on at once.
enum class StartUpAdEnd { Closed, FailedToPresent, Expired };

class StartUpInterstitialTest : public HouseAdTest, public ::testing::WithParamInterface<StartUpAdEnd> {
 protected:
  void SetUp() override {
    HouseAdTest::SetUp();
    sdk::AdNetwork::Override(&ads);
    pm->gameObject()->AddComponent<GameDataHandler>();
    pm->gameObject()->AddComponent<AdmobHandler_Vantrel>();
    handler = engine().CreateObject("MenuAdCanvas")->AddComponent<MenuAdHandler_Vantrel>();
    Frames(2);
    pm->isInternetAvailable = true;
    ServerDataHandler::Instance->BaseData.MenuAds = {ADS::ADMOB};
  }
  sdk::FakeAdNetwork ads;
  MenuAdHandler_Vantrel* handler = nullptr;
};

TEST_P(StartUpInterstitialTest, TheFirstSceneIsLeftOnceTheInterstitialIsOver) {
  const StartUpAdEnd end = GetParam();
  ads.ad(sdk::AdKind::Interstitial)->loaded = end != StartUpAdEnd::Expired;
  pm->LoadedAd = ADS::ADMOB;
  handler->TotalAdsCount = 1;
  handler->LoadAd(0);
  Frames(3);
  if (end == StartUpAdEnd::Expired) {
    EXPECT_EQ(ads.Count("show interstitial"), 0);
    EXPECT_EQ(pm->nextSceneLoads(), 1) << "nothing to wait for";
    return;
  }
  EXPECT_EQ(ads.Count("show interstitial"), 1);
  Frames(30);
  EXPECT_EQ(pm->nextSceneLoads(), 0) << "held while the ad is up";
  EXPECT_EQ(engine().scenes().activeSceneName(), "BaseScene");
  if (end == StartUpAdEnd::Closed) ads.Closed(sdk::AdKind::Interstitial);
  else ads.FailedToPresent(sdk::AdKind::Interstitial, "Presentation failed");
  Frames(3);
  EXPECT_EQ(pm->nextSceneLoads(), 1);
  // A repeated answer leaves nothing more.
  ads.Closed(sdk::AdKind::Interstitial);
  Frames(3);
  EXPECT_EQ(pm->nextSceneLoads(), 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, StartUpInterstitialTest,
                         ::testing::Values(StartUpAdEnd::Closed, StartUpAdEnd::FailedToPresent, StartUpAdEnd::Expired));

}  // namespace
