/*
 * Runs coroutines on a live engine to check how a WebFetch ends: with a response, with a failure,
 * or cancelled along with its owner. A Fetcher component awaits the fetch and stores the response
 * in got, while the test pumps frames until it is filled. The fixture owns both the engine and the
 * HttpSystem that carries the transfers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Network.h"
#include "engine/platform/WebFetch.h"

namespace {

using engine::WebFetch;

// A temporary fetch cannot be awaited: the named local is what keeps GCC 12's co_await fault away.
template <class T>
concept Awaitable = requires(T&& t) { std::forward<T>(t).operator co_await(); };
static_assert(Awaitable<WebFetch&>);
static_assert(!Awaitable<WebFetch&&>);
static_assert(std::is_trivially_destructible_v<WebFetch::Awaiter>);

// Awaits one fetch of url and keeps what arrived.
class Fetcher : public engine::Component {
 public:
  // The url is taken by value so that it lives in the coroutine's frame; a reference to the
  // caller's temporary string would dangle once the coroutine suspends.
  engine::Co Fetch(std::string url) {
    engine::HttpRequest req;
    req.url = url;
    req.allowFileUrl = true;
    WebFetch fetch(req);
    const engine::HttpResponse& r = co_await fetch;
    got = r;
  }
  std::optional<engine::HttpResponse> got;
};

class WebFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.scenes().Register("Empty", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("Empty");
  }
  // Gives up silently after five seconds of real time, so callers have to check the result
  // themselves. The short sleep leaves the transfer time to progress between frames.
  void RunUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      engine_.Frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  engine::Engine engine_;
  // Declared after engine_, so it is destroyed first; optional, so that a test can take the web
  // system away midway.
  std::optional<engine::HttpSystem> http_{std::in_place};
};

TEST_F(WebFetchTest, ASequenceResumesWithTheResponseInALaterFrame) {
  auto file = std::filesystem::temp_directory_path() / "hauler-webfetch.txt";
  std::ofstream(file) << "payload";
  auto* f = engine_.CreateObject("F")->AddComponent<Fetcher>();
  f->StartCoroutine(f->Fetch("file://" + file.string()));
  EXPECT_FALSE(f->got) << "a response is never delivered in the frame that asked";
  RunUntil([&] { return f->got.has_value(); });
  ASSERT_TRUE(f->got);
  EXPECT_TRUE(f->got->ok) << f->got->error;
  EXPECT_EQ(f->got->body, "payload");
  EXPECT_FALSE(http_->Busy());
  std::filesystem::remove(file);
}

TEST_F(WebFetchTest, FailuresArriveAsResponsesWithTheirReason) {
  engine::Network::Override(false);
  auto* f = engine_.CreateObject("F")->AddComponent<Fetcher>();
  f->StartCoroutine(f->Fetch("http://127.0.0.1:9/x"));
  RunUntil([&] { return f->got.has_value(); });
  ASSERT_TRUE(f->got);
  EXPECT_FALSE(f->got->ok);
  EXPECT_EQ(f->got->error, engine::HttpSystem::kUnreachable);

  // With no HttpSystem the coroutine runs to its end inside StartCoroutine, so got is checked
  // without pumping a frame.
  http_.reset();
  auto* g = engine_.CreateObject("G")->AddComponent<Fetcher>();
  g->StartCoroutine(g->Fetch("http://127.0.0.1:9/x"));
  ASSERT_TRUE(g->got) << "without a web system the fetch fails at once";
  EXPECT_EQ(g->got->error, WebFetch::kNoHttp);
}

TEST_F(WebFetchTest, AFetchDyingWithItsOwnerCancelsTheTransfer) {
  engine::Network::Override(false);
  engine::GameObject* o = engine_.CreateObject("F");
  auto* f = o->AddComponent<Fetcher>();
  f->StartCoroutine(f->Fetch("http://127.0.0.1:9/x"));
  // The transfer counts as in flight before any frame has run, and the count has to be back at 0
  // right after the flush, again without a frame.
  EXPECT_EQ(http_->InFlight(), 1);
  engine_.Destroy(o);
  engine_.FlushDestroys();
  EXPECT_EQ(http_->InFlight(), 0);
  engine_.Frame(1.0f / 60.0f);
  EXPECT_FALSE(http_->Busy());
}

}  // namespace
