// The Play Games handler over the scripted games service, whose answers come on a thread of
// their own when the test delivers them.
#include "KitTestEnv.h"
#include "kit/core/PluginManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/PlayGamesHandler_Vantrel.h"
#include "sdk/playgames/FakeGamesService.h"
#include "sdk/playgames/GamesServices.h"

class PlayGamesHandlerTest : public KitTest {
 protected:
  using H = PlayGamesHandler_Vantrel;
  void SetUp() override {
    KitTest::SetUp();
    auto made = std::make_unique<sdk::FakeGamesService>();
    fake = made.get();
    sdk::GamesServices::Install(std::move(made));
    engine::GameObject* kit = engine().CreateObject("PluginManager");
    pm = kit->AddComponent<PluginManager>();
    pm->SetEnabled(false);  // no start-up of its own: only its connectivity flag
    pm->isInternetAvailable = true;
    kit->AddComponent<MainThread>();
    handler = engine().CreateObject("PlayGames")->AddComponent<H>();
    engine::Log::ClearHistory();
  }
  // Starts one request of each kind that answers the handler itself.
  void AskEverything() {
    handler->SignIn(H::SignInType::NONE);
    handler->isSignIn = true;
    handler->ReportScore(handler->leaderboardId, 10);
    handler->OpenSavedGames(H::kCloudSaveName);
  }

  sdk::FakeGamesService* fake = nullptr;
  PluginManager* pm = nullptr;
  H* handler = nullptr;
};

TEST_F(PlayGamesHandlerTest, AnswersReachTheHandlerOnTheMainThread) {
  AskEverything();
  EXPECT_EQ(fake->Deliver(), 3);
  EXPECT_FALSE(engine::Log::Contains("Authentication::::")) << "an answer ran on the service's thread";
  MainThread::Drain();
  EXPECT_TRUE(engine::Log::Contains("Authentication::::True"));
  EXPECT_TRUE(handler->isSignIn);
}

// The handler goes while its requests are out: their answers touch nothing of it, on the
// service's thread or on the main thread.
TEST_F(PlayGamesHandlerTest, AnswersForAGoneHandlerAreDropped) {
  AskEverything();
  engine().Destroy(handler->gameObject());
  Frames(1);
  ASSERT_EQ(H::Instance, nullptr);
  EXPECT_EQ(fake->Deliver(), 3);
  MainThread::Drain();
  EXPECT_FALSE(engine::Log::Contains("Authentication::::"));
  EXPECT_EQ(MainThread::PendingCount(), 0u);
}

// A sign-in that cannot start says why when someone asked for it: the player's button and the
// screens' sign-ins, whether the start-up found no connection or the network is gone now; the
// start-up's own sign-in stays silent.
TEST_F(PlayGamesHandlerTest, ASignInThatCannotStartSaysWhyUnlessItIsTheSilentOne) {
  pm->gameObject()->AddComponent<VantrelLibHandler_Vantrel>();  // toasts go to the native side
  Frames(1);
  struct Case {
    const char* what;
    bool foundOnline, reachable;
    std::function<void()> ask;
    bool toast;
  };
  const Case cases[] = {
      {"the button, offline since start-up", false, true, [this] { handler->SignInByPlayer(); }, true},
      {"the button, network gone since", true, false, [this] { handler->SignInByPlayer(); }, true},
      {"the silent sign-in, offline", false, true, [this] { handler->SignIn(H::SignInType::NONE); }, false},
      {"the leaderboard, offline", false, true, [this] { handler->SignIn(H::SignInType::LEADERBOARD); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pm->isInternetAvailable = c.foundOnline;
    engine::Network::Override(c.reachable);
    const size_t before = native->CallsOf("showMessage").size();
    c.ask();
    const auto toasts = native->CallsOf("showMessage");
    ASSERT_EQ(toasts.size() - before, c.toast ? 1u : 0u);
    if (c.toast) {
      EXPECT_EQ(std::get<std::string>(toasts.back().args[0]), "Internet Not Available");
    }
    EXPECT_EQ(fake->Deliver(), 0) << "a sign-in started offline";
  }
  // Online the button signs in, with nothing to say.
  pm->isInternetAvailable = true;
  engine::Network::Override(true);
  const size_t before = native->CallsOf("showMessage").size();
  handler->SignInByPlayer();
  EXPECT_EQ(fake->Deliver(), 1);
  MainThread::Drain();
  EXPECT_TRUE(handler->isSignIn);
  EXPECT_EQ(native->CallsOf("showMessage").size(), before);
}
