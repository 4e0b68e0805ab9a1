/*
 * Checks the ad and app settings at two levels: the BaseData and CommonData parsers on literal
 * JSON, and the whole load, in which ServerDataHandler fetches /config from a local KitServer. The
 * load tests all go through the fixture's Load, which serves a document, optionally with a fault,
 * and pumps frames until the handler reports that it has finished. They then read the handler's
 * BaseData, so nothing in the fixture can be used before Load has run.
 */
#include <fstream>
#include <string>

#include "KitServer.h"
#include "KitTestEnv.h"
#include "kit/core/BaseData.h"
#include "kit/core/CommonData.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"

namespace {

TEST(BaseDataParse, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // isEnabled is absent inside a record that is itself present, so defaults must also hold one
  // level down, not just for members missing at the top.
  auto b = engine::ParseJson<BaseData>(R"({"exitPageAdType": 2, "Unknown": [1, {"x": null}], "RatePopUp": {"levelNumbers": [3]}})", nullptr);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->exitPageAdType, 2);
  EXPECT_EQ(b->RatePopUp.levelNumbers, std::vector<int>{3});
  EXPECT_FALSE(b->RatePopUp.isEnabled);
  EXPECT_EQ(b->InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_EQ(b->RewardedAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
  EXPECT_TRUE(b->version.armv7.empty());
}

TEST(BaseDataParse, RefusesEverythingButAWellShapedObject) {
  // The numbers are chosen to fail by range as well as by type: 4294967296 is 2^32, which would
  // wrap to 0 in a 32-bit int, and 1e300 is far past the largest float, about 3.4e38. The last
  // text lacks its closing brace.
  const char* bad[] = {
      "",
      "<html><body>500</body></html>",
      "[1, 2]",
      "\"text\"",
      "null",
      R"({"exitPageAdType": 1.5})",
      R"({"exitPageAdType": "1"})",
      R"({"exitPageAdType": null})",
      R"({"exitPageAdType": 4294967296})",
      R"({"InterstitialAds": "ADMOB"})",
      R"({"InterstitialAds": [2, "3"]})",
      R"({"InterstitialAds": [2.5]})",
      R"({"version": "1.0"})",
      R"({"version": {"armv7": 2}})",
      R"({"AdsDelay": {"AdToAdDelay": "soon"}})",
      R"({"AdsDelay": {"AdToAdDelay": 1e300}})",
      R"({"isalterAds": 1})",
      R"({"RatePopUp": {"levelNumbers": [1, null]}})",
      R"({"exitPageAdType": 1)",
  };
  for (const char* text : bad) {
    // A fresh string for each text, so a message left by an earlier refusal cannot satisfy the
    // check below.
    std::string error;
    EXPECT_FALSE(engine::ParseJson<BaseData>(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(BaseDataParse, RoundTripsThroughItsJson) {
  auto b = engine::ParseJson<BaseData>(R"({"MenuAds": [0, 2], "Share": {"FacebookShare": "f"}, "AdsDelay": {"AdToAdDelay": 12.5},
                               "version": {"armv7": "1.2"}, "Vehicle2UnlockTime": 24, "MoreGames": "x.y"})", nullptr);
  ASSERT_TRUE(b);
  auto again = engine::ParseJson<BaseData>(engine::ToJson(*b).dump(), nullptr);
  ASSERT_TRUE(again);
  // A member that ToJson dropped would be missing on both sides and still compare equal, so two
  // members are also checked by value: 0 and 2 in MenuAds must come back as VANTREL and ADMOB.
  EXPECT_EQ(engine::ToJson(*again), engine::ToJson(*b));
  EXPECT_EQ(again->MenuAds, (std::vector<ADS>{ADS::VANTREL, ADS::ADMOB}));
  EXPECT_FLOAT_EQ(again->AdsDelay.AdToAdDelay, 12.5f);
}

TEST(CommonDataParse, ReadsNestedRecords) {
  auto c = engine::FromJson<CommonData>(nlohmann::json::parse(
      R"({"ExitPage": {"Portrait_Link": "p"}, "MiniMoreGames": {"miniGamesPkg": ["a.b"], "version": 3}})"));
  EXPECT_EQ(c.ExitPage.Portrait_Link, "p");
  EXPECT_EQ(c.MiniMoreGames.miniGamesPkg, std::vector<std::string>{"a.b"});
  EXPECT_EQ(c.MiniMoreGames.version, 3);
  // FromJson throws on a wrong type, where ParseJson gives back an empty result and fills the
  // error string.
  EXPECT_THROW(engine::FromJson<CommonData>(nlohmann::json::parse(R"({"MiniMoreGames": {"version": true}})")), engine::JsonError);
}

class ServerDataLoadTest : public KitTest {
 protected:
  void Load(const std::string& document, RouteFault fault = {}) {
    std::filesystem::path doc = data_ / "config.json";
    // The temporary stream closes at the end of this statement, so the document is complete on
    // disk before the server starts.
    std::ofstream(doc) << document;
    KitServerOptions options;
    options.port = 0;
    options.quiet = true;
    options.configFile = doc;
    options.faults["/config"] = fault;
    server = std::make_unique<KitServer>(options);
    ASSERT_TRUE(server->Start());
    engine::GameObject* o = engine().CreateObject("PluginManager");
    pm = o->AddComponent<PluginManager>();
    pm->SetEnabled(false);  // no start-up sequence of its own: the test drives the loader
    sdh = o->AddComponent<ServerDataHandler>();
    pm->isInternetAvailable = true;
    // Port 0 lets the system choose, so the address can only be read after Start has succeeded.
    pm->BaseDataURL = server->BaseUrl() + "/config";
    // Shorter than the 5 second wait below, which leaves a timed-out request room to fall back and
    // still finish the load.
    sdh->requestTimeout = 1.0f;
    sdh->StartCoroutine(sdh->LoadServerData());
    ASSERT_TRUE(RunUntil([this] { return sdh->isInitilized; }, 5.0));
  }
  PluginManager* pm = nullptr;
  ServerDataHandler* sdh = nullptr;
};

TEST_F(ServerDataLoadTest, TheFixedAdSettingsReplaceTheDocuments) {
  // Each ad value here differs from the fixed one, for example a count of 9 against 2, so a pass
  // cannot come from the document. MenuAds and exitPageAdType are not overridden and must arrive
  // as sent.
  Load(R"({"InterstitialAds": [3, 1, 2], "InterstitialAdsShowingType": 1, "BackupRotationalInterstitialAdsCount": 9,
           "isBannerAdAvailable": false, "MenuAds": [0], "exitPageAdType": 1})");
  const BaseData& b = sdh->BaseData;
  EXPECT_EQ(b.InterstitialAds, std::vector<ADS>(4, ADS::ADMOB));
  EXPECT_EQ(b.RewardVideoAds, std::vector<ADS>(4, ADS::ADMOB));
  EXPECT_EQ(b.InterstitialAdsShowingType, ADSHOWINGTYPE::BACKUP_ROTATIONAL);
  EXPECT_EQ(b.RewardedAdsShowingType, ADSHOWINGTYPE::BACKUP_ROTATIONAL);
  EXPECT_EQ(b.BackupRotationalInterstitialAdsCount, 2);
  EXPECT_TRUE(b.isBannerAdAvailable && b.isMiniBannerAdAvailable && b.isAdaptiveBannerAdAvailable);
  EXPECT_EQ(b.MenuAds, std::vector<ADS>{ADS::VANTREL});
  EXPECT_EQ(b.exitPageAdType, 1);
  EXPECT_EQ(server->RequestCount("/config"), 1);
}

// Each broken answer falls back to the packaged copy (content/BaseData.txt).
TEST_F(ServerDataLoadTest, ABrokenAnswerFallsBackToThePackagedCopy) {
  RouteFault notJson;
  notJson.status = 404;
  Load(R"({"exitPageAdType": 1})", notJson);
  EXPECT_EQ(sdh->BaseData.SharePopUp.message, "Share Hauler with your friends");
  // The served document says 1 and the packaged copy gives 0, which shows that the body of the
  // failed answer was not used.
  EXPECT_EQ(sdh->BaseData.exitPageAdType, 0);
  EXPECT_TRUE(engine::Log::Contains("Server data: HTTP 404"));
}

TEST_F(ServerDataLoadTest, AnAnswerPastTheTimeOutCountsAsANetworkError) {
  RouteFault slow;
  // The server holds its answer for 30 seconds while the loader gives up after 1, so finishing
  // within 4 proves that the time-out ended the request.
  slow.delaySeconds = 30;
  auto start = std::chrono::steady_clock::now();
  Load(R"({"exitPageAdType": 1})", slow);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(sdh->BaseData.SharePopUp.message, "Share Hauler with your friends");
}

}  // namespace
