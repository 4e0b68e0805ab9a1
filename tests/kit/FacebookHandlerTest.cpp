// The social handler over a scripted SDK: which events each login, name, picture and share
// answer raises, one initialisation per run, offline behaviour, repeated presses, late answers.
#include "KitTestEnv.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "sdk/social/FakeSocialSdk.h"
#include "sdk/social/SocialSdks.h"

using H = FacebookHandler_Vantrel;
using nlohmann::json;
using Outcome = sdk::LoginResult::Outcome;

// The scripted SDK holds its answers until Deliver is called, so a test can look at the handler
// between a request and its answer. Raised events are written to one list as text, which lets a
// test compare both their kind and their order.
class FacebookHandlerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    auto fakeSdk = std::make_unique<sdk::FakeSocialSdk>();
    // The plain pointer is taken before ownership moves to SocialSdks; the tests use it to script
    // answers and read what was asked.
    fake = fakeSdk.get();
    sdk::SocialSdks::Install(std::move(fakeSdk));
    engine::GameObject* o = engine().CreateObject("Kit");
    o->AddComponent<MainThread>();
    pm = o->AddComponent<PluginManager>();
    pm->SetEnabled(false);  // no start-up sequence
    // With the plugin manager disabled the flag is set by hand, and the offline test flips it.
    pm->isInternetAvailable = true;
    data = o->AddComponent<ServerDataHandler>();
    data->BaseData.Share.FacebookShare = "https://example.org/hauler";
    handler = o->AddComponent<H>();
    // The subscriptions end with the test's engine.
    H::FacebookAuthenticated.Subscribe([this](LoginType t) { seen.push_back(std::string("authenticated ") + ToString(t)); });
    H::FacebookAuthenticateFailed.Subscribe([this] { seen.push_back("failed"); });
    H::FacebookShare.Subscribe([this] { seen.push_back("share"); });
    H::FacebookLoadPicture.Subscribe([this](const H::Sprite& s) { seen.push_back("picture " + s.texture); });
    H::FacebookLoadName.Subscribe([this](const std::string& n) { seen.push_back("name " + n); });
  }
  // Hands every held SDK answer over and lets the main thread take it, until nothing is left.
  void Settle() {
    // One answer can lead to further requests, as a login leads to the picture and name requests,
    // so a single delivery is not enough. The limit of ten rounds ends the test if requests keep
    // coming.
    for (int i = 0; i < 10 && (fake->pending() > 0 || MainThread::PendingCount() > 0); ++i) {
      fake->Deliver();
      Frames(2);
    }
  }
  sdk::FakeSocialSdk* fake = nullptr;
  PluginManager* pm = nullptr;
  ServerDataHandler* data = nullptr;
  H* handler = nullptr;
  std::vector<std::string> seen;
};

TEST_F(FacebookHandlerTest, LoginOutcomesRaiseTheirEventsAndNeverTheShareEvent) {
  struct Case {
    Outcome outcome;
    std::vector<std::string> events;
    std::vector<std::string> graph;  // requests made after the answer
  };
  // Only the name has a scripted answer. The picture request therefore appears in the request
  // list, ahead of the name, without an event of its own.
  const std::vector<Case> cases = {
      {Outcome::Success, {"authenticated FACEBOOK", "name Ann"}, {H::kPicturePath, H::kNamePath}},
      {Outcome::Cancelled, {"failed"}, {}},
      {Outcome::Error, {"failed"}, {}},
  };
  fake->graph[H::kNamePath] = {"", 200, json{{"name", "Ann"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(sdk::ToString(c.outcome));
    seen.clear();
    fake->graphRequests.clear();
    // A successful case leaves the SDK logged in, and a logged-in press asks for no login, so each
    // case has to start logged out.
    fake->loggedIn = false;
    fake->loginOutcome = c.outcome;
    handler->Login();
    Settle();
    ASSERT_EQ(fake->loginRequests.size(), 1u);
    EXPECT_EQ(fake->loginRequests[0], (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    // Emptied at the end of the round so that the count of one holds for each case by itself.
    fake->loginRequests.clear();
    EXPECT_EQ(seen, c.events);
    EXPECT_EQ(fake->graphRequests, c.graph);
  }
}

TEST_F(FacebookHandlerTest, AlreadyLoggedInAsksNothingAndFetchesAgain) {
  fake->loggedIn = true;
  fake->graph[H::kNamePath] = {"", 200, json{{"name", "Ann"}}};
  for (int press = 0; press < 2; ++press) {
    handler->Login();
    Settle();
  }
  EXPECT_TRUE(fake->loginRequests.empty());
  EXPECT_EQ(seen, (std::vector<std::string>{"authenticated FACEBOOK", "name Ann", "authenticated FACEBOOK", "name Ann"}));
  // Two presses with a picture and a name request each make four; nothing is remembered from the
  // first press.
  EXPECT_EQ(fake->graphRequests.size(), 4u);
}

TEST_F(FacebookHandlerTest, PressesWhileALoginIsUnderWayStartNothingMore) {
  handler->Login();
  handler->Login();
  handler->Login();
  // No answer has been delivered yet, so the second and third presses meet a login still under
  // way.
  EXPECT_EQ(fake->loginRequests.size(), 1u);
  Settle();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "authenticated FACEBOOK"), 1);
  // Once answered, a press works again (a failed login can be retried).
  fake->loggedIn = false;
  handler->Login();
  // The list was not cleared, so two means the earlier request plus one new one.
  EXPECT_EQ(fake->loginRequests.size(), 2u);
}

TEST_F(FacebookHandlerTest, OfflineBeforeOrAfterTheLogin) {
  // Offline at the press: nothing is asked or raised.
  pm->isInternetAvailable = false;
  handler->Login();
  Settle();
  EXPECT_TRUE(fake->loginRequests.empty());
  EXPECT_TRUE(seen.empty());
  // Offline when the answer arrives: the login counts, name and picture are not fetched.
  pm->isInternetAvailable = true;
  handler->Login();
  // The press was accepted while online. The network goes away before Settle delivers the login
  // answer, so the check made before fetching name and picture is the one under test.
  engine::Network::Override(false);
  Settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"authenticated FACEBOOK"}));
  EXPECT_TRUE(fake->graphRequests.empty());
}

TEST_F(FacebookHandlerTest, OnlyAUsableNameIsKeptAndRaised) {
  struct Case {
    const char* what;
    sdk::GraphResult answer;
    bool raised;
  };
  const std::vector<Case> cases = {
      {"a name", {"", 200, json{{"name", "Bea"}, {"id", "1"}}}, true},
      {"an error answer", {"HTTP 500", 500, json()}, false},
      {"no name member", {"", 200, json{{"id", "1"}}}, false},
      {"a number for a name", {"", 200, json{{"name", 5}}}, false},
      {"an empty name", {"", 200, json{{"name", ""}}}, false},
      {"null", {"", 200, json{{"name", nullptr}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    // Seeded with an old name to show that a refused answer leaves the previous one standing
    // instead of blanking it.
    handler->userName = "Old";
    // Called directly, so no login, delivery or main thread hop is involved and the event is
    // raised before the call returns.
    handler->NameCallBack(c.answer);
    EXPECT_EQ(seen.size(), c.raised ? 1u : 0u);
    EXPECT_EQ(handler->userName, c.raised ? "Bea" : "Old");
  }
}

// The address counts only as a string at "url" inside an object at "data". An address one level
// too high, or a member of another type, gives an empty text and does not throw.
TEST_F(FacebookHandlerTest, PictureAddressIsTheDataUrlTextOrNothing) {
  struct Case {
    json answer;
    const char* url;
  };
  const std::vector<Case> cases = {
      {json{{"data", {{"url", "https://example.org/p.png"}}}}, "https://example.org/p.png"},
      {json{{"data", {{"width", 128}}}}, ""},
      {json{{"data", "https://example.org/p.png"}}, ""},
      {json{{"data", {{"url", 7}}}}, ""},
      {json{{"url", "https://example.org/p.png"}}, ""},
      {json(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(H::DeserializePictureUrl({"", 200, c.answer}), c.url) << c.answer.dump();
}

TEST_F(FacebookHandlerTest, APictureAnswerWithoutAnAddressOrWithAnErrorShowsNothing) {
  fake->loggedIn = true;
  // The first answer succeeds but carries no address; the second is an error. Both must end
  // without a picture event, which is checked once after the loop.
  for (sdk::GraphResult answer : {sdk::GraphResult{"", 200, json{{"data", json::object()}}}, sdk::GraphResult{"HTTP 500", 500, json()}}) {
    fake->graph[H::kPicturePath] = answer;
    handler->LoadProfilePicture();
    Settle();
    // Extra frames give a wrongly started fetch the time to finish and show up in the events.
    Frames(10);
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(engine::Log::Contains("Facebook: picture request failed: HTTP 500"));
}

// The Graph's answer names the address: a decodable picture on this machine is still not read.
TEST_F(FacebookHandlerTest, APictureIsFetchedOnlyFromTheWeb) {
  const std::filesystem::path local = engine::Application::persistentDataPath() / "local.png";
  // The picture has to exist and be valid, or the load would fail by itself and the test would
  // pass without proving that the address was refused.
  ASSERT_TRUE(engine::PixelImage(16, 16).SavePng(local));
  fake->loggedIn = true;
  fake->graph[H::kPicturePath] = {"", 200, json{{"data", {{"url", "file://" + local.string()}}}}};
  handler->LoadProfilePicture();
  Settle();
  Frames(20);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(engine::Log::Contains("Facebook: picture not fetched"));
}

TEST_F(FacebookHandlerTest, TheShareEventFollowsOnlyASuccessfulShare) {
  using S = sdk::ShareResult::Outcome;
  struct Case {
    S outcome;
    bool raised;
    const char* result;
  };
  for (Case c : {Case{S::Success, true, "Success"}, Case{S::Cancelled, false, "Cancelled"}, Case{S::Error, false, "Error"}}) {
    SCOPED_TRACE(c.result);
    seen.clear();
    fake->shareOutcome = c.outcome;
    handler->FacebookshareMainThread();
    // The result reads "pending" from the moment of the call, and the delivered answer replaces
    // it. A leftover result from the previous case would show here.
    EXPECT_EQ(handler->lastShare().result, "pending");
    Settle();
    EXPECT_EQ(seen, c.raised ? std::vector<std::string>{"share"} : std::vector<std::string>{});
    EXPECT_EQ(handler->lastShare().url, "https://example.org/hauler");
    EXPECT_EQ(handler->lastShare().result, c.result);
  }
  // Each attempt reaches the SDK with the configured link, the cancelled and failed ones included.
  EXPECT_EQ(fake->sharedLinks, std::vector<std::string>(3, "https://example.org/hauler"));
}

TEST_F(FacebookHandlerTest, InitialisesOnceHoweverOftenItIsAsked) {
  for (int i = 0; i < 3; ++i) handler->Initialize();
  // Asking is not enough: the flag turns true when the SDK's answer has come through. The first
  // three calls fall before that answer and the next three after it, and together they may
  // activate the SDK once.
  EXPECT_FALSE(handler->isInitialized);
  Settle();
  EXPECT_TRUE(handler->isInitialized);
  for (int i = 0; i < 3; ++i) handler->Initialize();
  Settle();
  EXPECT_EQ(fake->activations(), 1);
  handler->LogEvent("Menu_Page");
  EXPECT_EQ(fake->events, std::vector<std::string>{"Menu_Page"});
}

TEST_F(FacebookHandlerTest, SignOutLogsOutOnlyWhenLoggedIn) {
  handler->SignOut();
  EXPECT_EQ(fake->logOuts, 0);
  fake->loggedIn = true;
  handler->SignOut();
  EXPECT_EQ(fake->logOuts, 1);
  EXPECT_FALSE(handler->IsLoggedIn());
}

TEST_F(FacebookHandlerTest, AnswersForAGoneHandlerAreDropped) {
  // Two answers, for a login and a share, are left waiting when the handler is destroyed.
  handler->Login();
  handler->FacebookshareMainThread();
  engine().Destroy(handler->gameObject());
  // The destruction takes effect within a frame, and only then is the static instance expected to
  // be null.
  Frames(1);
  EXPECT_EQ(H::Instance, nullptr);
  fake->Deliver();
  MainThread::Drain();  // the queue's own component went with the handler
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(MainThread::PendingCount(), 0u);
}

// SocialEvent is given this state type and a pointer to its member, so the subscribers live with
// the engine and not in the event object.
struct SocialEventTestEvents : engine::EngineState {
  engine::Event<int> Raised;
};

TEST(SocialEventTest, ASubscriberMayUnsubscribeAnotherWhileItIsRaised) {
  engine::Engine engine;
  SocialEvent<SocialEventTestEvents, int> event{&SocialEventTestEvents::Raised};
  std::vector<std::string> calls;
  // Captured by reference, because the first subscriber needs an id that is known only once the
  // second has subscribed.
  int second = 0;
  event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });
  event.Raise(1);
  event.Raise(2);
  // "second" is removed before its turn in the very first raise, and "third" must still be
  // reached. In the second raise the same id is unsubscribed again, which must do nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1", "first 2", "third 2"}));
}
