// Two data folders against one kit server on loopback, played as two devices by the real program:
// progress and the kit's record travel, a blank device never overwrites the cloud, a conflict goes
// to the most recent commit, and no fault of the service touches the local record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "KitServer.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class CloudDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("hauler-devices-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    StartServer();
  }
  // (Re)starts the server on the games folder.
  void StartServer() {
    server_.reset();
    KitServerOptions o;
    o.port = 0;
    o.quiet = true;
    o.gamesDir = root_ / "games";
    server_ = std::make_unique<KitServer>(o);
    ASSERT_TRUE(server_->Start());
  }
  void TearDown() override {
    server_.reset();
    fs::remove_all(root_);
  }

  // Runs the program headless on `device`'s data folder with `script` after reaching the menu;
  // answers each dumped probe's value by probe.
  std::map<std::string, std::string> Play(const std::string& device, const std::string& script,
                                          const std::string& extra = "") {
    fs::path file = root_ / (device + ".txt");
    std::ofstream(file) << "wait-until scene == MenuScene timeout 20\n" << script << "\nquit\n";
    std::string cmd = std::string(HAULER_BINARY) + " --headless --data-dir " + (root_ / device).string() +
                      " --set KitServer.baseURL=" + server_->BaseUrl() + " --set PluginManager.NextScene=LoadingPage" +
                      " --set PlayGames.playerId=ann " + extra +
                      " --script " + file.string() + " 2>/dev/null";
    std::map<std::string, std::string> out;
    FILE* p = popen(cmd.c_str(), "r");
    char line[65536];
    while (p && fgets(line, sizeof line, p)) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("cmd", "") == "dump") out[j.value("probe", "")] = j.value("actual", "");
    }
    if (p) pclose(p);
    return out;
  }
  nlohmann::json Cloud(const std::string& name) {
    auto saves = nlohmann::json::parse(Slurp(root_ / "games" / "saves.ann.json"), nullptr, false);
    if (!saves.is_object() || !saves.contains(name)) return nullptr;
    auto j = nlohmann::json::parse(saves[name]["data"].get<std::string>(), nullptr, false);
    return j.is_discarded() ? nlohmann::json(nullptr) : j;
  }

  fs::path root_;
  std::unique_ptr<KitServer> server_;
};

TEST_F(CloudDevicesTest, ProgressTravelsAndABlankDeviceNeverOverwritesIt) {
  Play("first", "set-pref PRAX_CoinCount int 5400\nset-pref PRAX_UnlockedLevels int 4\n"
                "set-pref PRAX_VehiclesUnlocked string 11000000\nwait 3");
  ASSERT_EQ(Cloud("Progress")["PRAX_CoinCount"], 5400);
  auto second = Play("second", "dump coins\ndump pref PRAX_UnlockedLevels\ndump pref PRAX_VehiclesUnlocked\n"
                               "dump field CloudSave.progressState\nwait 3");
  EXPECT_EQ(second["coins"], "5400");
  EXPECT_EQ(second["pref PRAX_UnlockedLevels"], "4");
  EXPECT_EQ(second["pref PRAX_VehiclesUnlocked"], "11000000");
  EXPECT_EQ(second["field CloudSave.progressState"], "cloud");
  EXPECT_EQ(Cloud("Progress")["PRAX_CoinCount"], 5400);
}

TEST_F(CloudDevicesTest, TheKitsRecordTravelsToANewDevice) {
  // The first device's rate flag, as its record would carry it.
  Play("first", "wait 2");
  nlohmann::json record = Cloud("GameName");
  ASSERT_TRUE(record.is_object());
  record["isRated"] = true;
  record["mNameProfile"] = "Zoë";
  nlohmann::json saves = nlohmann::json::parse(Slurp(root_ / "games" / "saves.ann.json"));
  saves["GameName"]["data"] = record.dump();
  server_.reset();
  std::ofstream(root_ / "games" / "saves.ann.json") << saves.dump();
  StartServer();  // a restarted server reads its folder
  auto second = Play("second", "dump field CloudSave.state\ndump field GameDataHandler.GameData.isRated\n"
                               "dump field GameDataHandler.GameData.mNameProfile");
  EXPECT_EQ(second["field CloudSave.state"], "cloud");
  EXPECT_EQ(second["field GameDataHandler.GameData.isRated"], "true");
  EXPECT_EQ(second["field GameDataHandler.GameData.mNameProfile"], "Zoë");
}

TEST_F(CloudDevicesTest, AConflictGoesToTheMostRecentCommit) {
  Play("first", "set-pref PRAX_CoinCount int 1000\nwait 3");
  Play("second", "set-pref PRAX_CoinCount int 2000\nwait 3");
  auto again = Play("first", "dump coins\ndump field CloudSave.progressState");
  EXPECT_EQ(again["coins"], "2000");
  EXPECT_EQ(again["field CloudSave.progressState"], "cloud");
  // Both change apart (the first offline), the second later: the second's commit stands.
  Play("first", "set-pref PRAX_CoinCount int 3000\nwait 2", "--set PlayGames.signIn=failure");
  Play("second", "set-pref PRAX_CoinCount int 4000\nwait 3");
  auto last = Play("first", "dump coins");
  EXPECT_EQ(last["coins"], "4000");
}

// A fault of the service never changes the local copies, byte for byte.
TEST_F(CloudDevicesTest, ServiceFaultsLeaveTheLocalRecordIntact) {
  Play("device", "set-pref PRAX_CoinCount int 4321\nwait 3");
  const fs::path record = root_ / "device" / "GameData.dat";
  const std::string before = Slurp(record);
  ASSERT_FALSE(before.empty());
  struct Case {
    const char* name;
    RouteFault fault;
    std::string cloud;  // replaces the saved games before the run when not empty
    const char* state;  // the kit record's merge; the progress is merged only after it
  };
  RouteFault slow, error, cut, garble;
  slow.delaySeconds = 4;
  error.status = 500;
  cut.truncateAt = 20;
  garble.garbleBytes = 0;
  const std::string big(3 * 1024 * 1024 + 10, 'x');
  // An unparsable copy counts as empty (the kit's record here is blank, so nothing is written
  // over it); an oversized one is not read at all.
  for (const Case& c : {Case{"slow", slow, "", "failed"}, Case{"500", error, "", "failed"},
                        Case{"truncated", cut, "", "failed"}, Case{"garbage", garble, "", "failed"},
                        Case{"unparsable copy", {}, "not json {", "empty"}, Case{"oversized copy", {}, big, "failed"}}) {
    SCOPED_TRACE(c.name);
    nlohmann::json saves = nlohmann::json::parse(Slurp(root_ / "games" / "saves.ann.json"));
    if (!c.cloud.empty()) {
      server_.reset();
      for (const char* n : {"GameName", "Progress"}) saves[n]["data"] = c.cloud;
      std::ofstream(root_ / "games" / "saves.ann.json") << saves.dump();
      StartServer();
    }
    server_->SetFault("/games/saves/", c.fault);
    auto run = Play("device", "dump coins\ndump field CloudSave.state\ndump field CloudSave.progressState\nwait 2",
                    "--set PlayGames.timeout=2");
    server_->SetFault("/games/saves/", RouteFault{});
    EXPECT_EQ(run["coins"], "4321");
    EXPECT_EQ(run["field CloudSave.state"], c.state);
    EXPECT_EQ(Slurp(record), before);
    if (c.cloud == "not json {") {
      // A damaged copy is replaced only by the device's real progress, never by a blank record.
      EXPECT_EQ(run["field CloudSave.progressState"], "local");
      EXPECT_EQ(Cloud("Progress").value("PRAX_CoinCount", 0), 4321);
      EXPECT_EQ(Cloud("GameName"), nullptr) << "the blank record went over the damaged copy";
    }
    // The next case starts from a good cloud copy.
    if (!c.cloud.empty()) {
      saves.erase("GameName");
      saves.erase("Progress");
      server_.reset();
      std::ofstream(root_ / "games" / "saves.ann.json") << saves.dump();
      StartServer();
      Play("device", "wait 2");
    }
  }
}

}  // namespace
