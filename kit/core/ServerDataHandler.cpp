#include "kit/core/ServerDataHandler.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Settings.h"
#include "engine/core/SceneFile.h"
#include "kit/core/JsonFields.h"
#include "kit/core/PluginManager.h"

void ServerDataHandler::Awake() {
  if (!Instance) Instance = this;
  BaseDataFileName = engine::Settings::GetString("ServerDataHandler.BaseDataFileName", BaseDataFileName);
  CommomDataFileName = engine::Settings::GetString("ServerDataHandler.CommomDataFileName", CommomDataFileName);
  requestTimeout = engine::Settings::GetFloat("ServerDataHandler.requestTimeout", requestTimeout);
  maxDocumentBytes = engine::Settings::GetInt("ServerDataHandler.maxDocumentBytes", maxDocumentBytes);
  // The configured records are part of the program's settings: a bad shape stops start-up with
  // a clear message instead of running on half a configuration.
  try {
    if (auto b = engine::Settings::Get("ServerDataHandler.BaseData"); b.is_object()) BaseData = BaseData::FromJson(b);
    if (auto c = engine::Settings::Get("ServerDataHandler.CommonData"); c.is_object()) CommonData = CommonData::FromJson(c);
  } catch (const JsonShapeError& e) {
    throw engine::ContentError(std::string("settings ServerDataHandler: ") + e.what());
  }
}

void ServerDataHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string ServerDataHandler::PackagedCopyURL() const {
  std::filesystem::path root = engine::SceneFile::contentRoot;
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(root, ec);
  return "file://" + (ec ? root : abs).string() + "/" + BaseDataFileName + ".txt";
}

std::shared_ptr<ServerDataHandler::Fetch> ServerDataHandler::StartFetch(const std::string& url) const {
  auto out = std::make_shared<Fetch>();
  engine::HttpSystem* http = engine::HttpSystem::Instance();
  if (!http) {
    out->done = true;
    out->error = "no web requests in this program";
    return out;
  }
  engine::HttpRequest req;
  req.url = url;
  req.timeoutSeconds = requestTimeout;
  req.connectTimeoutSeconds = requestTimeout;
  req.lowSpeedTime = std::max(1L, static_cast<long>(requestTimeout));
  req.maxBytes = maxDocumentBytes;
  http->Get(req, [out](const engine::HttpResponse& r) {
    out->done = true;
    if (!r.ok) {
      out->error = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
      return;
    }
    out->data = BaseData::Parse(r.body, &out->error);
  });
  return out;
}

// Requests are started by a plain function and awaited on a plain flag: GCC 12 destroys
// non-trivial temporaries of a co_await expression (arguments of a nested sequence, lambda
// captures such as a shared_ptr) twice, so what goes inside one stays trivially destructible.
engine::Co ServerDataHandler::LoadServerData() {
  PluginManager* pm = PluginManager::Instance;
  bool online = pm && pm->isInternetAvailable;
  std::shared_ptr<Fetch> fetch;
  if (online) {
    fetch = StartFetch(pm->BaseDataURL);
    co_await engine::WaitUntil([done = &fetch->done] { return *done; });
    if (!fetch->data) engine::Log::Error("Server data: " + fetch->error + "; reading the packaged copy");
  }
  if (!fetch || !fetch->data) {
    fetch = StartFetch(PackagedCopyURL());
    co_await engine::WaitUntil([done = &fetch->done] { return *done; });
    if (!fetch->data) engine::Log::Error("Server data: packaged copy: " + fetch->error);
  }
  if (fetch->data) BaseData = std::move(*fetch->data);
  co_await engine::NextFrame();
  ApplyFixedAdSettings();
  isInitilized = true;
  if (PluginManager::Instance) PluginManager::Instance->OnServerDataLoaded();
}

void ServerDataHandler::ApplyFixedAdSettings() {
  BaseData.InterstitialAdsShowingType = BaseData.RewardedAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
  BaseData.BackupRotationalInterstitialAdsCount = BaseData.BackupRotationalRewardedAdsCount = 2;
  BaseData.InterstitialAds.assign(4, ADS::ADMOB);
  BaseData.RewardVideoAds.assign(4, ADS::ADMOB);
  BaseData.isBannerAdAvailable = BaseData.isMiniBannerAdAvailable = BaseData.isAdaptiveBannerAdAvailable = true;
}
