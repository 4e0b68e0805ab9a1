#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

// The complete screen's "Watch replay": plays the run just driven again (Replay), in place of
// the player, and comes back to the menu's level page at its end. Only on the complete screen.
class WatchReplayButton : public engine::Component, public engine::ButtonClickHandler {
 public:
  void OnButtonClick(const std::string& buttonName) override;

  static inline const std::string kButton = "WatchReplay";
  static inline const std::string kNoReplay = "No replay of this run was saved";
};
