// The desktop social SDK against the kit server's Graph routes on loopback: logins answered from
// the settings or the dialog, the session kept across SDK instances and removed on sign-out, a
// damaged session file, expired tokens, and where the access token must never appear.
#include <sys/stat.h>

#include <fstream>

#include "KitServer.h"
#include "KitTestEnv.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/analytics/AnalyticsPipeline.h"
#include "sdk/social/DesktopSocialSdk.h"
#include "sdk/social/SocialLoginDialog.h"

using nlohmann::json;
using Outcome = sdk::LoginResult::Outcome;

// Every test works with one graph file, one server and one session file under data_. SDK objects
// are made by the tests themselves, and since Make points each of them at the same session file, a
// second object stands for the next start of the game.
class SocialSdkTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    engine().CreateObject("Kit")->AddComponent<MainThread>();
    graphFile_ = data_ / "graph.json";
    // Ann is the profile that Config logs in. Bea is there as her friend, so the friends route has
    // someone to list.
    std::ofstream(graphFile_) << R"({"users": [{"id": "1001", "name": "Ann", "friends": ["1002"]}, {"id": "1002", "name": "Bea"}]})";
    StartServer();
  }
  void TearDown() override {
    // The server goes first because its graph file lies in the data directory that the base class
    // set up.
    server_.reset();
    KitTest::TearDown();
  }
  // Port 0 picks a free one.
  void StartServer(int port = 0) {
    // The old server must be gone before the new one starts, or a restart on the same port could
    // not bind it.
    server_.reset();
    KitServerOptions o;
    o.port = port;
    o.quiet = true;
    o.graphFile = graphFile_;
    server_ = std::make_unique<KitServer>(o);
    ASSERT_TRUE(server_->Start());
  }
  // Starts from the settings and replaces what a test must control: the address of the running
  // server, the login answer, no added latency, and a 2 second time-out that the slow route can
  // exceed. It reads server_, so the server must be up.
  sdk::DesktopSocialSdk::Config Config(const std::string& login = "accept") {
    auto c = sdk::DesktopSocialSdk::FromSettings();
    c.graphURL = server_->BaseUrl() + "/graph";
    c.login = login;
    c.profileId = "1001";
    c.latency = 0.0;
    c.timeout = 2.0;
    return c;
  }
  std::unique_ptr<sdk::DesktopSocialSdk> Make(const std::string& login = "accept") {
    return std::make_unique<sdk::DesktopSocialSdk>(Config(login), sdk::AccessTokenFile(SessionFile()));
  }
  std::filesystem::path SessionFile() const { return data_ / "social_session.json"; }

  // Logs in and waits for the answer (taken on the SDK's thread, read here after it arrived).
  sdk::LoginResult LogIn(sdk::SocialSdk& s) {
    // Result and mutex are shared with the callback, so an answer that comes after the wait has
    // given up still writes to live memory and not to a dead stack frame.
    auto result = std::make_shared<std::optional<sdk::LoginResult>>();
    auto lock = std::make_shared<std::mutex>();
    s.LogInWithReadPermissions({"public_profile", "email", "user_friends"}, [result, lock](const sdk::LoginResult& r) {
      std::lock_guard l(*lock);
      *result = r;
    });
    // The mutex is held only while the predicate looks, never between frames, so the SDK's thread
    // can get in to store its answer.
    EXPECT_TRUE(RunUntil([&] {
      std::lock_guard l(*lock);
      return result->has_value();
    }));
    std::lock_guard l(*lock);
    // Without an answer the failed wait has already marked the test, and a default result lets it
    // go on without reading an empty optional.
    return result->value_or(sdk::LoginResult{});
  }
  // Same hand-over as LogIn: the callback stores under the mutex while frames run. If nothing
  // arrives, the caller gets a result whose error is "no answer" and whose status is 0.
  sdk::GraphResult Graph(sdk::SocialSdk& s, const std::string& path) {
    auto result = std::make_shared<std::optional<sdk::GraphResult>>();
    auto lock = std::make_shared<std::mutex>();
    s.GraphGet(path, [result, lock](const sdk::GraphResult& r) {
      std::lock_guard l(*lock);
      *result = r;
    });
    EXPECT_TRUE(RunUntil([&] {
      std::lock_guard l(*lock);
      return result->has_value();
    }));
    std::lock_guard l(*lock);
    return result->value_or(sdk::GraphResult{"no answer", 0, {}});
  }
  void Click(const std::string& name) {
    engine::GameObject* o = engine().Find(name);
    // Stops here when the button does not exist, since the next line would go through a null
    // pointer.
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<engine::Button>()->Click();
  }
  std::filesystem::path graphFile_;
  std::unique_ptr<KitServer> server_;
};

TEST_F(SocialSdkTest, LoginAnswersFromTheSettingsOrTheDialog) {
  struct Case {
    const char* login;
    const char* click;  // the dialog's button, for "ask"
    Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"accept", nullptr, Outcome::Success},     {"refuse", nullptr, Outcome::Error},
      {"cancel", nullptr, Outcome::Cancelled},   {"ask", "SocialLoginAccept", Outcome::Success},
      {"ask", "SocialLoginCancel", Outcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.login) + " " + (c.click ? c.click : ""));
    auto s = Make(c.login);
    // -1 stands for no answer yet; the wait below ends as soon as an outcome, cast to an int of 0
    // or more, replaces it.
    auto result = std::make_shared<std::atomic<int>>(-1);
    s->LogInWithReadPermissions({"public_profile"}, [result](const sdk::LoginResult& r) { *result = static_cast<int>(r.outcome); });
    Frames(2);
    sdk::SocialLoginDialog* dialog = sdk::SocialLoginDialog::Find();
    // The dialog may be absent or present but hidden; both count as not shown. Only the "ask"
    // cases name a button, so only they may show it.
    EXPECT_EQ(dialog && dialog->shown(), c.click != nullptr);
    if (c.click) Click(c.click);
    ASSERT_TRUE(RunUntil([&] { return *result >= 0; }));
    EXPECT_EQ(*result, static_cast<int>(c.outcome));
    EXPECT_EQ(s->IsLoggedIn(), c.outcome == Outcome::Success);
    EXPECT_EQ(std::filesystem::exists(SessionFile()), c.outcome == Outcome::Success);
    if (c.outcome == Outcome::Success) {
      struct stat st {};
      ASSERT_EQ(::stat(SessionFile().c_str(), &st), 0);
      // The mask drops the file type bits. What remains must be 0600, read and write for the owner
      // alone, because the file holds the access token.
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // Removes the session before the next case, which would otherwise start logged in and find a
    // session file even after a refusal.
    s->LogOut();
  }
}

TEST_F(SocialSdkTest, TheSessionOutlivesTheSdkAndSignOutEndsIt) {
  auto first = Make();
  ASSERT_TRUE(LogIn(*first).ok());
  first.reset();
  // With "refuse" a new login would fail, so being logged in here can only come from the session
  // file the first SDK left.
  auto second = Make("refuse");
  EXPECT_TRUE(second->IsLoggedIn());
  EXPECT_EQ(second->userId(), "1001");
  sdk::GraphResult me = Graph(*second, "me?fields=name");
  ASSERT_TRUE(me.ok()) << me.error;
  EXPECT_EQ(me.json.value("name", ""), "Ann");
  second->LogOut();
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
  EXPECT_FALSE(Make()->IsLoggedIn());
  // The signed-out object itself must also refuse requests, not just objects made after the file
  // was removed.
  EXPECT_EQ(Graph(*second, "me?fields=name").error, "not logged in");
}

TEST_F(SocialSdkTest, ADamagedOrForeignSessionFileMeansLoggedOut) {
  // Damage of different kinds: no JSON at all, a token that is a number, a space in the token,
  // path characters in the user id, a token of 600 characters, and an array in place of the
  // object.
  const std::vector<std::string> files = {
      "garbage \x01\x02",
      R"({"access_token": 5, "user_id": "1001"})",
      R"({"access_token": "abc def", "user_id": "1001"})",
      R"({"access_token": "abc", "user_id": "../../etc"})",
      R"({"access_token": ")" + std::string(600, 'a') + R"(", "user_id": "1001"})",
      R"(["abc", "1001"])",
  };
  for (const auto& text : files) {
    std::ofstream(SessionFile(), std::ios::binary | std::ios::trunc) << text;
    EXPECT_FALSE(Make()->IsLoggedIn()) << text;
  }
}

TEST_F(SocialSdkTest, AnExpiredTokenEndsTheSession) {
  auto s = Make();
  ASSERT_TRUE(LogIn(*s).ok());
  // The same port keeps the SDK's graph address valid, so the request reaches the new server,
  // which answers the unknown token with 401.
  StartServer(server_->port());  // a server that keeps no tokens forgets them
  sdk::GraphResult r = Graph(*s, "me?fields=name");
  EXPECT_EQ(r.status, 401);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(s->IsLoggedIn());
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
}

TEST_F(SocialSdkTest, GraphAnswersCountOnlyAsA2xxObjectWithoutAnError) {
  auto s = Make();
  ASSERT_TRUE(LogIn(*s).ok());
  struct Case {
    const char* what;
    RouteFault fault;
    bool ok;
  };
  RouteFault status500, garbage, truncated, slow;
  status500.status = 500;
  garbage.garbleBytes = 0;
  truncated.truncateAt = 10;
  // Longer than the 2 second time-out set in Config, so the SDK gives up before the answer comes.
  slow.delaySeconds = 5;
  for (const Case& c : {Case{"as it is", {}, true}, Case{"500", status500, false}, Case{"garbage", garbage, false},
                        Case{"truncated", truncated, false}, Case{"past the time-out", slow, false}}) {
    SCOPED_TRACE(c.what);
    // The fault is set on the path without its query, while the request below carries one. The
    // first case sets no fault and shows that the route works by itself.
    server_->SetFault("/graph/me/friends", c.fault);
    sdk::GraphResult r = Graph(*s, "/me/friends?fields=id,name");
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    EXPECT_EQ(r.json.is_object(), c.ok);
  }
  // Unlike a 401, these failures say nothing about the token, so the session must survive all of
  // them.
  EXPECT_TRUE(s->IsLoggedIn());
}

TEST_F(SocialSdkTest, TheAccessTokenNeverLeavesTheSdk) {
  auto s = Make();
  ASSERT_TRUE(LogIn(*s).ok());
  s->Init([] {});
  ASSERT_TRUE(RunUntil([&] { return s->IsInitialized(); }));
  s->LogAppEvent("Menu_Page", 1.0, json::object());
  // An event and three requests give the searches below something to look through; the loops would
  // pass trivially on empty lists.
  for (const char* path : {"me?fields=name", "/me/picture?g&width=128&height=128&redirect=false", "/me/friends?fields=id,name"})
    ASSERT_TRUE(Graph(*s, path).ok()) << path;
  const json session = json::parse(std::ifstream(SessionFile()));
  const std::string token = session.value("access_token", "");
  // An empty token would be found at position 0 of every string, and a very short one could match
  // by chance, so the length is settled before searching.
  ASSERT_GE(token.size(), 32u);
  for (const auto& line : engine::Log::History()) EXPECT_EQ(line.find(token), std::string::npos) << line;
  for (const auto& e : sdk::AnalyticsPipeline::Get().recent()) EXPECT_EQ(e.event.params.dump().find(token), std::string::npos);
  for (const auto& path : server_->RequestLog()) EXPECT_EQ(path.find(token), std::string::npos) << path;
  engine().ForEachObject([&](engine::GameObject* o) {
    if (auto* text = o->GetComponent<engine::Text>()) {
      EXPECT_EQ(text->text.find(token), std::string::npos) << o->name;
    }
  });
}

TEST_F(SocialSdkTest, TheTokenTravelsOnlyOverHttpsOrToThisMachine) {
  struct Case {
    const char* url;
    bool safe;
  };
  // The host has to match as a whole: 127.0.0.1.example.org merely begins like the loopback
  // address and is another machine. Short forms such as 127.1, an octet above 255, a user name
  // before the host and an https address without a host are refused as well.
  for (Case c : {Case{"https://graph.example.org/graph", true}, Case{"http://127.0.0.1:8750/graph", true},
                 Case{"http://localhost/graph", true}, Case{"http://[::1]:80/graph", true},
                 Case{"http://graph.example.org/graph", false}, Case{"http://127.0.0.1.example.org/graph", false},
                 Case{"http://127.1/graph", false}, Case{"http://127.0.0.300/graph", false},
                 Case{"http://user@127.0.0.1/graph", false}, Case{"file:///tmp/graph", false}, Case{"ftp://127.0.0.1/", false},
                 Case{"https://", false}}) {
    EXPECT_EQ(sdk::DesktopSocialSdk::SafeForToken(c.url), c.safe) << c.url;
  }
}

TEST_F(SocialSdkTest, ASharedLinkMustBeAWebAddress) {
  auto s = Make();
  struct Case {
    const char* url;
    sdk::ShareResult::Outcome outcome;
  };
  using S = sdk::ShareResult::Outcome;
  for (Case c : {Case{"https://example.org/hauler", S::Success}, Case{"file:///etc/passwd", S::Error}, Case{"javascript:alert(1)", S::Error},
                 Case{"", S::Error}}) {
    auto result = std::make_shared<std::atomic<int>>(-1);
    s->ShareLink(c.url, "", "", "", [result](const sdk::ShareResult& r) { *result = static_cast<int>(r.outcome); });
    ASSERT_TRUE(RunUntil([&] { return *result >= 0; }));
    EXPECT_EQ(*result, static_cast<int>(c.outcome)) << c.url;
  }
  // The link goes into the query percent-encoded, ':' as %3A and '/' as %2F. The refused file link
  // would show as etc%2Fpasswd if it had been opened the same way.
  EXPECT_TRUE(engine::Log::Contains("OpenURL: https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2Fhauler"));
  EXPECT_FALSE(engine::Log::Contains("etc%2Fpasswd"));
}
