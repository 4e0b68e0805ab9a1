#pragma once
// Shared set-up of the kit tests: an engine with web requests, the real settings, a fresh data
// folder, the fake native class and scenes named like the game's.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "KitServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "kit/core/KitGame.h"
#include "kit/core/MainThread.h"
#include "sdk/native/FakeMainActivity.h"
#include "sdk/native/NativeClasses.h"
#include "sdk/native/NativeMessages.h"
#include "sdk/native/NativeScreen.h"

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh engine first: settings, registries and caches are its state.
    engine_ = std::make_unique<engine::Engine>();
    engine::Settings::LoadBase(std::filesystem::path(HAULER_SOURCE_DIR) / "content/settings.json");
    // The kit's own flow: the first scene hands over to a plain next scene.
    engine::Settings::Set("PluginManager.NextScene", "MenuScene");
    data_ = std::filesystem::temp_directory_path() /
            ("hauler-kit-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::Application::SetPersistentDataPath(data_);
    engine::Application::SetHeadless(true);
    engine::SceneFile::SetContentRoot(std::filesystem::path(HAULER_SOURCE_DIR) / "content");
    engine::Network::Override(true);
    native = sdk::FakeMainActivity::Install();
    http_ = std::make_unique<engine::HttpSystem>();
    for (const char* name : {"BaseScene", "MenuScene", "BrannowTheme", "SampleScene"})
      engine_->scenes().Register(name, [](engine::Scene&) {});
    engine_->scenes().LoadSceneNow("BaseScene");
  }

  void TearDown() override {
    server.reset();
    engine_.reset();
    http_.reset();
    std::filesystem::remove_all(data_);
  }

  // Starts a quiet in-process kit server on a free port that publishes `filesDir` (the
  // repository's kit-server files unless told) and points "KitServer.baseURL" at it; the fixture
  // stops it before the engine ends. Call it under ASSERT_NO_FATAL_FAILURE.
  void StartKitServer(const std::filesystem::path& filesDir = std::filesystem::path(HAULER_SOURCE_DIR) / "tools/kit-server/files") {
    KitServerOptions options;
    options.port = 0;
    options.quiet = true;
    options.filesDir = filesDir;
    server = std::make_unique<KitServer>(options);
    ASSERT_TRUE(server->Start());
    engine::Settings::Set("KitServer.baseURL", server->BaseUrl());
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  // Runs frames until `done` holds or `seconds` of real frames passed; paces to real time while
  // requests are in flight, like the headless loop.
  template <class Pred>
  bool RunUntil(Pred done, double seconds = 5.0) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_->Frame(1.0f / 60.0f);
      if (engine_->AnySystemBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  engine::Engine& engine() { return *engine_; }
  sdk::KeptNativeScreen& screen() { return static_cast<sdk::KeptNativeScreen&>(sdk::NativeScreen::Current()); }

  std::shared_ptr<sdk::FakeMainActivity::Script> native;
  // The server StartKitServer started, if any.
  std::unique_ptr<KitServer> server;
  std::filesystem::path data_;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HttpSystem> http_;
};
