#pragma once
#include <string>

#include "engine/core/Component.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "kit/social/LoginType.h"
#include "kit/social/SocialEvent.h"

// The login hub between the screens (the login scene, the friends screen) and the login
// providers: starts the chosen login, remembers which provider login succeeded, and passes the
// provider's results on as its own five static events. Lives in the first scene with the kit, so
// every later scene finds it. Only the social network is backed by a provider; a Twitter login
// starts nothing.
class LoginHandler : public engine::Component {
 public:
  using LoginType = ::LoginType;
  using Sprite = FacebookHandler_Vantrel::Sprite;

  static inline engine::Ref<LoginHandler> Instance;
  // The lists behind the static events below: the live engine's, so a new engine starts with none.
  struct Events : engine::EngineState {
    engine::Event<> Authenticated;
    engine::Event<> AuthenticateFailed;
    engine::Event<> Share;
    engine::Event<const Sprite&> LoadPicture;
    engine::Event<const std::string&> LoadName;
  };
  // A login succeeded.
  static inline SocialEvent<Events> Authenticated{&Events::Authenticated};
  // A login failed (refused, cancelled, an error).
  static inline SocialEvent<Events> AuthenticateFailed{&Events::AuthenticateFailed};
  // Passed on from the provider's share event.
  static inline SocialEvent<Events> Share{&Events::Share};
  // The player's picture (a guest has none, so none is raised for a guest).
  static inline SocialEvent<Events, const Sprite&> LoadPicture{&Events::LoadPicture};
  // The player's name ("Guest" for a guest).
  static inline SocialEvent<Events, const std::string&> LoadName{&Events::LoadName};

  // Preference keys: the provider of the last successful provider login, and the player's name.
  static inline const std::string kAuthenticationTypeKey = "login_page_authetication_type";
  static inline const std::string kPlayerNameKey = "player_name";
  static constexpr const char* kGuestName = "Guest";

  // The kind of the last login started.
  LoginType loginType = LoginType::GUEST;
  // The player as last reported (a screen that opens after the events were raised shows these):
  // the name ("" before any login and after sign-out) and the picture (no texture when none came).
  std::string playerName;
  Sprite playerPicture;

  // Starts a login of that kind (see the events).
  void Login(LoginType type);
  // The stored provider of the last successful provider login; GUEST when none is stored.
  LoginType getAuthenticatedType();
  // Whether a provider login is stored.
  bool isAuthenticated();
  // Signs out of the stored provider and forgets the stored login and name.
  void SignOut();

  // The social network's results, passed on as the hub's events (a success is stored first).
  void OnFacebookAuthenticated(LoginType type);
  void OnFacebookAuthenticationFailed() { AuthenticateFailed.Raise(); }
  void OnFacebookLoadName(const std::string& name);
  void OnFacebookLoadPicture(const Sprite& image);
  void FacebookShare() { Share.Raise(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int authenticatedId_ = 0;
  int failedId_ = 0;
  int shareId_ = 0;
  int pictureId_ = 0;
  int nameId_ = 0;
};
