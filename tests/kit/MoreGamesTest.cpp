/*
 * Tests the more-games promotion in two halves. The first downloads a configured set of pictures
 * and icons from an in-process server and checks that the set and its version are recorded only
 * when every position has its icon. The second builds a carousel in code from a recorded set and
 * drives it with arrows and pointer events. The recorded list in GameData links the two: the
 * download writes it and the carousel makes its pages from it.
 */
#include <filesystem>

#include "KitServer.h"
#include "KitTestEnv.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "kit/core/CommonData.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/houseads/DownloadMiniGamesTask.h"
#include "kit/houseads/SliderMenuAdHandler.h"
#include "kit/houseads/SliderView_Item_vantrel.h"
#include "kit/houseads/SliderView_Vantrel.h"
#include "kit/houseads/VantrelAdHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"

namespace {

namespace fs = std::filesystem;

// The order matters, because a game's index is its position in the set and selects its files on
// disk. The last part of each id names the files on the server, as in citybus_L.jpg and
// citybus_I.png.
const std::vector<std::string> kSet = {"com.vantrel.citybus", "com.vantrel.tractor", "com.vantrel.cargo", "com.vantrel.racer"};

// The first scene's kit objects against an in-process kit server that publishes the repository's
// more-games files; the plugin manager's own start-up is off and the device is online.
class MoreGamesDownloadTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // A fatal failure inside the helper only leaves the helper. The wrapper stops the set-up as
    // well, instead of letting it go on without a server.
    ASSERT_NO_FATAL_FAILURE(StartKitServer());
    engine::GameObject* o = engine().CreateObject("PluginManager");
    pm = o->AddComponent<PluginManager>();
    pm->SetEnabled(false);
    pm->isInternetAvailable = true;
    o->AddComponent<MainThread>();
    servers = o->AddComponent<ServerDataHandler>();
    data = o->AddComponent<GameDataHandler>();
    data->GameData = ::GameData{};
    handler = o->AddComponent<VantrelAdHandler_Vantrel>();
  }
  // Gives the live configuration, not a copy, so a test can change the version or the packages
  // before it starts a download.
  MiniMoreGames& Set() { return servers->CommonData.MiniMoreGames; }
  // Runs frames until nothing was in flight for a few frames in a row (a task's next step
  // starts a frame after its last one ended).
  void Settle() {
    int idle = 0;
    // A busy frame sets the count back to 0, so the wait ends at the eleventh idle frame in a row,
    // or after ten seconds at the latest.
    RunUntil([&] { return (idle = engine().AnySystemBusy() ? 0 : idle + 1) > 10; }, 10.0);
  }
  // Runs the download of the configured set to its end.
  void Download() {
    handler->StartCoroutine(handler->DownloadMiniMoreGames());
    Settle();
  }

  PluginManager* pm = nullptr;
  ServerDataHandler* servers = nullptr;
  GameDataHandler* data = nullptr;
  VantrelAdHandler_Vantrel* handler = nullptr;
};

TEST_F(MoreGamesDownloadTest, ASetIsRecordedOnlyWhenTheIconOfEveryPositionArrived) {
  ASSERT_EQ(Set().miniGamesPkg, kSet) << "the shipped configuration lists the published games";
  RouteFault notFound, truncated, garbled, html;
  notFound.status = 404;
  truncated.truncateAt = 500;
  garbled.garbleBytes = 0;
  // The field icons is the number of positions whose icon should arrive. Only 4 of 4 completes the
  // set; with 3 nothing may be recorded.
  struct Case {
    const char* name;
    const char* file;  // the one file that goes wrong ("" for none)
    RouteFault fault;
    int icons;
  };
  const Case cases[] = {{"every file good", "", {}, 4},
                        {"one icon not found", "tractor_I.png", notFound, 3},
                        {"one icon truncated", "cargo_I.png", truncated, 3},
                        {"one icon garbled", "racer_I.png", garbled, 3},
                        {"one picture not found (its icon is not fetched)", "citybus_L.jpg", notFound, 3}};
  int version = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string faulty = std::string("/files/minigames/") + c.file;
    // An empty file name stands for the case without a fault. Unchecked, it would put a fault on
    // the folder's own address.
    if (*c.file) server->SetFault(faulty, c.fault);
    // Earlier cases have already fetched this icon, so the last case compares against the count
    // before its own download.
    const int citybusIcons = server->RequestCount("/files/minigames/citybus_I.png");
    data->GameData = ::GameData{};
    Set().version = ++version;  // a new version counts from nothing
    Download();
    EXPECT_EQ(DownloadMiniGamesTask::count(), c.icons);
    const bool complete = c.icons == static_cast<int>(kSet.size());
    EXPECT_EQ(data->GameData->miniMoregames, complete ? kSet : std::vector<std::string>{});
    // An incomplete set leaves the recorded version at 0, which differs from the configured one,
    // so the download stays due.
    EXPECT_EQ(data->GameData->miniMoregamesVersion, complete ? version : 0);
    if (std::string(c.file) == "citybus_L.jpg") EXPECT_EQ(server->RequestCount("/files/minigames/citybus_I.png"), citybusIcons);
    // Checks that no partial file is left next to an icon, whether its download succeeded or
    // failed.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(fs::exists(DownloadMiniGamesTask::IconPath(i) + ".part"));
    // Cleared so that the next case fails through its own file alone.
    if (*c.file) server->SetFault(faulty, {});
  }
}

// A second run of a set while the first is under way fetches nothing, and an icon reported twice
// counts once: three good icons never pass for a set of four.
TEST_F(MoreGamesDownloadTest, ASecondRunOrARepeatedIconNeverCompletesASet) {
  RouteFault notFound;
  notFound.status = 404;
  server->SetFault("/files/minigames/tractor_I.png", notFound);
  Set().version = 7;
  // Started without waiting, so the run inside Download begins while this one is still under way.
  handler->StartCoroutine(handler->DownloadMiniMoreGames());
  Download();
  EXPECT_EQ(DownloadMiniGamesTask::count(), 3);
  EXPECT_EQ(server->RequestCount("/files/minigames/citybus_L.jpg"), 1);
  // Reports finished icons by hand. Positions 0 and 2 are already counted, and position 1, whose
  // icon failed, is reported for a package outside the set. If any of them counted, 3 would become
  // 4 and the set would be recorded with an icon missing.
  DownloadMiniGamesTask(kSet[0], kSet[0], kSet[0], 0).OnMiniAdIconDownLoadCompleted();
  DownloadMiniGamesTask(kSet[2], kSet[2], kSet[2], 2).OnMiniAdIconDownLoadCompleted();
  DownloadMiniGamesTask(kSet[0], kSet[0], "com.vantrel.other", 1).OnMiniAdIconDownLoadCompleted();
  EXPECT_EQ(DownloadMiniGamesTask::count(), 3) << "positions count once; another package is not this set's";
  EXPECT_TRUE(data->GameData->miniMoregames.empty());
  EXPECT_EQ(data->GameData->miniMoregamesVersion, 0);
}

TEST_F(MoreGamesDownloadTest, LeavingTheFirstSceneStartsTheDownloadOnceAndOnlyWhenTheVersionChanged) {
  data->GameData->miniMoregamesVersion = Set().version;
  EXPECT_FALSE(VantrelAdHandler_Vantrel::MiniMoreGamesDue()) << "the recorded version is the configured one";
  data->GameData->miniMoregamesVersion = 0;
  pm->isInternetAvailable = false;
  EXPECT_FALSE(VantrelAdHandler_Vantrel::MiniMoreGamesDue()) << "offline";
  pm->isInternetAvailable = true;
  ASSERT_TRUE(VantrelAdHandler_Vantrel::MiniMoreGamesDue());
  // The first call leaves the scene and starts the download. The second returns false, and the
  // later direct request must not fetch anything again either, hence one request for each icon.
  EXPECT_TRUE(pm->LeaveFirstSceneOnce());
  EXPECT_FALSE(pm->LeaveFirstSceneOnce());
  handler->StartMiniMoreGames();  // a late second ask
  Settle();
  EXPECT_EQ(DownloadMiniGamesTask::count(), 4);
  for (const std::string& name : {"citybus", "tractor", "cargo", "racer"})
    EXPECT_EQ(server->RequestCount("/files/minigames/" + name + "_I.png"), 1) << name;
  EXPECT_EQ(data->GameData->miniMoregames, kSet);
}

TEST_F(MoreGamesDownloadTest, AddressesKeepTheFolderAsGivenAndOnlyPackageIdsAreFetched) {
  // A separate object, so the configuration in use keeps its folder. The addresses join the
  // folder, the last part of the package and an ending: _L.jpg or .jpg for the two pictures,
  // _I.png for the icon.
  MiniMoreGames https;
  https.folderLocation = "https://cdn.example.com/mini/";
  EXPECT_EQ(DownloadMiniGamesTask::PictureLink(https, "com.vantrel.citybus", false), "https://cdn.example.com/mini/citybus_L.jpg");
  EXPECT_EQ(DownloadMiniGamesTask::PictureLink(https, "com.vantrel.citybus", true), "https://cdn.example.com/mini/citybus.jpg");
  EXPECT_EQ(DownloadMiniGamesTask::IconLink(https, "com.vantrel.citybus"), "https://cdn.example.com/mini/citybus_I.png");
  // A package that is no package id is refused before it reaches an address; the set it is in
  // is then never complete.
  Set().miniGamesPkg = {"com.vantrel.citybus", "com.vantrel.x/../../config"};
  Set().version = 3;
  Download();
  EXPECT_EQ(DownloadMiniGamesTask::count(), 1);
  EXPECT_EQ(server->RequestCount("/config"), 0);
  EXPECT_TRUE(data->GameData->miniMoregames.empty());
}

TEST_F(MoreGamesDownloadTest, OfflineNothingIsFetched) {
  // Only the engine's network goes off. The plugin manager's flag still says online, so the
  // download itself has to notice.
  engine::Network::Override(false);
  Set().version = 5;
  Download();
  EXPECT_EQ(DownloadMiniGamesTask::count(), 0);
  EXPECT_EQ(server->RequestCount("/files/minigames/citybus_L.jpg"), 0);
  EXPECT_FALSE(fs::exists(DownloadMiniGamesTask::PicturePath(0)));
}

// The carousel made by code from a recorded set (pages need no stored picture to exist): a
// handler with `dots` page indicators and a carousel whose page template is a bare page.
class CarouselTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The page template names its component by the text "RectTransform", which can only be built
    // once the UI types are registered.
    engine::RegisterUiComponents();
  }
  void Build(const std::vector<std::string>& recorded, int dots) {
    engine::GameObject* kit = engine().CreateObject("PluginManager");
    kit->AddComponent<ServerDataHandler>();  // the shipped configuration; offline
    kit->AddComponent<GameDataHandler>()->GameData = ::GameData{};
    GameDataHandler::Instance->GameData->miniMoregames = recorded;
    engine::GameObject* root = engine().CreateObject("MoreGamesCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine().CreateObject("SliderMenuAd", root);
    engine::GameObject* content = engine().CreateObject("Content", panel);
    engine::GameObject* row = engine().CreateObject("Dots", panel);
    std::vector<engine::Ref<engine::Image>> images;
    for (int k = 0; k < dots; ++k) images.emplace_back(engine().CreateObject("Dot" + std::to_string(k), row)->AddComponent<engine::Image>());
    // Switched off before the carousel component is added, so that its content, canvas and
    // template are all set by the time Open activates it.
    panel->SetActive(false);
    slider = panel->AddComponent<SliderView_Vantrel>();
    slider->Content = engine::RectTransform::Of(content);
    slider->CanvasScaler = canvas;
    slider->ItemTemplate = {{"name", "Page"}, {"components", nlohmann::json::array({{{"type", "RectTransform"}}})}};
    handler = root->AddComponent<SliderMenuAdHandler>();
    handler->SliderMenuAd = panel;
    handler->Dots = images;
  }
  // Activates the panel directly, past the handler's own check for recorded games, and gives the
  // carousel a frame to make its pages.
  void Open() {
    handler->SliderMenuAd->SetActive(true);
    Frames(1);
  }
  // One frame with these pointer transitions.
  void Pointer(std::initializer_list<std::pair<engine::PointerEvent::Kind, float>> events) {
    // Starts a new input frame, so that only the events given here count for it. Positions are in
    // reference units, with y fixed at 360 because the swipes are horizontal.
    engine::Input::BeginFrame();
    for (auto [kind, x] : events) engine::Input::Pointer({kind, 0, engine::Input::ReferenceToPixels({x, 360.0f})});
    Frames(1);
  }
  int ActiveDots() const {
    int n = 0;
    for (const auto& d : handler->Dots) n += d->gameObject()->activeSelf();
    return n;
  }

  SliderView_Vantrel* slider = nullptr;
  SliderMenuAdHandler* handler = nullptr;
};

using Kind = engine::PointerEvent::Kind;

TEST_F(CarouselTest, AListLongerThanTheDotsMakesEveryPageAndDotsForTheFirstOnes) {
  std::vector<std::string> set;
  for (int i = 0; i < 12; ++i) set.push_back("com.vantrel.game" + std::to_string(i));
  Build(set, 3);
  Open();
  ASSERT_EQ(slider->childCount, 12);
  EXPECT_EQ(ActiveDots(), 3);
  // Each page is 1280 units wide, so twelve need 15360, whatever the number of dots.
  EXPECT_EQ(slider->Content->sizeDelta.x, 1280.0f * 12);
  // Steps 1 and 2 check dots 1 and 2, steps 3 to 11 show pages without a dot and give -1, and step
  // 12 wraps round to page 0 and its dot.
  for (int step = 1; step <= 12; ++step) {
    slider->Arrow("Right");
    Frames(1);
    EXPECT_EQ(slider->ShowingItem, step % 12);
    EXPECT_EQ(slider->CheckedDot(), step % 12 < 3 ? step % 12 : -1) << "a page past the dots checks none";
    ASSERT_NE(slider->Showing(), nullptr);
    EXPECT_EQ(slider->Showing()->pkg, set[static_cast<size_t>(step % 12)]);
  }
}

TEST_F(CarouselTest, AnEmptyCarouselIgnoresSwipesArrowsAndItsStoreButton) {
  Build({}, 3);
  EXPECT_FALSE(handler->ShowMenuAdSlider()) << "no recorded game: the carousel stays closed";
  EXPECT_FALSE(handler->SliderMenuAd->activeSelf());
  Open();  // opened anyway, as a scene could
  EXPECT_EQ(slider->childCount, 0);
  slider->Arrow("Right");
  slider->Arrow("Left");
  // A quick swipe of 40 units to the left, longer than the 20 that turn a page in the next test.
  // Without pages it must change neither the page nor the row's position.
  Pointer({{Kind::Down, 900.0f}});
  Pointer({{Kind::Move, 860.0f}});
  Pointer({{Kind::Up, 860.0f}});
  Frames(3);
  EXPECT_EQ(slider->ShowingItem, 0);
  EXPECT_EQ(slider->Showing(), nullptr);
  EXPECT_EQ(slider->contentX(), 0.0f);
  // No page is showing, so the store button has no package to open and must cope with that.
  handler->OnButtonClick("DownloadNow");
  EXPECT_EQ(ActiveDots(), 0);
}

TEST_F(CarouselTest, SwipesTurnByTheirLastMovementOrByTheirLengthAndWrap) {
  Build(kSet, 4);
  Open();
  ASSERT_EQ(slider->childCount, 4);
  struct Case {
    const char* name;
    // Each inner list holds the pointer events of one frame, and the last one holds the release.
    // An empty list is a frame in which the finger rests, which brings the last movement down to 0
    // and makes the swipe a slow one.
    std::vector<std::vector<std::pair<Kind, float>>> frames;
    int page;       // ShowingItem afterwards, from page 0
    float firstStep;  // how far the row moves in the first frame after the release
  };
  // The first step is the last movement held between 50 and 100: 20 gives 50, 60 stays 60 and 300
  // gives 100. A slow drag is judged by its length against a quarter of the page, 1280 / 4 = 320,
  // so 140 stays and 400 turns the page. Its last movement is 0, so it glides at 50.
  const Case cases[] = {
      {"quick short swipe left: next", {{{Kind::Down, 900}}, {{Kind::Move, 880}}, {{Kind::Up, 880}}}, 1, 50},
      {"quick swipe right from the first page: the last", {{{Kind::Down, 300}}, {{Kind::Move, 360}}, {{Kind::Up, 360}}}, 3, 60},
      {"fast swipe left: next at the top speed", {{{Kind::Down, 1000}}, {{Kind::Move, 700}}, {{Kind::Up, 700}}}, 1, 100},
      {"slow short drag: stays", {{{Kind::Down, 640}}, {{Kind::Move, 500}}, {}, {{Kind::Up, 500}}}, 0, 0},
      {"slow drag past a quarter: next", {{{Kind::Down, 900}}, {{Kind::Move, 500}}, {}, {{Kind::Up, 500}}}, 1, 50},
      {"slow drag right past a quarter: the last", {{{Kind::Down, 200}}, {{Kind::Move, 600}}, {}, {{Kind::Up, 600}}}, 3, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the page and the row go back to the start, since the case before may have ended on
    // another page.
    slider->ShowingItem = 0;
    slider->Content->SetAnchoredPosition({0.0f, 0.0f});
    // Plays every frame but the last. The release is sent separately below, because the row may
    // move only from that frame on.
    for (size_t f = 0; f + 1 < c.frames.size(); ++f) {
      engine::Input::BeginFrame();
      for (auto [kind, x] : c.frames[f]) engine::Input::Pointer({kind, 0, engine::Input::ReferenceToPixels({x, 360.0f})});
      Frames(1);
      EXPECT_EQ(slider->contentX(), 0.0f) << "the row does not follow the finger";
    }
    engine::Input::BeginFrame();
    for (auto [kind, x] : c.frames.back()) engine::Input::Pointer({kind, 0, engine::Input::ReferenceToPixels({x, 360.0f})});
    Frames(1);
    EXPECT_FALSE(slider->isDragging);
    EXPECT_EQ(slider->ShowingItem, c.page);
    // Page 1 lies at -1280 and page 3 at -3840, so even the wrap from the first page to the last
    // ends at a negative position.
    const float target = -1280.0f * static_cast<float>(c.page);
    // Compares the size of the step and not its direction. A swipe that stays on page 0 has no
    // glide to measure.
    if (c.page != 0) EXPECT_FLOAT_EQ(std::fabs(slider->contentX()), c.firstStep) << "glides at the swipe's speed";
    engine::Input::BeginFrame();
    // The longest way is 3840 units, which takes 77 frames at the slowest speed of 50, so 120 are
    // enough. The last step has to be shortened to land exactly: 25 steps of 50 reach 1250 and
    // leave 30 to the first page.
    Frames(120);
    EXPECT_EQ(slider->contentX(), target) << "lands exactly on the page";
    EXPECT_EQ(slider->CheckedDot(), c.page);
  }
}

}  // namespace
