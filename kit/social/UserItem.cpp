#include "kit/social/UserItem.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "kit/social/FacebookRequestFriendsHandler.h"

void UserItem::Load(engine::FieldReader& r) {
  Name = r.Get<engine::Text>("Name");
  checkBox = r.Get<engine::Toggle>("checkBox");
  ReceiveButton = r.Get<engine::Button>("ReceiveButton");
  SendButton = r.Get<engine::Button>("SendButton");
}

// The check box is wired as soon as the row exists, so a select-all right after the list is
// built reaches every row.
void UserItem::Awake() {
  engine::Toggle* box = checkBox.get();
  if (!box) return;
  engine::Ref<UserItem> self(this);
  box->onValueChanged.push_back([self](bool on) {
    FacebookRequestFriendsHandler* h = FacebookRequestFriendsHandler::Instance.get();
    if (!self || !h) return;
    if (on) h->SelectFriend(self->userID);
    else h->UnselectFriend(self->userID);
  });
}

void UserItem::OnButtonClick(const std::string& buttonName) {
  if (SendButton && buttonName == SendButton->gameObject()->name) Send();
  else if (ReceiveButton && buttonName == ReceiveButton->gameObject()->name) Receive();
}

void UserItem::Receive() {
  if (ReceiveButton) ReceiveButton->interactable = false;
  FacebookRequestFriendsHandler* h = FacebookRequestFriendsHandler::Instance.get();
  if (!h) return;
  auto entry = h->AppRequestsByFriend.find(userID);
  if (entry == h->AppRequestsByFriend.end()) return;
  for (const AppRequest& r : entry->second.gives) engine::Log::Error("Friends: received request " + r.id + " from " + userID);
}

// The desktop social SDK reads the Graph but has no request dialog to answer through.
void UserItem::Send() {
  if (PluginManager::Instance) PluginManager::Instance->ShowToast(KitGame::Current().Translate("Game Requests Not Available"));
}
