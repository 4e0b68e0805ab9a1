// The kit server's Graph routes: who gets a token, answers for the token's player only, requests
// without a sender, tokens kept in a folder across restarts, a refused Graph file, and a route answering a file instead.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "KitServer.h"

namespace {

using Json = nlohmann::json;

// The fixture writes a small graph.json, starts a KitServer on it in process and plays the client
// over loopback HTTP. A test first logs in through Token, then passes that token to Get, which
// returns status and parsed body together. The graph file is the input, while the "state" folder
// beside it holds what the server keeps between runs, so Restart can change or retain either one
// independently.
class GraphServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("hauler-graph-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The tests rely on the gaps here: 9999 is a friend without a profile, r2 has neither sender
    // nor data, and r3 is the one request addressed to 1002.
    std::ofstream(dir_ / "graph.json") << R"({"users": [{"id": "1001", "name": "Ann", "friends": ["1002", "9999"]},
      {"id": "1002", "name": "Bea"}],
      "apprequests": [{"id": "r1", "from": "1002", "to": "1001", "data": "ask"}, {"id": "r2", "to": "1001"},
                      {"id": "r3", "from": "1001", "to": "1002", "data": "give"}]})";
    ASSERT_TRUE(Restart());
  }
  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(dir_);
  }
  // The result is returned rather than asserted, so a test can expect a refused start and read its
  // error. An empty path means the fixture's own graph.json.
  bool Restart(std::filesystem::path graph = {}, std::string* error = nullptr) {
    server_.reset();
    KitServerOptions o;
    o.port = 0;
    o.quiet = true;
    o.graphFile = graph.empty() ? dir_ / "graph.json" : graph;
    o.graphDir = dir_ / "state";
    server_ = std::make_unique<KitServer>(o);
    return server_->Start(error);
  }
  httplib::Result Login(const Json& body, const std::string& auth = "OAuth app|client") {
    httplib::Client c("127.0.0.1", server_->port());
    httplib::Headers h;
    // An empty auth sends no header at all, which is a different case from a header with the wrong
    // scheme.
    if (!auth.empty()) h.emplace("Authorization", auth);
    return c.Post("/graph/login", h, body.dump(), "application/json");
  }
  std::string Token(const std::string& id) {
    auto r = Login({{"id", id}, {"name", "Someone"}});
    EXPECT_TRUE(r && r->status == 200);
    return r ? Json::parse(r->body, nullptr, false).value("access_token", "") : "";
  }
  std::pair<int, Json> Get(const std::string& path, const std::string& token) {
    httplib::Client c("127.0.0.1", server_->port());
    auto r = c.Get(path, {{"Authorization", "Bearer " + token}});
    // Status 0 stands for no answer; it equals no HTTP status, so a caller's comparison fails
    // instead of a missing result being dereferenced.
    if (!r) return {0, {}};
    return {r->status, Json::parse(r->body, nullptr, false)};
  }
  std::filesystem::path dir_;
  std::unique_ptr<KitServer> server_;
};

TEST_F(GraphServerTest, ALoginNeedsTheAppsAuthorisationAndAPlainId) {
  struct Case {
    Json body;
    std::string auth;
    int status;
  };
  // The refused bodies cover a path in the id, a number where a string is required, and an array
  // in place of an object.
  const std::vector<Case> cases = {
      {{{"id", "1001"}}, "OAuth app|client", 200},
      {{{"id", "2002"}, {"name", "New"}}, "OAuth app|client", 200},
      {{{"id", "1001"}}, "", 400},
      {{{"id", "1001"}}, "Bearer x", 400},
      {{{"id", "../1001"}}, "OAuth app|client", 400},
      {{{"id", 1001}}, "OAuth app|client", 400},
      {Json::array({"1001"}), "OAuth app|client", 400},
  };
  for (const auto& c : cases) {
    auto r = Login(c.body, c.auth);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << c.body.dump() << " " << c.auth;
  }
  // A profile the file does not know is added with the name of its first login.
  EXPECT_EQ(Get("/graph/me", Token("2002")).second.value("name", ""), "New");
}

TEST_F(GraphServerTest, AnswersAreForTheTokensPlayer) {
  const std::string ann = Token("1001"), bea = Token("1002");
  // Token sent the name "Someone", so "Ann" proves that the file's name wins over the login's.
  // Comparing the whole object also rules out extra fields.
  EXPECT_EQ(Get("/graph/me", ann).second, (Json{{"id", "1001"}, {"name", "Ann"}}));
  EXPECT_EQ(Get("/graph/me", bea).second.value("name", ""), "Bea");
  // Friends the file does not know are left out.
  EXPECT_EQ(Get("/graph/me/friends", ann).second["data"], Json::parse(R"([{"id": "1002", "name": "Bea"}])"));
  // Of the three requests, r1 and r2 are addressed to 1001. The sender id of r1 comes back
  // expanded to id and name, and what r2 lacks is left out rather than sent as null.
  Json requests = Get("/graph/me/apprequests", ann).second["data"];
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["from"], (Json{{"id", "1002"}, {"name", "Bea"}}));
  EXPECT_EQ(requests[0]["data"], "ask");
  EXPECT_FALSE(requests[1].contains("from"));
  EXPECT_FALSE(requests[1].contains("data"));
  EXPECT_EQ(Get("/graph/me/apprequests", bea).second["data"].size(), 1u);
  const std::string url = Get("/graph/me/picture", ann).second["data"]["url"];
  EXPECT_EQ(url, server_->BaseUrl() + "/graph/pictures/1001.png");
  for (const char* path : {"/graph/me", "/graph/me/picture", "/graph/me/friends", "/graph/me/apprequests"}) {
    EXPECT_EQ(Get(path, "not-a-token").first, 401) << path;
    // An empty token still sends an Authorization header holding just the scheme, and that too
    // must give 401.
    EXPECT_EQ(Get(path, "").first, 401) << path;
  }
}

TEST_F(GraphServerTest, TokensKeptInTheFolderSurviveARestart) {
  const std::string ann = Token("1001");
  ASSERT_TRUE(Restart());
  EXPECT_EQ(Get("/graph/me", ann).first, 200);
  // With the folder gone, the same token must fail after a restart: this shows that the folder is
  // what carried it over above, and that the stopping server does not write it back.
  std::filesystem::remove_all(dir_ / "state");
  ASSERT_TRUE(Restart());
  EXPECT_EQ(Get("/graph/me", ann).first, 401);
}

TEST_F(GraphServerTest, AFileThatIsNoGraphStopsTheStart) {
  // In order: an empty file, cut-off JSON, users as an object instead of an array, a user without
  // an id, and an id containing a slash.
  for (const char* text : {"", "{", R"({"users": {}})", R"({"users": [{"name": "no id"}]})", R"({"users": [{"id": "a/b"}]})"}) {
    std::ofstream(dir_ / "bad.json", std::ios::trunc) << text;
    std::string error;
    EXPECT_FALSE(Restart(dir_ / "bad.json", &error)) << text;
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  }
}

TEST_F(GraphServerTest, AnAnswerFaultServesTheFileInsteadOfTheRoutesOwnAnswer) {
  const std::string ann = Token("1001");
  std::ofstream(dir_ / "no_data.json") << R"({"summary": {"total_count": 2}})";
  RouteFault fault;
  fault.answerFile = dir_ / "no_data.json";
  server_->SetFault("/graph/me/friends", fault);
  auto [status, doc] = Get("/graph/me/friends", ann);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(doc, Json::parse(R"({"summary": {"total_count": 2}})"));
  EXPECT_EQ(Get("/graph/me", ann).second.value("name", ""), "Ann") << "other routes answer as ever";
  // Setting a fault again on the same path replaces the earlier one. A missing answer file gives
  // 500, not the route's own answer.
  fault.answerFile = dir_ / "missing.json";
  server_->SetFault("/graph/me/friends", fault);
  EXPECT_EQ(Get("/graph/me/friends", ann).first, 500);
  KitServerOptions o;
  EXPECT_TRUE(KitServerOptions::Parse({"--answer", "/graph/me/friends=x.json"}, o, nullptr));
  EXPECT_EQ(o.faults["/graph/me/friends"].answerFile, "x.json");
  // Refused in turn: no equals sign, nothing after it, and a route without its leading slash.
  for (const char* bad : {"/graph/me/friends", "/graph/me/friends=", "graph=x.json"})
    EXPECT_FALSE(KitServerOptions::Parse({"--answer", bad}, o, nullptr)) << bad;
}

TEST(GraphOptionsTest, PictureSizeIsWidthByHeightWithinBounds) {
  struct Case {
    const char* value;
    bool ok;
  };
  // The upper bound applies to a side, not to the area: 10000x5000 has 50,000,000 pixels and
  // passes, while 20001x1 has only 20,001 and is refused.
  for (Case c : {Case{"128x128", true}, Case{"10000x5000", true}, Case{"0x10", false}, Case{"10x", false}, Case{"10x10x10", false},
                 Case{"20001x1", false}, Case{"abc", false}}) {
    KitServerOptions o;
    std::string error;
    EXPECT_EQ(KitServerOptions::Parse({"--graph-picture", c.value}, o, &error), c.ok) << c.value;
  }
}

}  // namespace
