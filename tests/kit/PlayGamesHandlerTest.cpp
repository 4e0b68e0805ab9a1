// The Play Games handler over the scripted games service, whose answers come on a thread of
// their own when the test delivers them.
#include "KitTestEnv.h"
#include "kit/core/PluginManager.h"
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
