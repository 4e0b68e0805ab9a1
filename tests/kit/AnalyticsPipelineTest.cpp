// The durable analytics queue and its sender against the kit server's collector.
#include <sqlite3.h>

#include <fstream>

#include "KitServer.h"
#include "KitTestEnv.h"
#include "sdk/analytics/AnalyticsPipeline.h"
#include "sdk/analytics/EventQueue.h"

namespace {

// Only id and name differ between events, so a test can follow them through the queue by name.
sdk::AnalyticsEvent Event(const std::string& id, const std::string& name) {
  sdk::AnalyticsEvent e;
  e.id = id;
  e.service = "design";
  e.name = name;
  e.params = {{"value", 7.0}};
  e.session = "s1";
  return e;
}

std::vector<std::string> Names(const std::vector<sdk::AnalyticsEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.name);
  return out;
}

std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e["name"]);
  return out;
}

}  // namespace

class EventQueueTest : public KitTest {};

TEST_F(EventQueueTest, KeepsEventsAcrossReopenAndDropsTheOldestBeyondTheCap) {
  const auto file = data_ / "q.db";
  {
    sdk::EventQueue q;
    ASSERT_TRUE(q.Open(file));
    for (int i = 0; i < 5; ++i) {
      auto e = Event("id" + std::to_string(i), "e" + std::to_string(i));
      // Append returns how many old events it dropped to stay within the cap. With a cap of 3, e0
      // to e2 fit and return 0; e3 pushes out e0 and e4 pushes out e1, each returning 1.
      EXPECT_EQ(q.Append(e, 3), i < 3 ? 0 : 1);
    }
    EXPECT_EQ(q.Count(), 3);
  }
  // The first queue object is gone by now, so whatever this one returns was read back from the
  // file.
  sdk::EventQueue q;
  ASSERT_TRUE(q.Open(file));
  // Asking for more than the queue holds just returns what is there, oldest first.
  auto oldest = q.Oldest(10);
  EXPECT_EQ(Names(oldest), (std::vector<std::string>{"e2", "e3", "e4"}));
  EXPECT_EQ(oldest[0].params, (nlohmann::json{{"value", 7.0}}));
  // Events are removed by seq, the number the queue gave them, not by their id.
  q.Remove({oldest[0].seq, oldest[1].seq});
  EXPECT_EQ(Names(q.Oldest(10)), (std::vector<std::string>{"e4"}));
  EXPECT_EQ(q.Count(), 1);
}

TEST_F(EventQueueTest, DamagedFileIsMovedAsideWithOneErrorAndANewQueueStarts) {
  const auto file = data_ / "q.db";
  std::ofstream(file) << std::string(4096, 'x');
  sdk::EventQueue q;
  // Open still succeeds: the damage is dealt with inside it, and the caller gets a usable empty
  // queue.
  EXPECT_TRUE(q.Open(file));
  int errors = 0;
  for (const auto& line : engine::Log::History()) errors += line.find("event queue") != std::string::npos;
  EXPECT_EQ(errors, 1);
  auto e = Event("a", "after");
  q.Append(e, 10);
  EXPECT_EQ(q.Count(), 1);
  int aside = 0;
  // rfind with position 0 tests for a prefix; the rest of the moved file's name is left open.
  for (const auto& entry : std::filesystem::directory_iterator(data_))
    aside += entry.path().filename().string().rfind("q.db.corrupt-", 0) == 0;
  EXPECT_EQ(aside, 1);
}

// Runs the pipeline against a real collector in the same process. Port 0 lets the system choose a
// free port, so the collector's address can be set only after Start().
class AnalyticsPipelineTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    KitServerOptions options;
    options.port = 0;
    options.quiet = true;
    server_ = std::make_unique<KitServer>(options);
    ASSERT_TRUE(server_->Start());
    engine::Settings::Set("Analytics.collectorURL", server_->BaseUrl() + "/analytics");
    // Small batches and a short interval make several posts happen within a test's waiting time.
    engine::Settings::Set("Analytics.batchSize", 2);
    engine::Settings::Set("Analytics.flushInterval", 1.0);
  }
  void TearDown() override {
    server_->Stop();
    KitTest::TearDown();
  }
  sdk::AnalyticsPipeline& pipeline() { return sdk::AnalyticsPipeline::Get(); }
  // next_ runs on across calls, so page names stay unique within a test and show the order of
  // arrival.
  void Record(int n) {
    for (int i = 0; i < n; ++i) pipeline().Record("inapp", "page" + std::to_string(next_++), {{"k", "v"}});
  }
  std::unique_ptr<KitServer> server_;
  int next_ = 0;
};

TEST_F(AnalyticsPipelineTest, SendsInBatchesInOrderAndForgetsWhatTheCollectorTook) {
  Record(5);
  EXPECT_EQ(pipeline().queued(), 5);
  ASSERT_TRUE(RunUntil([&] { return pipeline().queued() == 0; }));
  EXPECT_EQ(pipeline().sent(), 5);
  auto got = server_->AnalyticsEvents();
  EXPECT_EQ(Names(got), (std::vector<std::string>{"page0", "page1", "page2", "page3", "page4"}));
  EXPECT_EQ(got[0]["service"], "inapp");
  EXPECT_EQ(got[0]["params"], (nlohmann::json{{"k", "v"}}));
  EXPECT_EQ(got[0]["session"], pipeline().session());
  // Batches of at most two: three posts.
  EXPECT_EQ(server_->RequestCount("/analytics"), 3);
}

// Each collector fault keeps the events and retries; every event arrives exactly once.
TEST_F(AnalyticsPipelineTest, CollectorFaultsKeepTheEventsUntilTheyArriveOnce) {
  struct Case {
    const char* what;
    RouteFault fault;
  };
  std::vector<Case> cases = {{"500", {.status = 500}},
                             {"closes mid-body", {.truncateAt = 5}},
                             {"slow beyond the time-out", {.delaySeconds = 12}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_->SetFault("/analytics", c.fault);
    const int before = static_cast<int>(server_->AnalyticsEvents().size());
    const int posts = server_->RequestCount("/analytics");
    Record(2);
    // A new request alone is not enough, as the post may still be under way. Waiting until no
    // system is busy lets the attempt fail first; the 15 leaves room for the 12 second delay.
    ASSERT_TRUE(RunUntil([&] { return server_->RequestCount("/analytics") > posts && !engine().AnySystemBusy(); }, 15));
    EXPECT_EQ(pipeline().queued(), 2);
    server_->SetFault("/analytics", {});
    // The longer limit leaves time for the sender's wait before it tries again.
    ASSERT_TRUE(RunUntil([&] { return pipeline().queued() == 0; }, 90));
    // The exact count catches a lost event as well as one stored twice by the retry.
    EXPECT_EQ(static_cast<int>(server_->AnalyticsEvents().size()), before + 2);
  }
}

TEST_F(AnalyticsPipelineTest, OfflineKeepsEventsAndTheyGoOutOnceWhenTheNetworkReturns) {
  engine::Network::Override(false);
  Record(3);
  Frames(600);
  EXPECT_EQ(pipeline().queued(), 3);
  // No request at all may go out while offline, not even one that fails.
  EXPECT_EQ(server_->RequestCount("/analytics"), 0);
  engine::Network::Override(true);
  ASSERT_TRUE(RunUntil([&] { return pipeline().queued() == 0; }));
  EXPECT_EQ(server_->AnalyticsEvents().size(), 3u);
  EXPECT_EQ(server_->AnalyticsDuplicates(), 0);
}

TEST_F(AnalyticsPipelineTest, SharingOffQueuesAndSendsNothing) {
  Record(1);
  sdk::AnalyticsPipeline::SetShareUsageData(false);
  Record(2);
  // Only the event from before the switch is queued, yet the stats count all three: switching off
  // sharing stops the queue, not the per-service record.
  EXPECT_EQ(pipeline().queued(), 1);
  EXPECT_EQ(pipeline().stats("inapp").count, 3);
  // The event queued earlier must stay unsent too while sharing is off.
  Frames(300);
  EXPECT_EQ(server_->RequestCount("/analytics"), 0);
  sdk::AnalyticsPipeline::SetShareUsageData(true);
  ASSERT_TRUE(RunUntil([&] { return pipeline().queued() == 0; }));
  // The two events recorded while sharing was off are gone for good; switching it on again does
  // not bring them back.
  EXPECT_EQ(server_->AnalyticsEvents().size(), 1u);
}

TEST_F(AnalyticsPipelineTest, CollectorRefusesMalformedBatchesWhole) {
  // The bodies get closer to valid one by one: no JSON, no event list, an event with fields
  // missing, and one with its fields present but an empty id.
  for (const char* body : {"not json", "{}", R"({"events":[{"id":"a"}]})",
                           R"({"events":[{"id":"","service":"x","name":"n","params":{},"time":1,"session":"s"}]})"}) {
    SCOPED_TRACE(body);
    engine::HttpRequest req;
    req.url = server_->BaseUrl() + "/analytics";
    req.post = true;
    req.postBody = body;
    std::optional<engine::HttpResponse> answer;
    engine::HttpSystem::Instance()->Get(req, [&](const engine::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->status, 400);
  }
  EXPECT_TRUE(server_->AnalyticsEvents().empty());
}
