#pragma once
#include <string>

#include "engine/core/Component.h"

// One level's card: its data and its locked look (locked while the level is above the stored
// count of unlocked levels). The data may come from the level's file ("levelData"), so the card
// and the level never disagree; fields given on the card win.
class LevelDetails : public engine::Component {
 public:
  int levelNo = 1;
  // The lowest truck number allowed to play the level.
  int truckReq = 1;
  // The time limit shown on the details panel, seconds.
  int TimeToComplete = 60;
  // The truck's ordinal word for the restriction message ("1st").
  std::string truckReqString = "1st";
  // The card's sprite when locked and when unlocked.
  std::string _lockImg = "ui:rounded";
  std::string _unlockImg = "ui:rounded";

  bool IsLocked() const;
  // Sprite, pointer hits and the second child's image follow the lock state.
  void UnlockStatus();

  void Load(engine::FieldReader& r) override;
  void OnEnable() override { UnlockStatus(); }
};
