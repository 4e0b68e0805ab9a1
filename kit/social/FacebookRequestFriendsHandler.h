#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "kit/social/FacebookRequestRecords.h"
#include "kit/social/SocialEvent.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine
struct CallMethod;

// The friends screen's controller: its login state (a login button until the player is logged
// in, then the request panel), the friends list and the game requests fetched from the social
// network's Graph, the requests grouped by sender, and the set of ticked friends with the
// select-all box and the ask button. Opened by the menu's "Friends" button (wired to it); the
// back key and its close button close it.
class FacebookRequestFriendsHandler : public engine::Component, public engine::ButtonClickHandler {
 public:
  static inline engine::Ref<FacebookRequestFriendsHandler> Instance;
  // The list behind the static event below: the live engine's, so a new engine starts with none.
  struct Events : engine::EngineState {
    engine::Event<const ::FacebookFriends&> OnFacebookFriendsLoaded;
  };
  // Raised with every friends list that arrives (the list's rows are built from it).
  static inline SocialEvent<Events, const ::FacebookFriends&> OnFacebookFriendsLoaded{&Events::OnFacebookFriendsLoaded};

  engine::Ref<engine::GameObject> m_FacebookLoginButton;
  // The panel with the list and its buttons, shown once logged in.
  engine::Ref<engine::GameObject> m_FacebookRequestButton;
  engine::Ref<engine::Toggle> SelectAll;
  engine::Ref<engine::Button> AskSelectedButton;
  // A line that says what the list is waiting for or why it is empty.
  engine::Ref<engine::Text> txt_Status;
  ::AppRequests AppRequests;
  ::FacebookFriends FacebookFriends;
  // Sender id -> that sender's requests by kind.
  std::map<std::string, AppRequestsAskGet> AppRequestsByFriend;
  // Ids of the ticked friends, each once, in the order they were ticked.
  std::vector<std::string> selectedFriends;

  static inline const std::string kOpenButton = "Friends";
  static inline const std::string kCloseButton = "FriendsClose";

  void LoginButton();
  void OnAuthenticated();
  void OnAuthenticateFailed();
  void LoadName(const std::string& name);
  // Replaces the grouping with that of these requests (a new delivery replaces the last one).
  void DivideAppRequestByFriend(const ::AppRequests& appRequests);
  void AskSelected();
  // Fetches the game requests, then the friends list.
  void GetAllAppRequests();
  void GetGameAuthenticatedAllFriends();
  // A friend ticked or unticked; ticking one already listed lists it once all the same.
  void SelectFriend(const std::string& userId);
  void UnselectFriend(const std::string& userId);
  // Forgets the ticked friends, and clears the select-all box without touching the rows.
  void ClearSelection();
  // Opens and closes the screen.
  void Show();
  void Close();

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  void OnButtonClick(const std::string& buttonName) override;

 private:
  void ShowLoggedIn(bool loggedIn);
  void SetStatus(const std::string& phrase);
  void OnFriendsAnswer(const nlohmann::json& doc, bool ok, const std::string& error);
  void SignOut();

  int authenticatedId_ = 0;
  int failedId_ = 0;
  int nameId_ = 0;
  std::shared_ptr<CallMethod> backEntry_;
};
