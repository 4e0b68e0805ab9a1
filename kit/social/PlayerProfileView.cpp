/*
 * Mirrors the login hub's player name and picture onto a card and starts the sharing of the game's
 * link. Start draws once unconditionally; after that Update compares the hub's two strings with
 * the pair Show last stored and redraws only on a difference. A missing hub reads as two empty
 * strings, which hides the card. A press of the share button reaches Share, which ends either in
 * the Facebook handler or in a toast.
 */
#include "kit/social/PlayerProfileView.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "kit/social/LoginHandler.h"

namespace {

void Toast(const std::string& phrase) {
  if (PluginManager::Instance) PluginManager::Instance->ShowToast(KitGame::Current().Translate(phrase));
}

}  // namespace

void PlayerProfileView::Load(engine::FieldReader& r) {
  Card = r.Object("Card");
  Name = r.Get<engine::Text>("Name");
  Picture = r.Get<engine::RawImage>("Picture");
  DefaultPicture = r.Object("DefaultPicture");
}

void PlayerProfileView::Start() {
  const LoginHandler* hub = LoginHandler::Instance.get();
  // Drawn without a comparison: the remembered strings start empty, so for an empty profile Update
  // would see no change and leave the card as the scene had it.
  Show(hub ? hub->playerName : std::string(), hub ? hub->playerPicture.texture : std::string());
}

// The hub's profile changes on its events and at sign-out (which raises none), so the card
// follows the hub's fields rather than the events.
void PlayerProfileView::Update() {
  const LoginHandler* hub = LoginHandler::Instance.get();
  const std::string name = hub ? hub->playerName : std::string();
  const std::string texture = hub ? hub->playerPicture.texture : std::string();
  if (name != shownName_ || texture != shownTexture_) Show(name, texture);
}

void PlayerProfileView::Show(const std::string& name, const std::string& texture) {
  // Stored even when a widget is missing, so the next Update finds no difference and does not
  // redraw every frame.
  shownName_ = name;
  shownTexture_ = texture;
  if (engine::GameObject* card = Card.get()) card->SetActive(!name.empty());
  if (engine::Text* t = Name.get()) t->text = name;
  if (engine::RawImage* p = Picture.get()) {
    p->texture = texture;
    p->gameObject()->SetActive(!texture.empty());
  }
  if (engine::GameObject* icon = DefaultPicture.get()) icon->SetActive(texture.empty());
}

void PlayerProfileView::OnButtonClick(const std::string& buttonName) {
  if (buttonName == kShareButton) Share();
}

void PlayerProfileView::Share() {
  FacebookHandler_Vantrel* fb = FacebookHandler_Vantrel::Instance.get();
  const ServerDataHandler* data = ServerDataHandler::Instance.get();
  // A missing plugin manager counts as being offline, and is tested first because the next operand
  // dereferences it.
  if (!PluginManager::Instance || !PluginManager::Instance->isInternetAvailable) return Toast("Internet Not Available");
  if (!fb || !data || data->BaseData.Share.FacebookShare.empty()) return Toast("Share Not Available");
  fb->FacebookshareMainThread();
}
