/*
 * Turns each loaded friend list into rows of a scroll view. While enabled it listens for the
 * loaded event; a new list removes the old rows, spawns one prefab per friend, stacks the rows
 * downwards and enlarges the content to fit. Pending requests come from
 * FacebookRequestFriendsHandler and are read once, as a row is made, so they must be in place
 * before the event for the buttons to match them. Without that screen the rows still appear, with
 * their request buttons disabled.
 */
#include "kit/social/FacebookFriendsHandler.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/social/FacebookRequestFriendsHandler.h"
#include "kit/social/UserItem.h"

void FacebookFriendsHandler::Load(engine::FieldReader& r) {
  ScrollView = r.Get<engine::ScrollRect>("ScrollView");
  Content = r.Get<engine::RectTransform>("Content");
  ItemTemplate = r.String("ItemTemplate", ItemTemplate);
  spacing = r.Float("spacing", spacing);
}

void FacebookFriendsHandler::Awake() {
  if (!Instance) Instance = this;
}

void FacebookFriendsHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FacebookFriendsHandler::OnEnable() {
  // The callback holds this component's address, so OnDisable has to remove it, or the event would
  // reach a disabled or destroyed component.
  loadedId_ = FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.Subscribe(
      [this](const FacebookFriends& f) { OnFacebookFriendsLoaded(f); });
}

void FacebookFriendsHandler::OnDisable() { FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.Unsubscribe(loadedId_); }

void FacebookFriendsHandler::OnFacebookFriendsLoaded(const FacebookFriends& facebookFriends) {
  ClearRows();
  FacebookRequestFriendsHandler* screen = FacebookRequestFriendsHandler::Instance.get();
  // The selection belongs to the rows just removed, so it goes with them.
  if (screen) screen->ClearSelection();
  // A friend listed twice gets one row; an entry without an id cannot be asked or matched.
  std::set<std::string> seen;
  // The row number is the count of rows made so far, so skipped entries leave no gap: friends A, A
  // and B get rows 0 and 1.
  for (const User& user : facebookFriends.data)
    if (!user.id.empty() && seen.insert(user.id).second) MakeRow(user, static_cast<int>(rows_.size()));
  bool any = !rows_.empty();
  if (screen && screen->SelectAll) screen->SelectAll->interactable = any;
  if (screen && screen->AskSelectedButton) screen->AskSelectedButton->interactable = any;
  // Done after the rows are placed, because they change the content height that a normalized
  // position refers to.
  if (ScrollView) ScrollView->SetNormalizedPosition({0.0f, 1.0f});
}

// Old rows leave the list at once (their destruction waits for the end of the frame).
void FacebookFriendsHandler::ClearRows() {
  for (engine::Ref<UserItem>& row : rows_)
    if (UserItem* item = row.get()) {
      // Hidden at once, or the old rows would stay visible among the new ones until they are
      // destroyed.
      item->gameObject()->SetActive(false);
      engine::Engine::Get().Destroy(item->gameObject());
    }
  rows_.clear();
}

// Returns null without a Content or when the prefab has no UserItem. Nothing is added to rows_
// then, so the next friend takes the same index.
UserItem* FacebookFriendsHandler::MakeRow(const User& user, int index) {
  engine::RectTransform* content = Content.get();
  if (!content) return nullptr;
  nlohmann::json def = {{"prefab", ItemTemplate}, {"name", "UserItem_" + std::to_string(index)}};
  engine::GameObject* row = engine::SceneFile::Spawn(def, "FacebookFriendsHandler.ItemTemplate",
                                                     *content->gameObject()->scene(), content->gameObject());
  row->transform().localScale = glm::vec3(1.0f);
  UserItem* item = row->GetComponent<UserItem>();
  if (!item) {
    engine::Engine::Get().Destroy(row);
    return nullptr;
  }
  item->itemIndex = index;
  item->userID = user.id;
  if (item->Name) item->Name->text = user.name;
  // Each row's controls get names of their own, so each one can be told apart.
  std::string suffix = "_" + std::to_string(index);
  if (item->checkBox) item->checkBox->gameObject()->name += suffix;
  if (item->SendButton) item->SendButton->gameObject()->name += suffix;
  if (item->ReceiveButton) item->ReceiveButton->gameObject()->name += suffix;
  // Stays null when the friend has no entry or there is no screen, which disables both buttons
  // below.
  const AppRequestsAskGet* requests = nullptr;
  if (FacebookRequestFriendsHandler* screen = FacebookRequestFriendsHandler::Instance.get()) {
    auto it = screen->AppRequestsByFriend.find(user.id);
    if (it != screen->AppRequestsByFriend.end()) requests = &it->second;
  }
  // Sending needs a waiting ask from this friend, receiving a waiting gift.
  if (item->SendButton) item->SendButton->interactable = requests && !requests->asks.empty();
  if (item->ReceiveButton) item->ReceiveButton->interactable = requests && !requests->gives.empty();
  if (engine::RectTransform* rt = row->GetComponent<engine::RectTransform>()) {
    float pitch = rt->sizeDelta.y + spacing;
    // With a row height of 100 and a spacing of 10 the pitch is 110: row 0 goes to y = -10, row 1
    // to -120, and the content is then 230 high. Each row sets the full height again, so the last
    // one made decides it.
    rt->SetAnchoredPosition({0.0f, -spacing - pitch * static_cast<float>(index)});
    content->sizeDelta.y = spacing + pitch * static_cast<float>(index + 1);
  }
  // A row made at run time comes alive here (a scene load does that for its own objects).
  row->RunAwakeAndEnable();
  // Only a complete row enters the list, which ClearRows and SetAllChecked rely on to reach every
  // row.
  rows_.emplace_back(item);
  return item;
}

// Rows that no longer exist or have no checkbox are passed over.
void FacebookFriendsHandler::SetAllChecked(bool on) {
  for (engine::Ref<UserItem>& row : rows_)
    if (UserItem* item = row.get(); item && item->checkBox) item->checkBox->SetIsOn(on);
}
