#include <filesystem>
#include <fstream>
#include <iterator>

#include "KitServer.h"
#include "KitTestEnv.h"
#include "engine/media/VideoPlayer.h"
#include "engine/platform/Clock.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/houseads/GifAdLoadingHandler.h"
#include "kit/houseads/GifAdShowingHandler.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A GIF whose screen claims 65535 x 65535, with one 1x1 frame.
std::string HugeGif() {
  std::string s = "GIF89a";
  s += std::string("\xff\xff\xff\xff", 4);
  s += std::string("\x80\x00\x00", 3);
  s += std::string("\x00\x00\x00\xff\xff\xff", 6);
  s += std::string("\x2c\0\0\0\0\x01\0\x01\0\0", 10);
  s += std::string("\x02\x02\x44\x01\x00", 5);
  return s + ";";
}

// The first scene's clip refresh against an in-process kit server that publishes the
// repository's clip beside a hostile GIF; the plugin manager's own start-up is off.
class GifAdTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    files_ = data_.parent_path() / (data_.filename().string() + "-files");
    fs::create_directories(files_);
    fs::copy_file(fs::path(HAULER_SOURCE_DIR) / "tools/kit-server/files/vantrel_gif_ad.mp4", files_ / "vantrel_gif_ad.mp4",
                  fs::copy_options::overwrite_existing);
    std::ofstream(files_ / "huge.gif", std::ios::binary) << HugeGif();
    ASSERT_NO_FATAL_FAILURE(StartKitServer(files_));
    engine::Clock::Set(engine::DateTime::Make(2026, 12, 18, 9, 0, 0));
    engine::GameObject* o = engine().CreateObject("PluginManager");
    o->AddComponent<PluginManager>()->SetEnabled(false);
    o->AddComponent<MainThread>();
    o->AddComponent<ServerDataHandler>();
    loader = o->AddComponent<GifAdLoadingHandler>();  // refreshes when it starts
  }
  void TearDown() override {
    engine::Clock::Reset();
    KitTest::TearDown();
    fs::remove_all(files_);
  }
  void SetLink(const std::string& file) {
    ServerDataHandler::Instance->CommonData.GifAd.gameGifLink = server->BaseUrl() + "/files/" + file;
  }
  // One refresh decision, run to its end.
  void Refresh() {
    loader->isDownloaded = false;
    loader->StartCoroutine(loader->DownloadGifAd());
    Frames(2);
    RunUntil([this] { return !engine().AnySystemBusy(); }, 3.0);
    Frames(3);
  }
  // The menu's panel: "GifAdPanel" with its content holding the player and the handler,
  // enabled once wired, as a scene file would.
  GifAdShowingHandler* Panel() {
    engine::GameObject* panel = engine().CreateObject("GifAdPanel");
    panel->SetActive(false);
    engine::GameObject* content = engine().CreateObject("GifAdContent");
    content->transform().SetParent(&panel->transform(), false);
    auto* player = content->AddComponent<engine::VideoPlayer>();
    auto* shower = content->AddComponent<GifAdShowingHandler>();
    shower->videoPlayer = player;
    panel->SetActive(true);
    return shower;
  }
  std::string Pref(const std::string& key) { return engine::Preferences::Instance().GetString(key, "<none>"); }

  fs::path files_;
  GifAdLoadingHandler* loader = nullptr;
};

TEST_F(GifAdTest, AFailedRefreshKeepsTheClipAndBothKeys) {
  ASSERT_TRUE(RunUntil([this] { return loader->isDownloaded; }, 3.0));
  const fs::path clip = GifAdLoadingHandler::VideoPath();
  const std::string stored = Slurp(clip);
  ASSERT_EQ(stored, Slurp(files_ / "vantrel_gif_ad.mp4"));
  ASSERT_EQ(Pref("gif_last_download_time"), "12/18/2026 00:00:00");

  engine::Clock::Set(engine::DateTime::Make(2026, 12, 19, 9, 0, 0));
  struct Case {
    const char* name;
    const char* file;
    RouteFault fault;
    int maxVideoBytes = 32 * 1024 * 1024;
  };
  RouteFault none, notFound, truncated, empty, garbled;
  notFound.status = 404;
  truncated.truncateAt = 20000;
  empty.truncateAt = 0;
  garbled.garbleBytes = 0;
  const Case cases[] = {
      {"not found", "vantrel_gif_ad.mp4", notFound},  {"truncated", "vantrel_gif_ad.mp4", truncated},
      {"zero bytes", "vantrel_gif_ad.mp4", empty},    {"garbled", "vantrel_gif_ad.mp4", garbled},
      {"GIF claiming 65535 x 65535", "huge.gif", none}, {"over the byte cap", "vantrel_gif_ad.mp4", none, 65536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLink(c.file);
    server->SetFault("/files/" + std::string(c.file), c.fault);
    engine::Settings::Set("Downloads.maxVideoBytes", c.maxVideoBytes);
    const int before = loader->downloadsStarted();
    Refresh();
    EXPECT_EQ(loader->downloadsStarted(), before + 1);
    EXPECT_FALSE(loader->isDownloaded) << "a failed attempt marks nothing";
    EXPECT_EQ(Slurp(clip), stored);
    EXPECT_FALSE(fs::exists(clip.string() + ".part"));
    EXPECT_EQ(Pref("gif_last_download_time"), "12/18/2026 00:00:00");
    EXPECT_EQ(Pref("previous_gif_pkg"), "com.vantrel.busrally");
    server->SetFault("/files/" + std::string(c.file), none);
  }
}

// An https clip address is fetched over https only: against the plain-http loopback server the
// fetch fails, where an address lowered to http would store the clip.
TEST_F(GifAdTest, AnHttpsAddressIsNeverFetchedInClearText) {
  ServerDataHandler::Instance->CommonData.GifAd.gameGifLink =
      "https://127.0.0.1:" + std::to_string(server->port()) + "/files/vantrel_gif_ad.mp4";
  ASSERT_TRUE(RunUntil([this] { return loader->downloadsStarted() == 1 && !engine().AnySystemBusy(); }, 5.0));
  Frames(3);
  EXPECT_EQ(server->RequestCount("/files/vantrel_gif_ad.mp4"), 0);
  EXPECT_FALSE(fs::exists(GifAdLoadingHandler::VideoPath()));
  EXPECT_FALSE(loader->isDownloaded);
  EXPECT_EQ(Pref("previous_gif_pkg"), "<none>");
}

TEST_F(GifAdTest, APanelShowsOnlyAPreparedClip) {
  ASSERT_TRUE(RunUntil([this] { return loader->isDownloaded; }, 3.0));
  // A stored clip damaged on disk: the panel waits invisibly, checking once a second.
  std::ofstream(GifAdLoadingHandler::VideoPath(), std::ios::binary | std::ios::trunc) << std::string(4000, '\x11');
  GifAdShowingHandler* shower = Panel();
  engine::GameObject* panel = shower->panel();
  RunUntil([] { return false; }, 2.5);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->transform().localScale, glm::vec3(0.0f));
  EXPECT_FALSE(shower->isLoaded);
  EXPECT_EQ(shower->videoPlayer->state(), engine::VideoPlayer::State::Error);
  shower->HideAd();
  EXPECT_FALSE(panel->activeSelf());

  // Without the loader nothing counts as downloaded: the panel hides itself when enabled.
  engine().Destroy(loader->gameObject());
  Frames(2);
  ASSERT_EQ(GifAdLoadingHandler::Instance, nullptr);
  GifAdShowingHandler* orphan = Panel();
  Frames(1);
  EXPECT_FALSE(orphan->panel()->activeSelf());
}

}  // namespace
