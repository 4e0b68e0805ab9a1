/*
 * Turns button names into login requests and login events into a scene change. OnButtonClick
 * routes a name to its method, and the three login methods pass CheckAgreements before they reach
 * LoginHandler. The outcome comes back through the two events subscribed to between OnEnable and
 * OnDisable. Both event handlers, and Start when it finds a stored login while offline, end in
 * LoadNextSceneOnce, where leaving_ lets just the first call through.
 */
#include "kit/social/LoginSceneCalls.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Toggle.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "kit/social/LoginHandler.h"

using engine::Log;

namespace {

struct LoginSceneLoads : engine::EngineState {
  int count = 0;
};

void Toast(const std::string& phrase) {
  if (PluginManager::Instance) PluginManager::Instance->ShowToast(KitGame::Current().Translate(phrase));
}

}  // namespace

void LoginSceneCalls::Load(engine::FieldReader& r) {
  Loading = r.Object("Loading");
  privacyPolicyCheckbox = r.Get<engine::Toggle>("privacyPolicyCheckbox");
  userAgreementCheckbox = r.Get<engine::Toggle>("userAgreementCheckbox");
  LanguageSelection = r.Object("LanguageSelection");
}

void LoginSceneCalls::Awake() {
  // The member's present value goes in as the fallback, so "LoadingPage" stands when the setting
  // is absent.
  NextScene = engine::Settings::GetString("LoginSceneCalls.NextScene", NextScene);
  privacyPolicyURL = engine::Settings::GetString("LoginSceneCalls.privacyPolicyURL", privacyPolicyURL);
  userAgreementURL = engine::Settings::GetString("LoginSceneCalls.userAgreementURL", userAgreementURL);
}

void LoginSceneCalls::OnEnable() {
  // The callbacks capture this, so the ids are kept for OnDisable to drop both subscriptions; a
  // callback left behind could run on a screen that is gone.
  authenticatedId_ = LoginHandler::Authenticated.Subscribe([this] { OnAuthenticated(); });
  failedId_ = LoginHandler::AuthenticateFailed.Subscribe([this] { OnAuthentionFailed(); });
}

void LoginSceneCalls::OnDisable() {
  LoginHandler::Authenticated.Unsubscribe(authenticatedId_);
  LoginHandler::AuthenticateFailed.Unsubscribe(failedId_);
}

// The screen is for players without a stored provider login: one who has one is signed back in
// (which goes on to the next scene, whatever the answer) or, offline, goes on at once.
void LoginSceneCalls::Start() {
  LoginHandler* hub = LoginHandler::Instance.get();
  if (!hub || !hub->isAuthenticated()) return;
  if (PluginManager::Instance && PluginManager::Instance->isInternetAvailable) hub->Login(hub->getAuthenticatedType());
  else LoadNextSceneOnce();
}

void LoginSceneCalls::OnButtonClick(const std::string& buttonName) {
  // Once the next scene has been asked for, clicks are ignored, so no new login or page opens from
  // a screen on its way out.
  if (leaving_) return;
  if (buttonName == "Guest") Guest();
  else if (buttonName == "Facebook") Facebook();
  else if (buttonName == "Twitter") Twitter();
  else if (buttonName == "PrivacyPolicyLink") PrivacyPolicy();
  else if (buttonName == "UserAgreementLink") UserAgreements();
  else if (buttonName == "Language") OnLanguageSelectionClick();
}

bool LoginSceneCalls::CheckAgreements() {
  engine::Toggle* privacy = privacyPolicyCheckbox.get();
  engine::Toggle* agreement = userAgreementCheckbox.get();
  // A checkbox that is not there counts as unticked. With privacy ticked and the agreement toggle
  // missing, the result is false and the toast names the user agreement.
  if (privacy && privacy->isOn() && agreement && agreement->isOn()) return true;
  Toast(!privacy || !privacy->isOn() ? "Please Agree Privacy Policy" : "Please Agree User Agreement");
  return false;
}

void LoginSceneCalls::Guest() {
  if (CheckAgreements() && LoginHandler::Instance) LoginHandler::Instance->Login(LoginHandler::LoginType::GUEST);
}

void LoginSceneCalls::Facebook() {
  if (CheckAgreements() && LoginHandler::Instance) LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
}

// No Twitter provider exists in this build: the hub starts nothing, and the player is told so
// rather than left with a button that does nothing.
void LoginSceneCalls::Twitter() {
  if (!CheckAgreements()) return;
  if (LoginHandler::Instance) LoginHandler::Instance->Login(LoginHandler::LoginType::TWITTER);
  Toast("Twitter Login Not Available");
}

void LoginSceneCalls::PrivacyPolicy() { engine::Application::OpenURL(privacyPolicyURL); }

void LoginSceneCalls::UserAgreements() { engine::Application::OpenURL(userAgreementURL); }

void LoginSceneCalls::OnAuthenticated() {
  // The indicator goes on before the scene is asked for, so it can cover the load.
  if (engine::GameObject* l = Loading.get()) l->SetActive(true);
  LoadNextSceneOnce();
}

void LoginSceneCalls::OnAuthentionFailed() {
  Toast("Authentication Failed");
  LoadNextSceneOnce();
}

void LoginSceneCalls::OnLanguageSelectionClick() {
  if (engine::GameObject* picker = LanguageSelection.get()) picker->SetActive(true);
}

void LoginSceneCalls::LoadNextSceneOnce() {
  if (leaving_) return;
  // Set before LoadScene, so that a second login event, or one raised during the load, returns
  // above and neither counts nor loads again.
  leaving_ = true;
  ++engine::Engine::Get().State<LoginSceneLoads>().count;
  Log::Info("LoginSceneCalls: loading " + NextScene);
  engine::Engine::Get().scenes().LoadScene(NextScene);
}

int LoginSceneCalls::nextSceneLoads() {
  // Looks the state up without creating it; a run in which no screen has moved on yet gives 0.
  const LoginSceneLoads* loads = engine::Engine::FindCurrent<LoginSceneLoads>();
  return loads ? loads->count : 0;
}
