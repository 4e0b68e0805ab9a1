/*
 * Runs two separate downloads, both driven by the server configuration. The first begins with the
 * component: the daily refresh decides, DownLoadAd fetches the picture, and only a stored one
 * leads through the main-thread queue to OnAdDownLoadCompleted, which records it. The second waits
 * for StartMiniMoreGames, compares set versions and starts one task per game. Where the refresh
 * reports an end, isIntialized is set before Notify, so that whoever is told finds it already
 * true.
 */
#include "kit/houseads/VantrelAdHandler_Vantrel.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/media/RemoteFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Network.h"
#include "kit/core/DailyRefresh.h"
#include "kit/core/GameConstants_Vantrel.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/houseads/DownloadMiniGamesTask.h"
#include "kit/houseads/MenuAdHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"

namespace {

// Built anew for each use on the same two keys, so the question in Initialize and the entry made
// after a download concern the same record.
DailyRefresh Refresh() { return DailyRefresh(GameConstants_Vantrel::MENUAD_DOWNLOADED, GameConstants_Vantrel::PreviousAdPkg); }

std::string PromotedPackage() {
  return ServerDataHandler::Instance ? ServerDataHandler::Instance->CommonData.MenuAd.VantrelAd.PackageName : std::string();
}

void Notify() {
  if (PluginManager::Instance) PluginManager::Instance->OnVantrelAdLoaded();
}

}  // namespace

void VantrelAdHandler_Vantrel::Awake() {
  if (!Instance) Instance = this;
}

void VantrelAdHandler_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void VantrelAdHandler_Vantrel::Start() { StartCoroutine(Initialize()); }

engine::Co VantrelAdHandler_Vantrel::Initialize() {
  if (Refresh().Due(PromotedPackage(), engine::Clock::Now())) {
    engine::Co download = DownLoadAd();
    co_await download;
  } else {
    isIntialized = true;
    Notify();
  }
  co_await engine::NextFrame();
}

engine::Co VantrelAdHandler_Vantrel::DownLoadAd() {
  // Being offline ends the refresh too: listeners are told, but nothing is recorded, so this does
  // not count as the day's download.
  if (!engine::Network::IsReachable() || !ServerDataHandler::Instance) {
    isIntialized = true;
    Notify();
    co_return;
  }
  // This reference into the configuration is used only before the wait below; link is a copy.
  const Vantrel& ad = ServerDataHandler::Instance->CommonData.MenuAd.VantrelAd;
  const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
  // The address is fetched as configured: an https address stays https.
  const std::string link = portrait ? ad.Portrait_Link : ad.Landscape_Link;
  ++downloadsStarted_;
  auto result = std::make_shared<engine::RemoteFile::Result>();
  engine::Co fetch = engine::RemoteFile::Fetch(link, MenuAdHandler_Vantrel::PicturePath(),
                                               engine::RemoteFile::Kind::Picture, result);
  co_await fetch;
  // An error changes nothing: the previous picture and both keys stay, nobody is told.
  if (!result->ok) co_return;
  // The queued call may run after this component is gone. The reference then gives null and
  // nothing is recorded, where a plain pointer would dangle.
  engine::Ref<VantrelAdHandler_Vantrel> self(this);
  MainThread::Call([self] {
    if (VantrelAdHandler_Vantrel* h = self.get()) h->OnAdDownLoadCompleted();
  });
}

void VantrelAdHandler_Vantrel::OnAdDownLoadCompleted() {
  Refresh().Record(PromotedPackage(), engine::Clock::Now());
  isIntialized = true;
  Notify();
}

bool VantrelAdHandler_Vantrel::MiniMoreGamesDue() {
  const PluginManager* pm = PluginManager::Instance.get();
  const ServerDataHandler* server = ServerDataHandler::Instance.get();
  const GameDataHandler* data = GameDataHandler::Instance.get();
  if (!pm || !pm->isInternetAvailable || !server) return false;
  // No data record counts as version 0.
  const int recorded = data && data->GameData ? data->GameData->miniMoregamesVersion : 0;
  // Any difference is enough, not just a higher number: with 3 recorded, a configured 2 is fetched
  // as well.
  return server->CommonData.MiniMoreGames.version != recorded;
}

void VantrelAdHandler_Vantrel::StartMiniMoreGames() {
  if (MiniMoreGamesDue()) StartCoroutine(DownloadMiniMoreGames());
}

engine::Co VantrelAdHandler_Vantrel::DownloadMiniMoreGames() {
  if (!ServerDataHandler::Instance) co_return;
  // A copy: the configuration could be replaced while the tasks start.
  const MiniMoreGames set = ServerDataHandler::Instance->CommonData.MiniMoreGames;
  // A second run of a version would fetch the same files onto each other.
  if (miniSetStarted_ == set.version) co_return;
  // Marked before the first wait, so a call arriving while tasks are still being started already
  // finds the version taken.
  miniSetStarted_ = set.version;
  const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
  DownloadMiniGamesTask::BeginSet(set.miniGamesPkg, set.version);
  // The order of miniGamesPkg gives each game its file number.
  for (int i = 0; i < static_cast<int>(set.miniGamesPkg.size()); ++i) {
    const std::string& pkg = set.miniGamesPkg[static_cast<size_t>(i)];
    engine::Co next = DownloadNewImage(DownloadMiniGamesTask::PictureLink(set, pkg, portrait),
                                       DownloadMiniGamesTask::IconLink(set, pkg), pkg, i);
    // Waits for the one frame inside DownloadNewImage, not for the download, so the transfers of
    // several games can overlap.
    co_await next;
  }
}

// The strings are taken by value so that the coroutine owns them; the links passed in are
// temporaries that end before the caller awaits it.
engine::Co VantrelAdHandler_Vantrel::DownloadNewImage(std::string link, std::string icon, std::string pkg, int fileIndex) {
  StartCoroutine(DownloadMiniGamesTask::Run(DownloadMiniGamesTask(link, icon, pkg, fileIndex)));
  co_await engine::NextFrame();
}
