#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Toggle;
}

// The login screen: three ways in (guest, the social network, Twitter), allowed only once the
// privacy policy and the user agreement are ticked; links to both pages and the language picker.
// After the login ends, successful or not, it goes on to its own next scene
// ("LoginSceneCalls.NextScene"), once: the plugin manager's NextScene may be this very scene.
// A player whose provider login is stored passes straight through (signed back in when online).
class LoginSceneCalls : public engine::Component, public engine::ButtonClickHandler {
 public:
  // Shown while the next scene loads.
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::Toggle> privacyPolicyCheckbox;
  engine::Ref<engine::Toggle> userAgreementCheckbox;
  // The language picker.
  engine::Ref<engine::GameObject> LanguageSelection;
  // Where the screen goes on to, and the two pages (settings "LoginSceneCalls.*").
  std::string NextScene = "LoadingPage";
  std::string privacyPolicyURL;
  std::string userAgreementURL;

  // The login buttons: each starts its login when both boxes are ticked.
  void Guest();
  void Facebook();
  void Twitter();
  // Both boxes ticked; otherwise a toast names the first box left unticked.
  bool CheckAgreements();
  void PrivacyPolicy();
  void UserAgreements();
  void OnAuthenticated();
  void OnAuthentionFailed();
  void OnLanguageSelectionClick();
  // How many times a login screen of this run asked for its next scene (probes, tests); kept by
  // the engine, since the screen itself goes with the scene it leaves.
  static int nextSceneLoads();

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnButtonClick(const std::string& buttonName) override;

 private:
  void LoadNextSceneOnce();

  int authenticatedId_ = 0;
  int failedId_ = 0;
  bool leaving_ = false;
};
