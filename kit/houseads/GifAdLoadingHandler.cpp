/*
 * Downloads the promotional clip when it is missing or due, and reports a clip in place to
 * PluginManager. Start runs DownloadGifAd, which either hands over to DownLoadAd or just reports
 * what is stored. A successful fetch ends in OnAdDownLoadCompleted, queued through MainThread, and
 * only there are the refresh keys recorded.
 */
#include "kit/houseads/GifAdLoadingHandler.h"

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/media/RemoteFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Network.h"
#include "kit/core/DailyRefresh.h"
#include "kit/core/GameConstants_Vantrel.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"

namespace {

// Built anew for each use from the same two keys, so the due check and the later Record work on
// the same entries.
DailyRefresh Refresh() { return DailyRefresh(GameConstants_Vantrel::GifAD_DOWNLOADED, GameConstants_Vantrel::PreviousGifAdPkg); }

const GifAd* Config() { return ServerDataHandler::Instance ? &ServerDataHandler::Instance->CommonData.GifAd : nullptr; }

// The error_code overload makes a failed lookup return false instead of throwing, so an unreadable
// path counts as no clip.
bool Stored() {
  std::error_code error;
  return std::filesystem::is_regular_file(GifAdLoadingHandler::VideoPath(), error);
}

}  // namespace

std::string GifAdLoadingHandler::VideoPath() {
  return (engine::Application::persistentDataPath() / (GameConstants_Vantrel::VantrelGifAd + ".mp4")).string();
}

void GifAdLoadingHandler::Awake() {
  if (!Instance) Instance = this;
}

void GifAdLoadingHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GifAdLoadingHandler::Start() { StartCoroutine(DownloadGifAd()); }

void GifAdLoadingHandler::NotifyIfStored() {
  if (!Stored()) {
    engine::Log::Info("GifAdLoadingHandler: no clip stored, the panel stays hidden");
    return;
  }
  if (PluginManager::Instance) PluginManager::Instance->OnGifAdLoaded();
}

engine::Co GifAdLoadingHandler::DownloadGifAd() {
  const GifAd* config = Config();
  // A stored clip that went missing is fetched again whatever the dates say.
  if (config && !config->gameGifLink.empty() && (!Stored() || Refresh().Due(config->gamePackage, engine::Clock::Now()))) {
    engine::Co download = DownLoadAd();
    co_await download;
  } else {
    NotifyIfStored();
  }
  co_await engine::NextFrame();
}

engine::Co GifAdLoadingHandler::DownLoadAd() {
  const GifAd* config = Config();
  // Offline or unconfigured, nothing is fetched, but a clip from an earlier run is still reported.
  if (!config || !engine::Network::IsReachable()) {
    NotifyIfStored();
    co_return;
  }
  ++downloadsStarted_;
  auto result = std::make_shared<engine::RemoteFile::Result>();
  // The address is fetched as configured; the body is capped and must open as a clip.
  engine::Co fetch = engine::RemoteFile::Fetch(config->gameGifLink, VideoPath(), engine::RemoteFile::Kind::Video, result);
  co_await fetch;
  // An error changes nothing: the previous clip and both keys stay, and this attempt marks nothing.
  if (!result->ok) co_return;
  // The queued call may run after this component is gone, so it goes through a Ref and does
  // nothing when that is empty.
  engine::Ref<GifAdLoadingHandler> self(this);
  MainThread::Call([self] {
    if (GifAdLoadingHandler* h = self.get()) h->OnAdDownLoadCompleted();
  });
}

void GifAdLoadingHandler::OnAdDownLoadCompleted() {
  const GifAd* config = Config();
  // Package and time are recorded together, so a later change of the promoted game makes the clip
  // due before the day is over.
  Refresh().Record(config ? config->gamePackage : std::string(), engine::Clock::Now());
  if (PluginManager::Instance) PluginManager::Instance->OnGifAdLoaded();
}
