/*
 * Runs the login choice and relays the provider's results to the screens. For Facebook, Login()
 * only asks the provider to start; the outcome returns through the handlers subscribed in
 * OnEnable(), so it is passed on only while this component is enabled. A guest login finishes
 * inside Login() and stores nothing in the preferences.
 */
#include "kit/social/LoginHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"

using engine::Log;
using engine::Preferences;

void LoginHandler::Awake() {
  if (!Instance) Instance = this;
}

void LoginHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The callbacks capture this, so the ids are kept for OnDisable() to remove each one before the
// object goes away.
void LoginHandler::OnEnable() {
  using F = FacebookHandler_Vantrel;
  authenticatedId_ = F::FacebookAuthenticated.Subscribe([this](LoginType t) { OnFacebookAuthenticated(t); });
  failedId_ = F::FacebookAuthenticateFailed.Subscribe([this] { OnFacebookAuthenticationFailed(); });
  shareId_ = F::FacebookShare.Subscribe([this] { FacebookShare(); });
  pictureId_ = F::FacebookLoadPicture.Subscribe([this](const Sprite& s) { OnFacebookLoadPicture(s); });
  nameId_ = F::FacebookLoadName.Subscribe([this](const std::string& n) { OnFacebookLoadName(n); });
}

void LoginHandler::OnDisable() {
  using F = FacebookHandler_Vantrel;
  F::FacebookAuthenticated.Unsubscribe(authenticatedId_);
  F::FacebookAuthenticateFailed.Unsubscribe(failedId_);
  F::FacebookShare.Unsubscribe(shareId_);
  F::FacebookLoadPicture.Unsubscribe(pictureId_);
  F::FacebookLoadName.Unsubscribe(nameId_);
}

void LoginHandler::Login(LoginType type) {
  // Set before the outcome is known, and a failed login does not set it back.
  loginType = type;
  switch (type) {
    case LoginType::GUEST:
      // A guest has no picture: subscribers keep whatever they show instead of an empty one.
      playerPicture = {};
      // Raised before the name is set, so its subscribers still see the earlier playerName.
      Authenticated.Raise();
      OnFacebookLoadName(kGuestName);
      break;
    case LoginType::FACEBOOK:
      if (PluginManager::Instance && PluginManager::Instance->isInternetAvailable) {
        if (FacebookHandler_Vantrel::Instance) FacebookHandler_Vantrel::Instance->Login();
      } else if (PluginManager::Instance) {
        PluginManager::Instance->ShowToast(KitGame::Current().Translate("Network Not Available"));
      }
      break;
    case LoginType::TWITTER:
      break;
  }
}

LoginHandler::LoginType LoginHandler::getAuthenticatedType() {
  int stored = Preferences::Instance().GetInt(kAuthenticationTypeKey, 0);
  // A missing key and an unknown number both give GUEST; isAuthenticated() tells whether something
  // is stored.
  LoginType type = stored == 1 ? LoginType::FACEBOOK : stored == 2 ? LoginType::TWITTER : LoginType::GUEST;
  Log::Error(std::string("Login: authenticated type ") + ToString(type));
  return type;
}

bool LoginHandler::isAuthenticated() { return Preferences::Instance().HasKey(kAuthenticationTypeKey); }

void LoginHandler::SignOut() {
  // The stored type is read before its key is deleted, as it decides whether the provider is
  // signed out too.
  if (getAuthenticatedType() == LoginType::FACEBOOK && FacebookHandler_Vantrel::Instance)
    FacebookHandler_Vantrel::Instance->SignOut();
  Preferences::Instance().DeleteKey(kAuthenticationTypeKey);
  Preferences::Instance().DeleteKey(kPlayerNameKey);
  playerName.clear();
  playerPicture = {};
  Log::Error("Sign OUt Successfully");
}

void LoginHandler::OnFacebookAuthenticated(LoginType) {
  // Stored before the event, so a subscriber asking for the authenticated type already gets the
  // new one.
  Preferences::Instance().SetInt(kAuthenticationTypeKey, static_cast<int>(LoginType::FACEBOOK));
  Authenticated.Raise();
}

void LoginHandler::OnFacebookLoadName(const std::string& name) {
  playerName = name;
  LoadName.Raise(name);
}

void LoginHandler::OnFacebookLoadPicture(const Sprite& image) {
  playerPicture = image;
  LoadPicture.Raise(image);
}
