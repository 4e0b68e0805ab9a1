// The program itself against an in-process kit server: what a game maker sees of one played
// level at GET /analytics, and the same run with the network gone until the level is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "KitServer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* kLevel = R"(clock set 2026-03-02T10:00:00
set-pref CheckDailyBonus string 2026-03-02T00:00:00
set-pref IsDailyBonusClaimed int 1
set-pref PRAX_CoinCount int 0
%NET%
wait-until state == Menu timeout 10
click Play
wait-until state == LevelSelection timeout 3
click Play
wait-until state == VehicleSelection timeout 4
click Play
wait-until state == GamePlay timeout 10
autopilot on
wait-until active LevelClearPopup == true timeout 60
autopilot off
click NoThanks
wait-until state == LevelComplete timeout 10
wait 3
%ONLINE%
wait-until field Analytics.queued == 0 timeout 30
dump field Analytics.sent
)";

class AnalyticsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitServerOptions options;
    options.port = 0;
    options.quiet = true;
    const fs::path src = HAULER_SOURCE_DIR;
    options.configFile = src / "tests/scenarios/kit-data/ads.json";
    options.filesDir = src / "tools/kit-server/files";
    server_ = std::make_unique<KitServer>(options);
    ASSERT_TRUE(server_->Start());
    dir_ = fs::temp_directory_path() / ("hauler_analytics_run_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    server_->Stop();
    fs::remove_all(dir_);
  }

  // Runs the script; returns the program's exit status and its stdout in *out.
  int Run(std::string script, std::string* out) {
    std::ofstream(dir_ / "script.txt") << script;
    const std::string base = server_->BaseUrl();
    std::string cmd = std::string(HAULER_BINARY) + " --headless --data-dir " + (dir_ / "data").string() + " --script " +
                      (dir_ / "script.txt").string() + " --set PluginManager.NextScene=LoadingPage" +
                      " --set PluginManager.BaseDataURL=" + base + "/config" +
                      " --set InternetHandler.probeURL=" + base + "/probe" + " --set GameConstants_Vantrel.DATE_TIME_URL=" +
                      base + "/time" + " --set AdNetwork.creativesURL=" + base + "/files/ads/index.json" +
                      " --set Analytics.collectorURL=" + base + "/analytics" +
                      // No other kit service: never whatever listens on the default port 8750.
                      " --set KitServer.baseURL=http://127.0.0.1:9 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out->append(buf, n);
    return ::pclose(p);
  }

  static std::string Replace(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
  }

  // Event names per service, in arrival order.
  std::map<std::string, std::vector<std::string>> NamesByService() const {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& e : server_->AnalyticsEvents()) out[e["service"]].push_back(e["name"]);
    return out;
  }

  std::unique_ptr<KitServer> server_;
  fs::path dir_;
};

}  // namespace

TEST_F(AnalyticsRunTest, OneLevelShowsTheReportedPagesOfTheThreeServices) {
  std::string out;
  ASSERT_EQ(Run(Replace(Replace(kLevel, "%NET%", ""), "%ONLINE%", ""), &out), 0) << out;
  // The pages one level reports: the menu's and the level's ad moments, the level-clear offer
  // declined, the complete screen's ad moment, the level-complete interstitial scheduled.
  const std::vector<std::string> pages = {"Menu_Page", "Game_Page", "Level Clear Video Success", "Level_Completed", "LC_page"};
  auto names = NamesByService();
  for (const char* service : {"social", "design", "inapp"}) {
    SCOPED_TRACE(service);
    EXPECT_EQ(names[service], pages);
  }
  for (const auto& e : server_->AnalyticsEvents()) {
    const std::string name = e["name"];
    if (name != "LC_page" && name != "Menu_Page" && name != "Game_Page") continue;
    SCOPED_TRACE(name);
    if (e["service"] == "social") EXPECT_EQ(e["params"], json::parse(R"({"valueToSum":1.0,"parameters":{}})"));
    if (e["service"] == "design") EXPECT_EQ(e["params"], json::object());
    if (e["service"] == "inapp") EXPECT_EQ(e["params"], json({{name, "Vantrel"}}));
  }
}

TEST_F(AnalyticsRunTest, OfflineUntilTheLevelEndsThenEveryEventArrivesOnce) {
  std::string out;
  std::string script = Replace(Replace(kLevel, "%NET%", ""), "%ONLINE%", "net online");
  // The network goes once the menu is up, so the start-up still reaches the kit server.
  script = Replace(script, "wait-until state == Menu timeout 10\n", "wait-until state == Menu timeout 10\nnet offline\n");
  ASSERT_EQ(Run(script, &out), 0) << out;
  std::set<std::string> ids;
  for (const auto& e : server_->AnalyticsEvents()) ids.insert(e["id"]);
  const auto events = server_->AnalyticsEvents();
  EXPECT_EQ(ids.size(), events.size());
  EXPECT_EQ(server_->AnalyticsDuplicates(), 0);
  EXPECT_NE(out.find("\"actual\":\"" + std::to_string(events.size()) + "\""), std::string::npos) << out;
  auto names = NamesByService();
  for (const char* service : {"design", "inapp"}) EXPECT_EQ(names[service].size(), 5u) << service;
}
