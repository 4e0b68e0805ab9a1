#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kit/social/FacebookRequestRecords.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine
class UserItem;

// The friends list: one row per friend, made from the row template under Content, rebuilt from
// scratch with every friends list that arrives (a second delivery never adds rows twice, and
// the ticks of rows that are gone are forgotten).
class FacebookFriendsHandler : public engine::Component {
 public:
  static inline engine::Ref<FacebookFriendsHandler> Instance;
  engine::Ref<engine::ScrollRect> ScrollView;
  // Parent of the rows.
  engine::Ref<engine::RectTransform> Content;
  // The row template (a prefab file).
  std::string ItemTemplate = "prefabs/ui/UserItem.json";
  // Room between two rows.
  float spacing = 10.0f;

  void OnFacebookFriendsLoaded(const FacebookFriends& facebookFriends);
  // Ticks or unticks every row (each row's own listener runs).
  void SetAllChecked(bool on);
  // The rows now listed, in order.
  const std::vector<engine::Ref<UserItem>>& rows() const { return rows_; }

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ClearRows();
  UserItem* MakeRow(const User& user, int index);

  std::vector<engine::Ref<UserItem>> rows_;
  int loadedId_ = 0;
};
