/*
 * Fills the friends screen through two requests in a row: the app requests, then the friends list,
 * which goes out through OnFacebookFriendsLoaded. A login heard from LoginHandler starts that
 * chain, as does reopening the screen while logged in. Login events are heard only between
 * OnEnable and OnDisable, whereas Graph answers may come at any time, so their callbacks hold a
 * Ref and test it first. Ticks are kept here as ids, apart from the rows.
 */
#include "kit/social/FacebookRequestFriendsHandler.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/FacebookFriendsHandler.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "kit/social/LoginHandler.h"

using engine::Log;

namespace {

void Toast(const std::string& phrase) {
  if (PluginManager::Instance) PluginManager::Instance->ShowToast(KitGame::Current().Translate(phrase));
}

StackManager* BackStack() {
  return VantrelLibHandler_Vantrel::Instance ? VantrelLibHandler_Vantrel::Instance->StackManager : nullptr;
}

}  // namespace

void FacebookRequestFriendsHandler::Load(engine::FieldReader& r) {
  m_FacebookLoginButton = r.Object("m_FacebookLoginButton");
  m_FacebookRequestButton = r.Object("m_FacebookRequestButton");
  SelectAll = r.Get<engine::Toggle>("SelectAll");
  AskSelectedButton = r.Get<engine::Button>("AskSelectedButton");
  txt_Status = r.Get<engine::Text>("txt_Status");
}

void FacebookRequestFriendsHandler::Awake() {
  if (!Instance) Instance = this;
}

void FacebookRequestFriendsHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FacebookRequestFriendsHandler::OnEnable() {
  // These callbacks capture a plain this, so the ids are kept for OnDisable to unsubscribe them
  // before the object can go away.
  authenticatedId_ = LoginHandler::Authenticated.Subscribe([this] { OnAuthenticated(); });
  failedId_ = LoginHandler::AuthenticateFailed.Subscribe([this] { OnAuthenticateFailed(); });
  nameId_ = LoginHandler::LoadName.Subscribe([this](const std::string& n) { LoadName(n); });
  if (StackManager* stack = BackStack()) {
    engine::Ref<FacebookRequestFriendsHandler> self(this);
    // OnDisable removes the entry but keeps the pointer, so on reopening the former entry is
    // offered here, and whatever comes back is the one to remove next time.
    backEntry_ = stack->PushUnlessTop(backEntry_, [self] {
      if (self) self->Close();
    });
  }
  // Coming back to the screen while logged in shows what the network holds now.
  if (started && FacebookHandler_Vantrel::Instance && FacebookHandler_Vantrel::Instance->IsLoggedIn()) GetAllAppRequests();
}

void FacebookRequestFriendsHandler::OnDisable() {
  LoginHandler::Authenticated.Unsubscribe(authenticatedId_);
  LoginHandler::AuthenticateFailed.Unsubscribe(failedId_);
  LoginHandler::LoadName.Unsubscribe(nameId_);
  if (StackManager* stack = BackStack(); stack && backEntry_) stack->Remove(backEntry_);
}

void FacebookRequestFriendsHandler::Start() {
  ShowLoggedIn(false);
  if (engine::Toggle* all = SelectAll.get()) {
    engine::Ref<FacebookRequestFriendsHandler> self(this);
    // Added here and not in OnEnable, which runs at every opening and would add a further listener
    // each time.
    all->onValueChanged.push_back([self](bool on) {
      if (self && FacebookFriendsHandler::Instance) FacebookFriendsHandler::Instance->SetAllChecked(on);
    });
  }
  LoginHandler* hub = LoginHandler::Instance.get();
  // A player whose last login was of this type is logged in without a press; the answer arrives in
  // OnAuthenticated, which loads the lists. OnEnable leaves the first load to this path by testing
  // started.
  if (hub && hub->getAuthenticatedType() == LoginHandler::LoginType::FACEBOOK) hub->Login(LoginHandler::LoginType::FACEBOOK);
}

void FacebookRequestFriendsHandler::OnButtonClick(const std::string& buttonName) {
  // Handled before the active check below, because the screen is normally inactive when its
  // opening button is pressed.
  if (buttonName == kOpenButton) {
    // Like every menu button, opening waits until the main menu has arrived (and nothing is over it).
    if (KitGame::Current().GameState() == KitGame::kStateMenu) Show();
    return;
  }
  // The remaining buttons count only while the screen is open.
  if (!isActiveAndEnabled()) return;
  if (buttonName == kCloseButton) Close();
  else if (buttonName == "FriendsLogin") LoginButton();
  else if (buttonName == "AskSelected") AskSelected();
  else if (buttonName == "FriendsSignOut") SignOut();
}

void FacebookRequestFriendsHandler::Show() { gameObject()->SetActive(true); }

void FacebookRequestFriendsHandler::Close() { gameObject()->SetActive(false); }

void FacebookRequestFriendsHandler::LoginButton() {
  if (LoginHandler::Instance) LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
}

void FacebookRequestFriendsHandler::OnAuthenticated() {
  // A guest login leaves the player without a network account: nothing to list.
  if (!FacebookHandler_Vantrel::Instance || !FacebookHandler_Vantrel::Instance->IsLoggedIn()) return;
  ShowLoggedIn(true);
  GetAllAppRequests();
}

// The login button stays, so the player can try again.
void FacebookRequestFriendsHandler::OnAuthenticateFailed() {
  ShowLoggedIn(false);
  Toast("Authentication Failed");
}

void FacebookRequestFriendsHandler::LoadName(const std::string& name) { Log::Error("Friends: logged in as " + name); }

// Shows one of the two objects and hides the other, so they are not seen together; a reference
// that is not set is passed over.
void FacebookRequestFriendsHandler::ShowLoggedIn(bool loggedIn) {
  if (engine::GameObject* login = m_FacebookLoginButton.get()) login->SetActive(!loggedIn);
  if (engine::GameObject* panel = m_FacebookRequestButton.get()) panel->SetActive(loggedIn);
}

void FacebookRequestFriendsHandler::SetStatus(const std::string& phrase) {
  // An empty phrase clears the line without asking for a translation.
  if (engine::Text* t = txt_Status.get()) t->text = phrase.empty() ? "" : KitGame::Current().Translate(phrase);
}

void FacebookRequestFriendsHandler::DivideAppRequestByFriend(const ::AppRequests& appRequests) {
  AppRequestsByFriend = GroupAppRequestsBySender(appRequests);
}

void FacebookRequestFriendsHandler::AskSelected() {
  // Both outcomes are just a toast; the ticked friends stay as they were.
  if (selectedFriends.empty()) return Toast("Please Select At Least One Friend");
  // The desktop social SDK reads the Graph but has no request dialog to send through.
  Toast("Game Requests Not Available");
}

void FacebookRequestFriendsHandler::GetAllAppRequests() {
  FacebookHandler_Vantrel* fb = FacebookHandler_Vantrel::Instance.get();
  if (!fb) return;
  SetStatus("Loading Friends");
  engine::Ref<FacebookRequestFriendsHandler> self(this);
  fb->LoadAppRequests([self](const sdk::GraphResult& r) {
    FacebookRequestFriendsHandler* h = self.get();
    if (!h) return;
    // When this request fails, the former requests and their grouping stay, and the friends are
    // still fetched below, so the list does not hinge on the requests.
    if (r.ok()) {
      h->AppRequests = ReadAppRequests(r.json);
      h->DivideAppRequestByFriend(h->AppRequests);
    } else {
      Log::Error("Friends: requests could not be loaded: " + r.error);
    }
    // The rows show each friend's requests, so the friends come once the requests are in.
    h->GetGameAuthenticatedAllFriends();
  });
}

void FacebookRequestFriendsHandler::GetGameAuthenticatedAllFriends() {
  FacebookHandler_Vantrel* fb = FacebookHandler_Vantrel::Instance.get();
  if (!fb) return;
  engine::Ref<FacebookRequestFriendsHandler> self(this);
  fb->LoadFriends([self](const sdk::GraphResult& r) {
    if (FacebookRequestFriendsHandler* h = self.get()) h->OnFriendsAnswer(r.json, r.ok(), r.error);
  });
}

void FacebookRequestFriendsHandler::OnFriendsAnswer(const nlohmann::json& doc, bool ok, const std::string& error) {
  // An answer without its list is a broken answer, not a player without friends.
  const bool hasList = doc.is_object() && doc.contains("data") && doc["data"].is_array();
  // A broken answer leaves the stored friends alone and raises nothing, so rows already listed
  // remain. For example, {} ends here, while {"data": []} goes on and shows "No Friends To Show".
  if (!ok || !hasList) {
    Log::Error("Friends: friends could not be loaded: " + (ok ? std::string("the answer has no list") : error));
    SetStatus("Friends Could Not Be Loaded");
    return;
  }
  FacebookFriends = ReadFacebookFriends(doc);
  SetStatus(FacebookFriends.data.empty() ? "No Friends To Show" : "");
  // Raised last, so a listener that looks back at this handler finds the new list and status
  // already in place.
  OnFacebookFriendsLoaded.Raise(FacebookFriends);
}

void FacebookRequestFriendsHandler::SelectFriend(const std::string& userId) {
  // A plain search keeps ids unique while the vector keeps the order of ticking, which a sorted
  // set would lose.
  if (std::find(selectedFriends.begin(), selectedFriends.end(), userId) == selectedFriends.end())
    selectedFriends.push_back(userId);
}

void FacebookRequestFriendsHandler::UnselectFriend(const std::string& userId) { std::erase(selectedFriends, userId); }

void FacebookRequestFriendsHandler::ClearSelection() {
  selectedFriends.clear();
  // Run normally, the listener added in Start would untick every row; the second argument keeps it
  // from running.
  if (engine::Toggle* all = SelectAll.get()) all->SetIsOn(false, false);
}

void FacebookRequestFriendsHandler::SignOut() {
  if (LoginHandler::Instance) LoginHandler::Instance->SignOut();
  AppRequests = {};
  FacebookFriends = {};
  AppRequestsByFriend.clear();
  SetStatus("");
  // Sends out the list just emptied, so the rows of the signed-out player are cleared the same way
  // a new delivery replaces them.
  OnFacebookFriendsLoaded.Raise(FacebookFriends);
  ShowLoggedIn(false);
}
