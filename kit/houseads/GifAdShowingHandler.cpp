/*
 * Plays the stored promotional clip on the menu panel and opens the promoted game's store page on
 * a tap. OnEnable asks GifAdLoadingHandler whether a clip was reported, and either starts the
 * VideoPlayer coroutine or hides the panel. The coroutine polls the player and keeps the panel at
 * scale zero until the clip is prepared. isLoaded links the two: once playback has started, a
 * later enable no longer hides the panel.
 */
#include "kit/houseads/GifAdShowingHandler.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/houseads/GifAdLoadingHandler.h"
#include "kit/houseads/PanelButtons.h"
#include "sdk/native/WebLinks.h"

namespace {

const GifAd* Config() { return ServerDataHandler::Instance ? &ServerDataHandler::Instance->CommonData.GifAd : nullptr; }

// A missing loader counts as "nothing downloaded".
bool Downloaded() { return GifAdLoadingHandler::Instance && GifAdLoadingHandler::Instance->isDownloaded; }

}  // namespace

void GifAdShowingHandler::Load(engine::FieldReader& r) {
  board = r.Get<engine::RawImage>("board");
  videoPlayer = r.Get<engine::VideoPlayer>("videoPlayer");
  GameName = r.Get<engine::Text>("GameName");
}

void GifAdShowingHandler::Awake() {
  if (!Instace) Instace = this;
  // Without a parent there is no panel, so the buttons are looked up below this object instead.
  engine::GameObject* root = panel() ? panel() : gameObject();
  PanelButtons::Wire(root, "GifAdBoard", this, &GifAdShowingHandler::onClick);
  PanelButtons::Wire(root, "GifAdInstall", this, &GifAdShowingHandler::onClick);
  PanelButtons::Wire(root, "GifAdClose", this, &GifAdShowingHandler::HideAd);
}

void GifAdShowingHandler::OnDestroy() {
  if (Instace == this) Instace = nullptr;
}

engine::GameObject* GifAdShowingHandler::panel() const {
  engine::Transform* parent = transform().parent();
  return parent ? parent->gameObject() : nullptr;
}

void GifAdShowingHandler::SetPanelScale(float scale) {
  if (engine::GameObject* p = panel()) p->transform().localScale = glm::vec3(scale);
}

void GifAdShowingHandler::OnEnable() {
  if (Downloaded()) {
    StartCoroutine(VideoPlayer());
  } else if (!isLoaded) {
    if (engine::GameObject* p = panel()) p->SetActive(false);
  }
}

engine::Co GifAdShowingHandler::VideoPlayer() {
  const GifAd* config = Config();
  if (GameName) GameName->text = config ? config->gameName : std::string();
  if (!videoPlayer) co_return;
  // A panel shown again (the main menu came back) goes on with the clip it already prepared.
  const std::string clip = GifAdLoadingHandler::VideoPath();
  if (videoPlayer->url != clip || !videoPlayer->isPrepared()) {
    videoPlayer->url = clip;
    videoPlayer->targetTexture = kTexture;
    videoPlayer->Prepare();
  }
  // Each round either starts playback and ends, or sets scale zero and waits a second. A clip
  // prepared 2.5 seconds after the first check appears at the fourth, about three seconds in.
  while (true) {
    // A player that failed stays unprepared; the panel then stays invisible while enabled.
    if (videoPlayer && videoPlayer->isPrepared()) {
      SetPanelScale(1.0f);
      if (engine::GameObject* p = panel()) engine::Log::Info(p->name);
      // The player draws into targetTexture kTexture and the board reads the same name behind the
      // "dyn:" prefix, so both must change together.
      if (board) board->texture = std::string("dyn:") + kTexture;
      videoPlayer->Play();
      isLoaded = true;
      co_return;
    }
    SetPanelScale(0.0f);
    co_await engine::WaitForSeconds(1.0f);
  }
}

void GifAdShowingHandler::showAd() {
  if (engine::GameObject* p = panel()) p->SetActive(true);
}

void GifAdShowingHandler::HideAd() {
  if (engine::GameObject* p = panel()) p->SetActive(false);
}

void GifAdShowingHandler::onClick() {
  // Read anew on each tap; without server data a tap does nothing.
  const GifAd* config = Config();
  if (config) sdk::WebLinks::Open("market://details?id=" + config->gamePackage);
}
