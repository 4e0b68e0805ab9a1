/*
 * Checks that a picture download either replaces the stored file with a complete good picture or
 * leaves that file as it was. Each test makes real HTTP requests: an in-process server on its own
 * thread answers from a table of named bodies, while the test thread steps engine frames so that a
 * coroutine on a component can carry the fetch forward. The coroutine publishes its result when
 * the fetch ends, which stops the stepping. The server reads the table without a lock, so it has
 * to be filled before the first request.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/media/RemoteFile.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Settings.h"
#include "engine/render/PixelImage.h"

namespace {

namespace fs = std::filesystem;
using engine::RemoteFile;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG bytes of a w x h picture of one colour.
std::string Png(const fs::path& scratch, int w, int h, std::uint8_t red) {
  engine::PixelImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.Set(x, y, red, 10, 10);
  image.SavePng(scratch);
  return Slurp(scratch);
}

// A PNG signature and header chunk that claim w x h, with no picture data behind them.
std::string PngHeaderClaiming(std::uint32_t w, std::uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  // The explicit length keeps the zero bytes, which would otherwise end the literal. The chunk
  // length 0x0d is 13: two 4-byte sizes plus the five bytes added after them.
  s += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores sizes with the high byte first, so 4097 (0x1001) goes out as 00 00 10 01.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  s += std::string("\x08\x06\0\0\0", 5);
  s += std::string("\0\0\0\0", 4);
  return s;
}

// Fetches into dest through a local server whose routes answer with the bodies of the table.
class Fetcher : public engine::Component {
 public:
  // The url and dest are taken by value because the coroutine frame outlives the call that passes
  // them.
  engine::Co Run(std::string url, fs::path dest) {
    auto result = std::make_shared<RemoteFile::Result>();
    engine::Co fetch = RemoteFile::Fetch(url, dest, RemoteFile::Kind::Picture, result);
    co_await fetch;
    got = *result;
  }
  // Empty until the fetch has ended, so a timeout can be told from a fetch that ended in failure.
  std::optional<RemoteFile::Result> got;
};

class RemoteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hauler-remotefile-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine_.scenes().Register("Empty", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("Empty");
    server_.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      auto found = bodies_.find(req.matches[1]);
      if (found == bodies_.end()) {
        res.status = 404;
        res.set_content("<html>missing</html>", "text/html");
        return;
      }
      // Garbage and HTML bodies also go out as image/png with a success status, so neither the
      // header nor the status gives them away.
      res.set_content(found->second, "image/png");
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Listening blocks, hence the thread. Binding first makes the port known beforehand, and the
    // loop below holds the test back until the server runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Stopping comes first: the thread leaves its listen call only then, and join would otherwise
    // keep waiting.
    server_.stop();
    thread_.join();
    fs::remove_all(dir_);
  }

  std::optional<RemoteFile::Result> Fetch(const std::string& name, const fs::path& dest) {
    auto* f = engine_.CreateObject("F")->AddComponent<Fetcher>();
    f->StartCoroutine(f->Run("http://127.0.0.1:" + std::to_string(port_) + "/files/" + name, dest));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!f->got && std::chrono::steady_clock::now() < until) {
      engine_.Frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return f->got;
  }

  fs::path dir_;
  engine::Engine engine_;
  std::optional<engine::HttpSystem> http_{std::in_place};
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::map<std::string, std::string> bodies_;
};

TEST_F(RemoteFileTest, AGoodPictureReplacesTheStoredOneAndABadOneNeverDoes) {
  // The limit of 65,536 bytes lies below oversized.png, whose 71,680 bytes of padding alone exceed
  // it although it begins with a valid picture.
  engine::Settings::Set("Downloads.maxBytes", 64 * 1024);
  const std::string first = Png(dir_ / "a.png", 32, 20, 200);
  const std::string second = Png(dir_ / "b.png", 40, 30, 90);
  std::string truncated = second.substr(0, second.size() / 2);
  bodies_ = {{"first.png", first},
             {"second.png", second},
             {"truncated.png", truncated},
             {"garbage.png", std::string(3000, '\x5a')},
             {"page.png", "<!doctype html><html><body>Not found</body></html>"},
             {"empty.png", ""},
             {"huge.png", PngHeaderClaiming(65535, 65535)},
             {"wide.png", PngHeaderClaiming(4097, 16)},
             {"oversized.png", first + std::string(70 * 1024, '\0')}};
  const fs::path dest = dir_ / "stored.png";

  auto got = Fetch("first.png", dest);
  ASSERT_TRUE(got);
  ASSERT_TRUE(got->ok) << got->error;
  EXPECT_EQ(Slurp(dest), first);

  for (const char* bad : {"missing.png", "truncated.png", "garbage.png", "page.png", "empty.png", "huge.png",
                          "wide.png", "oversized.png"}) {
    SCOPED_TRACE(bad);
    got = Fetch(bad, dest);
    ASSERT_TRUE(got) << "a refused file still ends the fetch";
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(got->error.empty());
    EXPECT_EQ(Slurp(dest), first) << "the previous good picture stays";
    EXPECT_FALSE(fs::exists(RemoteFile::PartOf(dest)));
  }

  got = Fetch("second.png", dest);
  ASSERT_TRUE(got && got->ok);
  EXPECT_EQ(Slurp(dest), second);
}

TEST_F(RemoteFileTest, AMissingFirstDownloadLeavesNoFileAtAll) {
  // The table is empty in this test, so the server answers 404.
  const fs::path dest = dir_ / "never.png";
  auto got = Fetch("missing.png", dest);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_FALSE(fs::exists(dest));
  EXPECT_FALSE(fs::exists(RemoteFile::PartOf(dest)));
}

}  // namespace
