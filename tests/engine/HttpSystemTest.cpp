/*
 * Checks how requests made through http_ finish when Network::Override(false) makes the web count
 * as unreachable. Starting a request calls nothing back at once: the refusal and the contents of a
 * local file both arrive while engine_.Frame runs, so the tests step frames by hand. A request
 * cancelled before the next frame stays silent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Network.h"

namespace {

class HttpSystemTest : public ::testing::Test {
 protected:
  // Declared before http_, so it is built first and destroyed last.
  engine::Engine engine_;
  engine::HttpSystem http_;
};

TEST_F(HttpSystemTest, WebRequestsFailAtOnceWhileUnreachableButLocalFilesStillRead) {
  engine::Network::Override(false);
  auto file = std::filesystem::temp_directory_path() / "hauler-httpsystem.txt";
  std::ofstream(file) << "local";
  std::optional<engine::HttpResponse> web, local;
  http_.Get({.url = "http://127.0.0.1:9/x"}, [&](const engine::HttpResponse& r) { web = r; });
  http_.Get({.url = "file://" + file.string(), .allowFileUrl = true}, [&](const engine::HttpResponse& r) { local = r; });
  EXPECT_TRUE(http_.Busy());
  EXPECT_FALSE(web) << "completions wait for the frame";
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The five second limit turns a lost callback into a failed assertion below instead of a hang.
  while (!(web && local) && std::chrono::steady_clock::now() < until) {
    engine_.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(web && local);
  EXPECT_FALSE(web->ok);
  EXPECT_EQ(web->error, engine::HttpSystem::kUnreachable);
  EXPECT_TRUE(local->ok) << local->error;
  EXPECT_EQ(local->body, "local");
  EXPECT_FALSE(http_.Busy());
  std::filesystem::remove(file);
}

TEST_F(HttpSystemTest, ACancelledRefusalNeverCallsBack) {
  engine::Network::Override(false);
  bool called = false;
  auto id = http_.Get({.url = "http://127.0.0.1:9/x"}, [&](const engine::HttpResponse&) { called = true; });
  http_.Cancel(id);
  engine_.Frame(1.0f / 60.0f);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine::HttpSystem::Instance(), &http_);
}

}  // namespace
