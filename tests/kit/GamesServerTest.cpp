// The kit server's games routes: state kept in a folder across restarts, best scores, raised
// progress, saved games under "most recent", plain names only, the size cap.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "KitServer.h"

namespace {

using Json = nlohmann::json;

// The fixture runs a KitServer inside the test process and talks to it over loopback HTTP, while
// dir_ outlives each server instance so that stored state can be checked across a Restart. SetUp
// begins with an empty folder, and TearDown stops the server before deleting the folder it works
// in. Tests write through Post, which leaves the status to the caller, and read back through Get,
// which checks the status itself and returns the parsed body.
class GamesServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart; tests within one process
    // share the path, so leftovers are removed first.
    dir_ = std::filesystem::temp_directory_path() / ("hauler-games-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    Restart();
  }
  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Restart() {
    // The old server must be gone before the new one is built: the assignment below alone would
    // construct the second while the first still held the same folder.
    server_.reset();
    KitServerOptions o;
    // Port 0 lets the system pick a free port, which may differ after each Restart, so the helpers
    // ask port() on every call.
    o.port = 0;
    o.quiet = true;
    o.gamesDir = dir_;
    server_ = std::make_unique<KitServer>(o);
    ASSERT_TRUE(server_->Start());
  }
  httplib::Result Post(const std::string& path, const Json& body) {
    httplib::Client c("127.0.0.1", server_->port());
    return c.Post(path, body.dump(), "application/json");
  }
  Json Get(const std::string& path, int expect = 200) {
    httplib::Client c("127.0.0.1", server_->port());
    auto r = c.Get(path);
    EXPECT_TRUE(r);
    if (!r) return {};
    EXPECT_EQ(r->status, expect) << path;
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing, so
    // error answers can be checked by status alone.
    return Json::parse(r->body, nullptr, false);
  }
  std::filesystem::path dir_;
  std::unique_ptr<KitServer> server_;
};

TEST_F(GamesServerTest, StateSurvivesARestart) {
  ASSERT_EQ(Post("/games/signin", {{"player", "ann"}})->status, 200);
  Post("/games/leaderboards/LB1", {{"player", "ann"}, {"score", 500}});
  Post("/games/leaderboards/LB1", {{"player", "ann"}, {"score", 300}});  // lower: the best stays
  // 9000000000 does not fit in 32 bits, so the score has to stay 64-bit through the request, the
  // stored file and the answer.
  Post("/games/leaderboards/LB1", {{"player", "bob"}, {"score", 9000000000LL}});
  Post("/games/achievements", {{"player", "ann"}, {"id", "A1"}, {"progress", 100.0}});
  Post("/games/achievements", {{"player", "ann"}, {"id", "A1"}, {"progress", 20.0}});  // never lowered
  Post("/games/saves/GameName", {{"player", "ann"}, {"data", "{\"isRated\":true}"}, {"modified", 2000}});
  Restart();
  Json board = Get("/games/leaderboards/LB1");
  // Three posts leave two entries, one per player with the highest score first: bob, then ann with
  // 500 at rank 2.
  ASSERT_EQ(board["entries"].size(), 2u);
  EXPECT_EQ(board["entries"][0]["player"], "bob");
  EXPECT_EQ(board["entries"][0]["score"], 9000000000LL);
  EXPECT_EQ(board["entries"][1]["rank"], 2);
  EXPECT_EQ(board["entries"][1]["score"], 500);
  EXPECT_EQ(Get("/games/achievements?player=ann")["achievements"]["A1"], 100.0);
  Json save = Get("/games/saves/GameName?player=ann");
  EXPECT_EQ(save["data"], "{\"isRated\":true}");
  EXPECT_EQ(save["modified"], 2000);
  Get("/games/saves/GameName?player=bob", 404);
}

TEST_F(GamesServerTest, MostRecentCommitWins) {
  Post("/games/saves/Progress", {{"player", "ann"}, {"data", "new"}, {"modified", 5000}});
  // Losing is not an error: 4000 is older than 5000, so the answer is 200 with "won" false and the
  // kept data.
  auto older = Post("/games/saves/Progress", {{"player", "ann"}, {"data", "old"}, {"modified", 4000}});
  ASSERT_EQ(older->status, 200);
  Json kept = Json::parse(older->body);
  EXPECT_FALSE(kept["won"]);
  EXPECT_EQ(kept["data"], "new");
  EXPECT_EQ(Get("/games/saves/Progress?player=ann")["data"], "new");
}

TEST_F(GamesServerTest, RefusesUnsafeNamesAndOversizedSaves) {
  for (const char* path : {"/games/saves/..%2Fplayers.json?player=ann", "/games/saves/a?player=../x",
                           "/games/achievements?player=", "/games/leaderboards/a%20b"}) {
    httplib::Client c("127.0.0.1", server_->port());
    auto r = c.Get(path);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->status == 400 || r->status == 404) << path << " answered " << r->status;
  }
  EXPECT_EQ(Post("/games/signin", {{"player", "../../etc"}})->status, 400);
  EXPECT_EQ(Post("/games/signin", Json::array())->status, 400);
  std::string big(GamesStore::kMaxSaveBytes + 1, 'x');
  // The server answers 413 once it has read the length and may close the connection while the
  // client is still sending the body, which the client reports as no answer: either way the save
  // is refused, and nothing is stored (below).
  if (auto tooBig = Post("/games/saves/GameName", {{"player", "ann"}, {"data", big}, {"modified", 1}})) {
    EXPECT_EQ(tooBig->status, 413);
  }
  Get("/games/saves/GameName?player=ann", 404);
  for (const auto& f : std::filesystem::directory_iterator(dir_)) EXPECT_EQ(f.path().parent_path(), dir_);
}

TEST_F(GamesServerTest, FaultsLeaveTheStateUnchanged) {
  RouteFault fault;
  fault.status = 500;
  server_->SetFault("/games/", fault);
  EXPECT_EQ(Post("/games/saves/GameName", {{"player", "ann"}, {"data", "x"}, {"modified", 1}})->status, 500);
  // A default RouteFault lifts the fault, so the 404 below comes from the real route and shows
  // that the failed post stored nothing.
  server_->SetFault("/games/", RouteFault{});
  Get("/games/saves/GameName?player=ann", 404);
}

}  // namespace
