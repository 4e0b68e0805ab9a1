// The page fan-out to the three services, and the messaging set-up's answer to a failed check.
#include "KitTestEnv.h"
#include "kit/analytics/AnalyticsHandler_Vantrel.h"
#include "kit/analytics/AppsFlyerHandler.h"
#include "kit/analytics/FirebaseAnalyticsHandler_Vantrel.h"
#include "kit/analytics/GameAnalytics_Handler_Vantrel.h"
#include "kit/core/PluginManager.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "sdk/analytics/AnalyticsPipeline.h"

using Page = AnalyticsHandler_Vantrel::Page;
using nlohmann::json;

// Puts the page handler and the service components on one object, then reads what each service
// took from the pipeline's per-service stats. The services are told apart by the keys "social",
// "design" and "inapp".
class AnalyticsHandlerTest : public KitTest {
 protected:
  void MakeServices(bool withSocial = true) {
    engine::GameObject* o = engine().CreateObject("Analytics");
    o->AddComponent<MainThread>();
    handler = o->AddComponent<AnalyticsHandler_Vantrel>();
    if (withSocial) {
      o->AddComponent<FacebookHandler_Vantrel>()->Initialize();
    }
    o->AddComponent<GameAnalytics_Handler_Vantrel>();
    o->AddComponent<AppsFlyerHandler>();
    // The social SDK becomes ready some frames after Initialize(), and an event reported before
    // that would be lost. A failed ASSERT here leaves only this helper, not the test that called
    // it.
    if (withSocial) {
      ASSERT_TRUE(RunUntil([] { return FacebookHandler_Vantrel::Instance->isInitialized; }));
    }
  }
  json Last(const std::string& service) { return sdk::AnalyticsPipeline::Get().stats(service).last; }
  int Count(const std::string& service) { return sdk::AnalyticsPipeline::Get().stats(service).count; }
  AnalyticsHandler_Vantrel* handler = nullptr;
};

TEST_F(AnalyticsHandlerTest, EachFormReachesTheThreeServicesInTheirShapes) {
  MakeServices();
  struct Case {
    std::function<void()> report;
    const char *social, *design, *inapp;  // {"name", "params"} as each service took it
  };
  // The rows cross a Page value or a free string with a number or none. The number 7 reaches
  // social as 7 under the page's name, design as 7.0 under "value", and inapp as the string "7";
  // without a number inapp gets "Vantrel" instead.
  const std::vector<Case> cases = {
      {[&] { handler->SetReachedPage(Page::LC_page); },
       R"({"name":"LC_page","params":{"valueToSum":1.0,"parameters":{}}})",
       R"({"name":"LC_page","params":{}})",
       R"({"name":"LC_page","params":{"LC_page":"Vantrel"}})"},
      {[&] { handler->SetReachedPage("Level Clear Video Success", 7); },
       R"({"name":"Level Clear Video Success","params":{"valueToSum":1.0,"parameters":{"Level Clear Video Success":7}}})",
       R"({"name":"Level Clear Video Success","params":{"value":7.0}})",
       R"({"name":"Level Clear Video Success","params":{"Level Clear Video Success":"7"}})"},
      {[&] { handler->SetReachedPage(Page::Level_Failed, 3); },
       R"({"name":"Level_Failed","params":{"valueToSum":1.0,"parameters":{"Level_Failed":3}}})",
       R"({"name":"Level_Failed","params":{"value":3.0}})",
       R"({"name":"Level_Failed","params":{"Level_Failed":"3"}})"},
      {[&] { handler->SetReachedPage("New_RatePop_later_Button_Clicked"); },
       R"({"name":"New_RatePop_later_Button_Clicked","params":{"valueToSum":1.0,"parameters":{}}})",
       R"({"name":"New_RatePop_later_Button_Clicked","params":{}})",
       R"({"name":"New_RatePop_later_Button_Clicked","params":{"New_RatePop_later_Button_Clicked":"Vantrel"}})"},
  };
  for (const auto& c : cases) {
    c.report();
    // Both sides are compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(Last("social"), json::parse(c.social));
    EXPECT_EQ(Last("design"), json::parse(c.design));
    EXPECT_EQ(Last("inapp"), json::parse(c.inapp));
  }
  // Four reports to three services make 12 events, all still waiting in the queue.
  EXPECT_EQ(sdk::AnalyticsPipeline::Get().queued(), 12);
  // Queue order is the fan-out order.
  auto recent = sdk::AnalyticsPipeline::Get().recent();
  // The list has the newest event first, so index 2 is the earliest of the last report's three
  // events.
  EXPECT_EQ(recent[2].event.service, "social");
  EXPECT_EQ(recent[1].event.service, "design");
  EXPECT_EQ(recent[0].event.service, "inapp");
}

TEST_F(AnalyticsHandlerTest, PageNamesAreTheMembersNames) {
  EXPECT_STREQ(AnalyticsHandler_Vantrel::ToString(Page::Menu_Page), "Menu_Page");
  EXPECT_STREQ(AnalyticsHandler_Vantrel::ToString(Page::Pause_To_Home), "Pause_To_Home");
  EXPECT_STREQ(AnalyticsHandler_Vantrel::ToString(Page::VantrelAd_Clicked), "VantrelAd_Clicked");
  EXPECT_STREQ(AnalyticsHandler_Vantrel::ToString(Page::None), "None");
  EXPECT_STREQ(AnalyticsHandler_Vantrel::ToString(static_cast<Page>(42)), "None");
}

// A missing service is skipped; an uninitialised social SDK drops its event silently.
TEST_F(AnalyticsHandlerTest, MissingOrUninitialisedServicesAreSkipped) {
  MakeServices(false);
  handler->SetReachedPage(Page::Menu_Page);
  // Added without Initialize(), so the second report finds the component but not a ready SDK; the
  // first report found no component at all.
  engine().CreateObject("Social")->AddComponent<FacebookHandler_Vantrel>();
  handler->SetReachedPage(Page::Game_Page);
  // Neither report may count for social, while the other two services take both: one service's
  // absence does not stop the fan-out.
  EXPECT_EQ(Count("social"), 0);
  EXPECT_EQ(Count("design"), 2);
  EXPECT_EQ(Count("inapp"), 2);
}

// Builds a kit in which the messaging set-up runs by itself. The tests choose its outcome through
// Settings or the network override, which they set before MakeKit() so that the check already sees
// them.
class FirebaseSetupTest : public KitTest {
 protected:
  PluginManager* MakeKit() {
    engine::GameObject* o = engine().CreateObject("PluginManager");
    o->AddComponent<MainThread>();
    auto* pm = o->AddComponent<PluginManager>();
    pm->SetEnabled(false);  // no start-up sequence: only the messaging set-up moves the scene
    o->AddComponent<FirebaseAnalyticsHandler_Vantrel>();
    return pm;
  }
};

TEST_F(FirebaseSetupTest, AFailedCheckLeavesTheFirstSceneOnceAndOnlyFromIt) {
  engine::Settings::Set("Firebase.dependencyStatus", "UnavailableMissing");
  engine::Settings::Set("Firebase.checkLatency", 0.05);
  struct Case {
    const char* what;
    bool leaveFirst;  // the first scene was left before the check answered
    int loads;
  };
  // Both rows expect one load, for different reasons. In the first the failed check itself moves
  // to the menu; in the second the test has already moved there, and the failed check must not add
  // a second load.
  for (Case c : {Case{"still in the first scene", false, 1}, Case{"the menu reached already", true, 1}}) {
    SCOPED_TRACE(c.what);
    engine().scenes().LoadSceneNow("BaseScene");
    PluginManager* pm = MakeKit();
    if (c.leaveFirst) {
      pm->LoadNextScene();
      Frames(1);
    }
    // The failure is logged in both rows, so it marks the moment the check has answered, even
    // where no scene change follows.
    ASSERT_TRUE(RunUntil([] { return engine::Log::Contains("Could not resolve all Firebase dependencies: UnavailableMissing"); }));
    // Gives a scene change asked for by the failed check time to happen, and an unwanted second
    // one time to show up in the counter.
    Frames(2);
    EXPECT_EQ(pm->nextSceneLoads(), c.loads);
    EXPECT_EQ(engine().scenes().activeSceneName(), "MenuScene");
    // The way out of the first scene is used up in both rows, whether the failed check or
    // LoadNextScene() took it.
    EXPECT_FALSE(pm->LeaveFirstSceneOnce());
    // The history outlives the row. Without this the second row's wait would find the first row's
    // message and end before its own check had answered.
    engine::Log::ClearHistory();
  }
}

TEST_F(FirebaseSetupTest, AvailableSubscribesAndNeverLogsTheToken) {
  engine::Settings::Set("Firebase.checkLatency", 0.05);
  PluginManager* pm = MakeKit();
  // The availability lines checked next must be in the log by the time the token line appears.
  ASSERT_TRUE(RunUntil([] { return engine::Log::Contains("Received Registration Token: "); }));
  EXPECT_TRUE(engine::Log::Contains("Firebase Avaialble"));
  EXPECT_TRUE(engine::Log::Contains("Firebase Not Avaialble_1:ReachableViaLocalAreaNetwork"));
  // A successful check leaves the scene alone.
  EXPECT_EQ(pm->nextSceneLoads(), 0);
  // A line that mentions the token must end right after the label, so a token value behind it
  // fails the test. Only the end is compared because history lines start with their level, such as
  // "[error] ".
  for (const auto& line : engine::Log::History()) {
    if (line.find("Registration Token") != std::string::npos) EXPECT_TRUE(line.ends_with("Received Registration Token: ")) << line;
    // The start's progress lines carry the failure's words; an error-level one would read as one.
    if (line.starts_with("[error] ")) EXPECT_EQ(line.find("Firebase Not Avaialble"), std::string::npos) << line;
  }
  // Plays an incoming message through the SDK object; the log line with its sender shows that the
  // handler is subscribed.
  FirebaseAnalyticsHandler_Vantrel::Instance->sdk().DeliverMessage("news@vantrel");
  EXPECT_TRUE(RunUntil([] { return engine::Log::Contains("Received a new message from: news@vantrel"); }));
}

TEST_F(FirebaseSetupTest, NoNetworkSetsNothingUp) {
  engine::Network::Override(false);
  MakeKit();
  // A fixed number of frames, since there is no event to wait for when nothing should happen.
  Frames(120);
  EXPECT_TRUE(engine::Log::Contains("Firebase Not Avaialble:NotReachable"));
  // The "_1:" line belongs to the run that has a network, where it carries the connection kind;
  // here the set-up must stop before it.
  EXPECT_FALSE(engine::Log::Contains("Firebase Not Avaialble_1:"));
}
