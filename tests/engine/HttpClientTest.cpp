/*
 * Runs HttpClient against a live local server and checks what reaches the callbacks and the disk.
 * Each test starts a request with Get or Download, then calls Poll until the answer is delivered,
 * because callbacks run only inside Poll. Tests that sleep without polling do so to let transfers
 * finish while their answers wait. The fixture gives each test its own folder and server, and its
 * shutdown flag wakes the slow routes so that the server thread can be joined.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kFileBody = "downloaded payload, second edition";

// A file that cannot be opened reads as empty text, so comparing with a non-empty text also
// catches a file that is gone.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// caller goes on. Existing contents are replaced.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A real HTTP server on 127.0.0.1 with routes for each kind of answer the client must handle.
// Slow routes wait on a flag that TearDown raises, so the server always stops promptly.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes that run side by side out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("hauler-http-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    AddRoutes();
    // Each slow route holds a pool thread while it naps, so the pool must be larger than the
    // number of slow requests a test has open: 25 in the concurrency test.
    server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // One request per connection: a kept-alive connection would hold its pool thread while idle.
    server_.set_keep_alive_max_count(1);
    // Setting this hook replaces the library's default options, so they are applied by hand before
    // the socket is kept for the second listen call.
    server_.set_socket_options([this](socket_t sock) {
      httplib::default_socket_options(sock);
      listenSocket_ = sock;
    });
    // Binding before the thread starts means the port is known, and a failed bind is noticed,
    // before any URL is built from it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // httplib listens with a backlog of 5; a burst of connections beyond it has its SYNs dropped
    // and retried after 1, 3, 7 ... seconds. Listening again on Linux just enlarges the queue.
    ASSERT_EQ(::listen(listenSocket_, 256), 0);
    serverThread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void TearDown() override {
    {
      // Raised under the mutex so that a Nap between testing the flag and falling asleep cannot
      // miss the wake-up.
      std::lock_guard lock(stopMutex_);
      stopping_ = true;
    }
    stopCv_.notify_all();
    server_.stop();
    // The join must come after stop, which ends the listening loop, and after the flag, which
    // frees handlers still napping. The folder goes last because handlers may use the fixture
    // until then.
    serverThread_.join();
    fs::remove_all(dir_);
  }

  // Sleeps up to ms, returning early when the fixture shuts down.
  void Nap(int ms) {
    // The flag is tested before the first wait, so a nap begun during shutdown returns at once.
    std::unique_lock lock(stopMutex_);
    stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  }

  void AddRoutes() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The first capture group holds the digits of the path, so /status/404 answers with status
      // 404 and a page that says so.
      res.status = std::stoi(req.matches[1]);
      res.set_content("<html><body>status " + std::string(req.matches[1]) + "</body></html>",
                      "text/html");
    });
    server_.Get(R"(/delay/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      // Counts the handlers inside this route and keeps the highest count seen, which later shows
      // that requests overlapped. A failed exchange reloads seen, so a higher value from another
      // thread is never overwritten by a lower one.
      const int now = ++activeDelays_;
      int seen = maxActiveDelays_.load();
      while (now > seen && !maxActiveDelays_.compare_exchange_weak(seen, now)) {
      }
      Nap(std::stoi(req.matches[1]));
      --activeDelays_;
      res.set_content("late", "text/plain");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 // The first call, at offset 0, sends 100 of the 1000 announced
                                 // bytes. The second sends nothing for up to ten seconds and then
                                 // gives up, so the client sees a body that stops midway.
                                 if (offset > 0) {
                                   Nap(10000);
                                   return false;
                                 }
                                 const std::string part(100, 'x');
                                 sink.write(part.data(), part.size());
                                 return true;
                               });
    });
    server_.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
      // Announces 1000 bytes, sends 100, then drops the connection.
      res.set_content_provider(1000, "application/octet-stream",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;
                                 const std::string part(100, 't');
                                 sink.write(part.data(), part.size());
                                 return true;
                               });
    });
    server_.Get(R"(/large/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'L'), "application/octet-stream");
    });
    server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider(
          "application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
            // Chunks carry at most 16384 bytes. For a total of 200000 that makes twelve full ones
            // (196608 bytes) and a last one of 3392; the next call finds the offset at the total
            // and ends the body. No length is announced beforehand.
            if (offset >= total) {
              sink.done();
              return true;
            }
            const std::string chunk(std::min<size_t>(16384, total - offset), 'C');
            return sink.write(chunk.data(), chunk.size());
          });
    });
    server_.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kFileBody, "application/octet-stream");
    });
    server_.Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("echo " + std::string(req.matches[1]), "text/plain");
    });
    server_.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Hauler-Test"), "text/plain");
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello");
    });
    server_.Get("/redirect-file", [this](const httplib::Request&, httplib::Response& res) {
      // Points an http answer at a file that does exist when the test has written it, so a client
      // that followed the redirect would have something to return.
      res.set_redirect("file://" + (dir_ / "secret.txt").string());
    });
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  HttpRequest Req(const std::string& path) const {
    HttpRequest req;
    req.url = Url(path);
    return req;
  }

  // Polls the client until the predicate holds or the time is up.
  template <typename Pred>
  static bool PollUntil(HttpClient& client, Pred pred, double seconds = 10.0) {
    const auto start = Clock::now();
    // The condition is tested before each Poll, so one that already holds delivers nothing more.
    // False means that the time ran out first.
    while (!pred()) {
      if (SecondsSince(start) > seconds) return false;
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Issues one Get and polls until its single response arrives.
  HttpResponse Fetch(HttpClient& client, HttpRequest req) {
    std::vector<HttpResponse> got;
    client.Get(std::move(req), [&](const HttpResponse& r) { got.push_back(r); });
    EXPECT_TRUE(PollUntil(client, [&] { return !got.empty(); }, 30.0));
    // After a timeout the caller gets a default response, so its own checks fail instead of
    // reading from an empty list.
    return got.empty() ? HttpResponse{} : got.front();
  }

  // The counterpart of Fetch for downloads: the response tells how the transfer ended, while the
  // bytes go to dest.
  HttpResponse Save(HttpClient& client, HttpRequest req, const fs::path& dest) {
    std::vector<HttpResponse> got;
    client.Download(std::move(req), dest, [&](const HttpResponse& r) { got.push_back(r); });
    EXPECT_TRUE(PollUntil(client, [&] { return !got.empty(); }, 30.0));
    return got.empty() ? HttpResponse{} : got.front();
  }

  // The suffix is added to the whole name, so asset.bin is written as asset.bin.part until the
  // download is complete.
  static fs::path Part(const fs::path& dest) { return fs::path(dest.string() + ".part"); }

  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  socket_t listenSocket_ = -1;
  fs::path dir_;
  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;
  // Atomic because the handlers that change these run on several pool threads at once.
  std::atomic<int> activeDelays_{0};
  std::atomic<int> maxActiveDelays_{0};
};

TEST_F(HttpClientTest, StatusAndTransportDecideOk) {
  struct Case {
    std::string url;
    bool ok;
    long status;
    std::string error;
    std::string bodyPart;
  };
  // An error of "*" stands for any non-empty text, used where the wording comes from the
  // transport. The truncated answer keeps status 200, since its headers arrived before the
  // connection dropped, yet it is not ok.
  const std::vector<Case> cases = {
      {Url("/hello"), true, 200, "", "hello world"},
      {Url("/status/204"), true, 204, "", ""},
      {Url("/status/404"), false, 404, "HTTP 404", "status 404"},
      {Url("/status/500"), false, 500, "HTTP 500", "<html>"},
      {Url("/redirect"), true, 200, "", "hello world"},
      {Url("/truncated"), false, 200, "*", ""},
      {"http://127.0.0.1:1/closed", false, 0, "*", ""},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpRequest req;
    req.url = c.url;
    const HttpResponse r = Fetch(client, req);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.status, c.status);
    if (c.error == "*") {
      EXPECT_FALSE(r.error.empty());
    } else {
      EXPECT_EQ(r.error, c.error);
    }
    // An empty bodyPart is found at position 0 of any body, so those rows leave the body
    // unchecked.
    EXPECT_NE(r.body.find(c.bodyPart), std::string::npos) << r.body;
  }
}

TEST_F(HttpClientTest, SendsRequestHeaders) {
  HttpClient client;
  HttpRequest req = Req("/header");
  req.headers = {{"X-Hauler-Test", "truck 7"}};
  const HttpResponse r = Fetch(client, req);
  // The route answers with the header's value, so the body shows what the server received, space
  // included.
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "truck 7");
}

TEST_F(HttpClientTest, TimeoutsEndSilentAndStalledServers) {
  struct Case {
    std::string path;
    double timeout;
    long lowSpeedTime;
    double limit;  // the request must end by then
  };
  // Each row sets the other limit far away, so only the one under test can fire: ten seconds of
  // low speed against a 0.5 second total, and a 20 second total against one second of low speed.
  const std::vector<Case> cases = {
      {"/delay/8000", 0.5, 10, 0.5},  // no answer at all: the total timeout
      {"/stall", 20.0, 1, 1.0},       // body stops midway: the low-speed limit
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequest req = Req(c.path);
    req.timeoutSeconds = c.timeout;
    req.lowSpeedTime = c.lowSpeedTime;
    // curl averages speed over the last ~5 s, so a limit above the early burst's average
    // makes the stall count from its start.
    req.lowSpeedLimit = 1000;
    const auto start = Clock::now();
    const HttpResponse r = Fetch(client, req);
    const double wall = SecondsSince(start);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "timeout");
    // The margins allow for timer slack and a busy machine. For the 0.5 second row, elapsed time
    // must lie from 0.45 to below 3.0 seconds, and the wall time seen here must stay below 3.5.
    EXPECT_GE(r.elapsedSeconds, c.limit * 0.9);
    EXPECT_LT(r.elapsedSeconds, c.limit + 2.5);
    EXPECT_LT(wall, c.limit + 3.0);
  }
}

TEST_F(HttpClientTest, SizeLimitAbortsWithAndWithoutContentLength) {
  struct Case {
    std::string path;
    std::int64_t maxBytes;
    bool ok;
  };
  // The /large route announces its length, while /chunked does not, so there the limit can only be
  // noticed as bytes arrive. Both routes are tried above the limit and exactly at it.
  const std::vector<Case> cases = {
      {"/large/200000", 100000, false},
      {"/chunked/200000", 100000, false},
      {"/large/100000", 100000, true},  // exactly at the limit is fine
      {"/chunked/100000", 100000, true},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequest req = Req(c.path);
    req.maxBytes = c.maxBytes;
    const HttpResponse r = Fetch(client, req);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.ok) {
      EXPECT_EQ(r.body.size(), static_cast<size_t>(c.maxBytes));
    } else {
      EXPECT_EQ(r.error, "size limit exceeded");
    }
  }
}

TEST_F(HttpClientTest, DownloadRenamesPartOverOldFile) {
  HttpClient client;
  const fs::path dest = dir_ / "asset.bin";
  WriteFile(dest, "old contents");
  const HttpResponse r = Save(client, Req("/file"), dest);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  // A download's bytes go to the file, so the response carries no body even on success.
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(ReadFile(dest), kFileBody);
  EXPECT_FALSE(fs::exists(Part(dest)));

  // The same must work when there is no old file to replace.
  const fs::path fresh = dir_ / "fresh.bin";
  EXPECT_TRUE(Save(client, Req("/file"), fresh).ok);
  EXPECT_EQ(ReadFile(fresh), kFileBody);
}

TEST_F(HttpClientTest, FailedDownloadKeepsOldFileAndLeavesNoPart) {
  struct Case {
    std::string path;
    bool hadOld;
  };
  const std::vector<Case> cases = {
      {"/status/404", true}, {"/status/500", true}, {"/stall", true},
      {"/chunked/200000", true}, {"/truncated", true}, {"/status/404", false},
      {"/stall", false},
  };
  HttpClient client;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.hadOld ? " over old file" : " into nothing"));
    // A new name for each case, so no file left by an earlier one can affect the result.
    const fs::path dest = dir_ / ("keep" + std::to_string(n++) + ".bin");
    if (c.hadOld) WriteFile(dest, "previous good copy");
    HttpRequest req = Req(c.path);
    req.lowSpeedLimit = 1000;
    req.lowSpeedTime = 1;
    // The limit equals what /stall and /truncated announce, so those two fail in their own way and
    // not for their size, while /chunked/200000 goes over it.
    req.maxBytes = 1000;
    const HttpResponse r = Save(client, req, dest);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(fs::exists(Part(dest)));
    if (c.hadOld) {
      EXPECT_EQ(ReadFile(dest), "previous good copy");
    } else {
      EXPECT_FALSE(fs::exists(dest));
    }
  }
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  HttpClient client;
  int calls = 0;
  // One callback serves all three requests, so a single count shows whether any of them was
  // called.
  auto count = [&](const HttpResponse&) { ++calls; };

  // Cancelled while the server is still thinking.
  client.Cancel(client.Get(Req("/delay/300"), count));
  // Cancelled after it finished, before Poll delivered it.
  const std::uint64_t done = client.Get(Req("/hello"), count);
  // No Poll runs during this sleep, so the finished answer stays undelivered until it is
  // cancelled.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  client.Cancel(done);
  // A download cancelled mid-body: its .part goes and the old file stays.
  const fs::path dest = dir_ / "cancelled.bin";
  WriteFile(dest, "keep me");
  const std::uint64_t download = client.Download(Req("/stall"), dest, count);
  // The .part file shows that the download has begun, so the cancel really lands in the middle of
  // the body.
  ASSERT_TRUE(PollUntil(client, [&] { return fs::exists(Part(dest)); }));
  client.Cancel(download);

  // Cancelled requests leave the count at once, although removing the .part file may take a little
  // longer, which is why that is polled for below.
  EXPECT_EQ(client.InFlight(), 0);
  // False is the wanted result. The wait of 0.8 seconds outlasts the 300 ms route, so a late
  // answer would have shown up.
  EXPECT_FALSE(PollUntil(client, [&] { return calls > 0; }, 0.8));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(PollUntil(client, [&] { return !fs::exists(Part(dest)); }, 2.0));
  EXPECT_EQ(ReadFile(dest), "keep me");
  client.Cancel(download);  // a second cancel, or an unknown id, is harmless
  client.Cancel(987654321);
}

TEST_F(HttpClientTest, CallbackMayCancelAnotherCompletedRequest) {
  HttpClient client;
  int calls = 0;
  // Captured by reference because b is not known when the first callback is made; both ids are set
  // before any Poll runs.
  std::uint64_t a = 0, b = 0;
  a = client.Get(Req("/hello"), [&](const HttpResponse&) { ++calls; client.Cancel(b); });
  b = client.Get(Req("/hello"), [&](const HttpResponse&) { ++calls; client.Cancel(a); });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // both finish before Poll
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
  client.Poll();
  // Whichever callback runs first cancels the other, whose answer is already waiting, so exactly
  // one of the two is called.
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ManyConcurrentRequestsEachDeliveredOnce) {
  constexpr int kCount = 50;
  HttpClient client;
  std::set<std::uint64_t> ids;
  std::map<int, std::vector<std::string>> bodies;
  for (int i = 0; i < kCount; ++i) {
    // Odd numbers get a quick echo of their own number and even ones a slow answer, 25 of each, so
    // a response handed to the wrong callback would show in the text.
    const std::string path = i % 2 ? "/echo/" + std::to_string(i) : "/delay/200";
    ids.insert(client.Get(Req(path), [&bodies, i](const HttpResponse& r) {
      bodies[i].push_back(r.ok ? r.body : "error " + r.error);
    }));
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(kCount));  // ids are distinct
  // Nothing has been polled yet, so even requests that have already finished still count as in
  // flight.
  EXPECT_EQ(client.InFlight(), kCount);
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }, 30.0));
  // One more Poll gives a duplicate delivery the chance to appear before the counts are checked.
  client.Poll();
  ASSERT_EQ(bodies.size(), static_cast<size_t>(kCount));
  for (const auto& [i, got] : bodies) {
    ASSERT_EQ(got.size(), 1u) << "request " << i;
    EXPECT_EQ(got[0], i % 2 ? "echo " + std::to_string(i) : "late");
  }
  EXPECT_GT(maxActiveDelays_.load(), 1);  // the slow ones overlapped instead of queueing
}

TEST_F(HttpClientTest, ReadsFileUrls) {
  const fs::path path = dir_ / "local.txt";
  WriteFile(path, "from disk");
  HttpClient client;
  HttpRequest req;
  req.url = "file://" + path.string();
  // File URLs are read only when the request opts in; the refusal test below leaves this at its
  // default.
  req.allowFileUrl = true;
  const HttpResponse r = Fetch(client, req);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "from disk");

  req.url = "file://" + (dir_ / "missing.txt").string();
  const HttpResponse missing = Fetch(client, req);
  EXPECT_FALSE(missing.ok);
  // A local file has no HTTP status of its own: a successful read reports 200 and a failed one 0.
  EXPECT_EQ(missing.status, 0);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(HttpClientTest, RefusesOtherSchemesWithoutATransfer) {
  const std::string hostPort = "127.0.0.1:" + std::to_string(port_);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ftp://" + hostPort + "/file", "unsupported URL scheme: ftp"},
      {"FTP://" + hostPort + "/file", "unsupported URL scheme: ftp"},
      {"gopher://" + hostPort + "/", "unsupported URL scheme: gopher"},
      {"dict://" + hostPort + "/d:word", "unsupported URL scheme: dict"},
      {"telnet://" + hostPort, "unsupported URL scheme: telnet"},
      {"smb://" + hostPort + "/share", "unsupported URL scheme: smb"},
      {"file://" + (dir_ / "file").string(), "file:// is only read for packaged content"},
      {"FILE:///etc/hostname", "file:// is only read for packaged content"},
      {"javascript:alert(1)", "malformed URL"},
      {"not a url", "malformed URL"},
      {"", "malformed URL"},
  };
  HttpClient client;
  const fs::path dest = dir_ / "refused.bin";
  WriteFile(dest, "untouched");
  for (const auto& [url, error] : cases) {
    SCOPED_TRACE(url);
    HttpRequest req;
    req.url = url;
    // A refusal is delivered through Poll like any other answer, with status 0, so callers need no
    // second error path.
    const HttpResponse got = Fetch(client, req);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.error, error);
    // Download must refuse the same URL with the same words, before it creates a .part file or
    // touches the old one.
    const HttpResponse saved = Save(client, req, dest);
    EXPECT_EQ(saved.error, error);
    EXPECT_FALSE(fs::exists(Part(dest)));
    EXPECT_EQ(ReadFile(dest), "untouched");
  }
}

TEST_F(HttpClientTest, RedirectToLocalFileIsRefused) {
  WriteFile(dir_ / "secret.txt", "local secret");
  HttpClient client;
  const HttpResponse r = Fetch(client, Req("/redirect-file"));
  EXPECT_FALSE(r.ok);
  // The body is checked as well, since a failed response may still carry text, as the HTTP 404
  // case does.
  EXPECT_EQ(r.body.find("local secret"), std::string::npos);
}

TEST_F(HttpClientTest, CallbacksRunOnlyInPollOnItsThread) {
  HttpClient client;
  std::vector<std::thread::id> callers;
  // The request is issued on another thread to show that the callback belongs to the thread that
  // polls, not to the one that asked.
  std::thread issuer([&] {
    client.Get(Req("/hello"), [&](const HttpResponse&) {
      callers.push_back(std::this_thread::get_id());
    });
  });
  issuer.join();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // long finished by now
  EXPECT_TRUE(callers.empty());
  // Finished but undelivered, so it still counts as in flight.
  EXPECT_EQ(client.InFlight(), 1);
  ASSERT_TRUE(PollUntil(client, [&] { return !callers.empty(); }));
  client.Poll();
  ASSERT_EQ(callers.size(), 1u);
  EXPECT_EQ(callers[0], std::this_thread::get_id());
  EXPECT_EQ(client.InFlight(), 0);
}

TEST_F(HttpClientTest, PollDeliversInCompletionOrder) {
  HttpClient client;
  std::vector<std::string> order;
  client.Get(Req("/delay/300"), [&](const HttpResponse&) { order.push_back("slow"); });
  client.Get(Req("/hello"), [&](const HttpResponse&) { order.push_back("fast"); });
  HttpRequest refused;
  refused.url = "ftp://127.0.0.1/";
  // Issued last yet expected first: a refusal needs no transfer, so it completes before the two
  // that go over the network.
  client.Get(refused, [&](const HttpResponse&) { order.push_back("refused"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  // By now all three have finished, the slowest after about 300 ms, and a single Poll must hand
  // them over in the order in which they ended.
  client.Poll();
  EXPECT_EQ(order, (std::vector<std::string>{"refused", "fast", "slow"}));
}

TEST_F(HttpClientTest, ThrowingCallbackDoesNotLoseOthers) {
  HttpClient client;
  int delivered = 0;
  client.Get(Req("/hello"), [](const HttpResponse&) { throw std::runtime_error("boom"); });
  client.Get(Req("/hello"), [&](const HttpResponse&) { ++delivered; });
  // The count must reach zero, so the request whose callback threw is finished too, and the
  // exception must not leave Poll, or the test would end here.
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
  EXPECT_EQ(delivered, 1);
}

TEST_F(HttpClientTest, DestroyingClientCancelsEverything) {
  int calls = 0;
  const fs::path dest = dir_ / "unfinished.bin";
  WriteFile(dest, "old");
  // Declared outside the block so that it can be set as the last step inside and read after the
  // client is gone; the difference is then the destructor's own time.
  Clock::time_point start;
  {
    HttpClient client;
    client.Get(Req("/delay/8000"), [&](const HttpResponse&) { ++calls; });
    client.Download(Req("/stall"), dest, [&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(PollUntil(client, [&] { return fs::exists(Part(dest)); }));
    // Finished but not yet delivered: dropped with the client too.
    client.Get(Req("/hello"), [&](const HttpResponse&) { ++calls; });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    start = Clock::now();
  }
  EXPECT_LT(SecondsSince(start), 2.0);  // did not wait for the silent server
  EXPECT_EQ(calls, 0);
  // Checked without waiting, so the destructor must have removed the file before it returned.
  EXPECT_FALSE(fs::exists(Part(dest)));
  EXPECT_EQ(ReadFile(dest), "old");
}

}  // namespace
