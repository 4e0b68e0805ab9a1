/*
 * Fills the configuration record in layers: Awake takes the values from the settings, then
 * LoadServerData replaces the whole BaseData with the remote document or, failing that, the
 * packaged one. ApplyFixedAdSettings runs last, over whichever layer won, and the plugin manager
 * is called back after it.
 */
#include "kit/core/ServerDataHandler.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebFetch.h"
#include "kit/core/PluginManager.h"

void ServerDataHandler::Awake() {
  if (!Instance) Instance = this;
  // Each setting falls back to the field's current value, so the member initialisers serve as
  // defaults.
  BaseDataFileName = engine::Settings::GetString("ServerDataHandler.BaseDataFileName", BaseDataFileName);
  CommomDataFileName = engine::Settings::GetString("ServerDataHandler.CommomDataFileName", CommomDataFileName);
  requestTimeout = engine::Settings::GetFloat("ServerDataHandler.requestTimeout", requestTimeout);
  maxDocumentBytes = engine::Settings::GetInt("ServerDataHandler.maxDocumentBytes", maxDocumentBytes);
  // The configured records are part of the program's settings: a bad shape stops start-up with
  // a clear message instead of running on half a configuration.
  try {
    // A missing or non-object setting leaves the record at its defaults; just an object of the
    // wrong shape throws.
    if (auto b = engine::Settings::Get("ServerDataHandler.BaseData"); b.is_object()) BaseData = engine::FromJson<::BaseData>(b);
    if (auto c = engine::Settings::Get("ServerDataHandler.CommonData"); c.is_object()) CommonData = engine::FromJson<::CommonData>(c);
  } catch (const engine::JsonError& e) {
    throw engine::ContentError(std::string("settings ServerDataHandler: ") + e.what());
  }
}

void ServerDataHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string ServerDataHandler::PackagedCopyURL() const {
  std::filesystem::path root = engine::SceneFile::ContentRoot();
  std::error_code ec;
  // A file address needs an absolute path; if it cannot be worked out, the content root is used as
  // it stands.
  std::filesystem::path abs = std::filesystem::absolute(root, ec);
  return "file://" + (ec ? root : abs).string() + "/" + BaseDataFileName + ".txt";
}

engine::HttpRequest ServerDataHandler::DocumentRequest(const std::string& url, bool packaged) const {
  engine::HttpRequest req;
  req.url = url;
  req.allowFileUrl = packaged;
  req.timeoutSeconds = requestTimeout;
  req.connectTimeoutSeconds = requestTimeout;
  // Whole seconds are needed here: 10.0 gives 10, while 0.5 would truncate to 0 and is raised to
  // 1.
  req.lowSpeedTime = std::max(1L, static_cast<long>(requestTimeout));
  req.maxBytes = maxDocumentBytes;
  return req;
}

std::optional<BaseData> ServerDataHandler::ParseResponse(const engine::HttpResponse& r, std::string* error) {
  if (!r.ok) {
    *error = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
    return std::nullopt;
  }
  return engine::ParseJson<::BaseData>(r.body, error);
}

engine::Co ServerDataHandler::LoadServerData() {
  PluginManager* pm = PluginManager::Instance.get();
  std::optional<::BaseData> data;
  std::string error;
  if (pm && pm->isInternetAvailable) {
    engine::WebFetch fetch(DocumentRequest(pm->BaseDataURL, false));
    data = ParseResponse(co_await fetch, &error);
    if (!data) engine::Log::Error("Server data: " + error + "; reading the packaged copy");
  }
  // Reached both when offline, where no remote request was made, and when the remote answer failed
  // or did not parse.
  if (!data) {
    engine::WebFetch fetch(DocumentRequest(PackagedCopyURL(), true));
    data = ParseResponse(co_await fetch, &error);
    if (!data) engine::Log::Error("Server data: packaged copy: " + error);
  }
  // With both sources failed, the values set in Awake stay in place.
  if (data) BaseData = std::move(*data);
  co_await engine::NextFrame();
  ApplyFixedAdSettings();
  // Set even when nothing could be read, and before the callback, so code run from there already
  // sees the handler as ready.
  isInitilized = true;
  // Instance is read again because the plugin manager may have been destroyed during the waits
  // above.
  if (PluginManager::Instance) PluginManager::Instance->OnServerDataLoaded();
}

void ServerDataHandler::ApplyFixedAdSettings() {
  BaseData.InterstitialAdsShowingType = BaseData.RewardedAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
  BaseData.BackupRotationalInterstitialAdsCount = BaseData.BackupRotationalRewardedAdsCount = 2;
  // Replaces any list from the document: indices 0 to 3 all name the same network.
  BaseData.InterstitialAds.assign(4, ADS::ADMOB);
  BaseData.RewardVideoAds.assign(4, ADS::ADMOB);
  BaseData.isBannerAdAvailable = BaseData.isMiniBannerAdAvailable = BaseData.isAdaptiveBannerAdAvailable = true;
}
