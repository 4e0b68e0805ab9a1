/*
 * Runs the exit page's picture, back-button entry and three buttons. Each enabling refreshes the
 * picture first and then puts the page's closing action on the back stack, so the back key and the
 * cancel button both end in cancleQuit. The encoded bytes come from PluginManager; the decoded
 * image goes to a named dynamic texture that the raw image refers to by name.
 */
#include "kit/core/ExitGamePage.h"

#include <stb_image.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/DynamicTextures.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/RawImage.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "sdk/native/WebLinks.h"

namespace {

StackManager* Stack() {
  return VantrelLibHandler_Vantrel::Instance ? VantrelLibHandler_Vantrel::Instance->StackManager : nullptr;
}

}  // namespace

void ExitGamePage::Awake() {
  if (engine::Transform* t = gameObject()->transform().Find("Box/ExitGame/ExitPicture")) exitTexture = t->gameObject();
}

void ExitGamePage::OnEnable() {
  ShowPicture();
  if (StackManager* stack = Stack()) {
    engine::Ref<ExitGamePage> self(this);
    // The earlier entry is handed back in and the returned one kept, because closing needs that
    // exact entry. The callback holds a Ref and tests it, since the stack entry may outlive the
    // page.
    callMethod = stack->PushUnlessTop(callMethod, [self] {
      if (self) self->cancleQuit();
    });
  }
}

// The header's size is read before decoding, so a small file cannot ask for a huge image.
void ExitGamePage::ShowPicture() {
  const std::string& bytes = PluginManager::Instance ? PluginManager::Instance->gameExitTexture : std::string();
  // While no picture is shown, every opening tries again, so a download that finishes later still
  // appears.
  if (bytes.size() != shownBytes_ || !hasPicture_) {
    shownBytes_ = bytes.size();
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The product is taken in long long because two large int sides could overflow. The limit is
    // 16,777,216 pixels: 8192 x 2048 just passes, 5000 x 4000 does not.
    const bool fits = !bytes.empty() && stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels) &&
                      static_cast<long long>(w) * h <= kMaxPixels;
    engine::PixelImage image;
    if (fits) image = engine::PixelImage::Decode(data, bytes.size());
    // Must be read before the move below, which gives the image away.
    hasPicture_ = !image.empty();
    if (hasPicture_) engine::DynamicTextures::Set(kTexture, std::move(image));
    else if (!bytes.empty()) engine::Log::Warning("Exit page: the featured game's picture cannot be shown");
  }
  if (engine::GameObject* picture = exitTexture.get()) {
    picture->SetActive(hasPicture_);
    if (auto* raw = picture->GetComponent<engine::RawImage>(); raw && hasPicture_) raw->texture = std::string("dyn:") + kTexture;
  }
  if (engine::Transform* none = gameObject()->transform().Find("Box/ExitGame/ExitNoPicture")) none->gameObject()->SetActive(!hasPicture_);
}

void ExitGamePage::onExitPage() { engine::Application::Quit(); }

void ExitGamePage::cancleQuit() {
  // The entry is removed before the reset, which drops the page's only handle to it.
  if (StackManager* stack = Stack()) stack->Remove(callMethod);
  callMethod.reset();
  gameObject()->SetActive(false);
}

void ExitGamePage::openExitgameURL() {
  const std::string package = ServerDataHandler::Instance ? ServerDataHandler::Instance->BaseData.ExitGame.gamePackage : "";
  if (!sdk::WebLinks::Open("market://details?id=" + package))
    engine::Log::Warning("Exit page: no valid package for the featured game ('" + package + "')");
}

void ExitGamePage::OnButtonClick(const std::string& buttonName) {
  if (buttonName == "ExitQuit") onExitPage();
  else if (buttonName == "ExitCancel") cancleQuit();
  else if (buttonName == "ExitGame") openExitgameURL();
}
