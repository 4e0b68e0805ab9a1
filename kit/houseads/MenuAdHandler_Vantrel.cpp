/*
 * Decides at start-up whether a full-screen ad is shown before the first scene is left, and drives
 * the house ad's panel. StartDecision leads through LoadMenuAd and LoadAd to a network
 * interstitial, to the stored picture, or straight to LoadGameScene, which leaves the departure
 * itself to PluginManager. The panel's Close ends there too. The flag that an ad was started sits
 * in engine state, so it outlives scenes, while reading_ and the panel's active state together
 * make showing() hold the hand-off back.
 */
#include "kit/houseads/MenuAdHandler_Vantrel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/media/PictureFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/render/DynamicTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/houseads/PanelButtons.h"
#include "kit/social/GameDataHandler.h"
#include "kit/ads/AdmobHandler_Vantrel.h"
#include "sdk/native/WebLinks.h"

namespace {

// Survives scene loads for the life of the engine (the program's run).
struct MenuAdState : engine::EngineState {
  bool isAdLoaded = false;
};

const CommonData* Common() { return ServerDataHandler::Instance ? &ServerDataHandler::Instance->CommonData : nullptr; }

void LoadLocalGameData() {
  if (GameDataHandler::Instance) GameDataHandler::Instance->NoInternetLoadGameData();
}

}  // namespace

bool MenuAdHandler_Vantrel::isAdLoaded() {
  // Tests for an engine first, so the question can be asked without one; SetAdLoaded has no such
  // check and needs a running engine.
  return engine::Engine::Exists() && engine::Engine::Get().State<MenuAdState>().isAdLoaded;
}

void MenuAdHandler_Vantrel::SetAdLoaded(bool loaded) { engine::Engine::Get().State<MenuAdState>().isAdLoaded = loaded; }

std::string MenuAdHandler_Vantrel::PicturePath() {
  return (engine::Application::persistentDataPath() / "vantrel_ad.jpg").string();
}

void MenuAdHandler_Vantrel::Load(engine::FieldReader& r) {
  PresentAdIndex = r.Int("PresentAdIndex", PresentAdIndex);
  MenuAd = r.Object("MenuAd");
  menuAd = r.Get<engine::RawImage>("menuAd");
  progressBar = r.Get<engine::Image>("progressBar");
  progressText = r.Get<engine::Text>("progressText");
}

void MenuAdHandler_Vantrel::Awake() {
  if (!Instance) Instance = this;
  // The object outlives BaseScene, so code that reacts to the panel later has to check which scene
  // is active, as OnApplicationPause does.
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
  if (MenuAd) MenuAd->SetActive(false);
  PanelButtons::Wire(MenuAd.get(), "MenuAdClick", this, &MenuAdHandler_Vantrel::OnAdClick);
  PanelButtons::Wire(MenuAd.get(), "MenuAdClose", this, &MenuAdHandler_Vantrel::Close);
}

void MenuAdHandler_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The read counts as showing because the panel is still inactive during it, and the hand-off would
// otherwise go ahead before the picture is up.
bool MenuAdHandler_Vantrel::showing() const { return reading_ || (MenuAd && MenuAd->activeSelf()); }

void MenuAdHandler_Vantrel::StartDecision() {
  if (engine::Network::IsReachable()) LoadMenuAd();
  else LoadGameScene();
}

void MenuAdHandler_Vantrel::LoadMenuAd() {
  const CommonData* common = Common();
  // The conditional mixes a member with a temporary, so it yields a copy; binding that to a const
  // reference keeps it alive to the end of the method.
  const std::vector<ADS>& ads = ServerDataHandler::Instance ? ServerDataHandler::Instance->BaseData.MenuAds : std::vector<ADS>{};
  const bool excluded =
      common && std::find(common->MenuAd.excludeMenuAds.begin(), common->MenuAd.excludeMenuAds.end(),
                          engine::Application::identifier()) != common->MenuAd.excludeMenuAds.end();
  // Two ways in: common settings that do not exclude this app while no ad was started in this run,
  // or a list beginning with ADMOB, which passes whatever the first half says. With the list
  // VANTREL, ADMOB and the app excluded, both halves fail and the start-up goes straight on.
  if ((common && !excluded && !isAdLoaded()) || (!ads.empty() && ads.front() == ADS::ADMOB)) {
    // Must be set before LoadAd, which checks the index against it.
    TotalAdsCount = static_cast<int>(ads.size());
    LoadAd(PresentAdIndex);
    return;
  }
  LoadLocalGameData();
  LoadGameScene();
}

void MenuAdHandler_Vantrel::LoadAd(int /*AdIndex*/) {
  // An index past the list, or an entry of no start-up kind, goes straight on: stopping there
  // would leave the program in its first scene for good.
  if (PresentAdIndex < 0 || PresentAdIndex >= TotalAdsCount || !ServerDataHandler::Instance) {
    LoadGameScene();
    return;
  }
  const ADS entry = ServerDataHandler::Instance->BaseData.MenuAds[static_cast<size_t>(PresentAdIndex)];
  PluginManager* pm = PluginManager::Instance.get();
  switch (entry) {
    case ADS::ADMOB:
      // Only an ad that is already loaded is shown; the start-up does not wait here for one to
      // arrive.
      if (!pm || pm->LoadedAd != ADS::ADMOB) {
        LoadGameScene();
        return;
      }
      pm->ShowInterstialAd();
      SetAdLoaded(true);
      // The ad network handler goes on when the ad is over (OnAdCloseMainThread); an ad that
      // was not shown at all (expired meanwhile) goes on now.
      if (!AdmobHandler_Vantrel::Instance || !AdmobHandler_Vantrel::Instance->interstitialShowing()) LoadGameScene();
      return;
    case ADS::VANTREL:
      // The flag set below marks an attempt, not a display: it stays set even if the coroutine
      // finds the game installed or the picture unreadable.
      StartCoroutine(LoadVantrelAd());
      SetAdLoaded(true);
      return;
    default:
      LoadGameScene();
      return;
  }
}

engine::Co MenuAdHandler_Vantrel::LoadVantrelAd() {
  const std::string path = PicturePath();
  const CommonData* common = Common();
  const std::string package = common ? common->MenuAd.VantrelAd.PackageName : std::string();
  // An installed game skips the read and leaves the image empty, so one test below handles both
  // this case and a failed read.
  const bool installed = VantrelLibHandler_Vantrel::Instance && VantrelLibHandler_Vantrel::Instance->IsGameAlreadyInstalled(package);
  // The stored file passed the checks when it was downloaded; it is checked again because the
  // data folder is not ours alone. It is read on a worker (a large picture would stall the
  // start-up's frame), and the hand-off waits for it as it waits for the panel.
  auto loaded = std::make_shared<engine::PictureFile::Loaded>();
  if (!installed) {
    reading_ = true;
    engine::Co read = engine::PictureFile::ReadAsync(path, kMaxShownWidth, kMaxShownHeight, loaded);
    co_await read;
    // No suspension point lies between clearing this and activating the panel, so the coroutine
    // does not yield with both signs of showing() off while a picture is on its way.
    reading_ = false;
  }
  if (loaded->image.empty()) {
    engine::Log::Info("MenuAdHandler_Vantrel: no house ad (" + (installed ? "promoted game installed" : loaded->error) + ")");
    engine::Ref<MenuAdHandler_Vantrel> self(this);
    MainThread::Call([self] {
      if (MenuAdHandler_Vantrel* h = self.get()) h->GooglePlayGamesMainThread();
    });
    co_return;
  }
  // The size is copied before the image is moved into the texture store; afterwards loaded->image
  // must not be relied on.
  menuAdTextureWidth = loaded->image.width;
  menuAdTextureHeight = loaded->image.height;
  engine::DynamicTextures::Set(kTexture, std::move(loaded->image));
  if (menuAd) menuAd->texture = std::string("dyn:") + kTexture;
  if (MenuAd) MenuAd->SetActive(true);
  co_await engine::NextFrame();
}

void MenuAdHandler_Vantrel::GooglePlayGamesMainThread() {
  LoadLocalGameData();
  LoadGameScene();
}

void MenuAdHandler_Vantrel::OnAdClick() {
  const CommonData* common = Common();
  if (!common) return;
  sdk::WebLinks::Open("market://details?id=" + common->MenuAd.VantrelAd.PackageName);
}

void MenuAdHandler_Vantrel::Close() {
  // Hidden first: a panel that is up holds the start-up's hand-off back.
  DisableMenuAd();
  LoadLocalGameData();
  LoadGameScene();
}

void MenuAdHandler_Vantrel::DisableMenuAd() {
  if (MenuAd) MenuAd->SetActive(false);
}

void MenuAdHandler_Vantrel::LoadGameScene() {
  if (PluginManager::Instance) PluginManager::Instance->LeaveFirstSceneOnce();
}

// Acts on return only: coming back, for instance from the store page opened by a tap, closes a
// panel that is still up in BaseScene, and the start-up goes on.
void MenuAdHandler_Vantrel::OnApplicationPause(bool paused) {
  if (paused || !MenuAd || !MenuAd->activeSelf()) return;
  if (engine::Engine::Get().scenes().activeSceneName() == "BaseScene") Close();
}

void MenuAdHandler_Vantrel::ShowInterstitial() {
  if (PluginManager::Instance) PluginManager::Instance->ShowLevelCompletedInterstitialAd();
}

void MenuAdHandler_Vantrel::ShowRewardedVideo() {
  if (PluginManager::Instance) PluginManager::Instance->ShowRewardedVideoAd();
}

void MenuAdHandler_Vantrel::RequestInterstitial() {
  if (PluginManager::Instance) PluginManager::Instance->RequestInterstitial();
}

void MenuAdHandler_Vantrel::Purchase() {
  if (VantrelLibHandler_Vantrel::Instance) VantrelLibHandler_Vantrel::Instance->NativeSharing(NativeShare::COMMON);
}

void MenuAdHandler_Vantrel::Download(const std::string& assetPackName) { StartCoroutine(DownloadFile(assetPackName)); }

engine::Co MenuAdHandler_Vantrel::DownloadFile(std::string /*assetPackName*/) {
  co_await engine::NextFrame();
  LoadGameScene();
}

engine::Co MenuAdHandler_Vantrel::loadScene(std::string SceneName) {
  co_await engine::NextFrame();
  std::shared_ptr<engine::AsyncOperation> op = engine::Engine::Get().scenes().LoadSceneAsync(SceneName);
  // Activation is held back while the bar and text are updated, and released once progress reaches
  // 0.9.
  op->allowSceneActivation = false;
  while (!op->isDone) {
    if (progressBar) progressBar->fillAmount = op->progress;
    // The cast cuts off the fraction: progress 0.456 gives 45.6 and shows as 45%.
    if (progressText) progressText->text = "Loading..." + std::to_string(static_cast<int>(op->progress * 100.0f)) + "%";
    if (op->progress >= 0.9f) op->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
}
