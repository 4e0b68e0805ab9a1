#pragma once
#include <vector>

#include "engine/ui/UiSprites.h"

// The game's pictures, painted into the UI's atlas beside the engine's panels: "ui:icon-NAME" for
// pause, topview, play, left, right, up, down, gas, brake, sound-on, sound-off, home, retry, star,
// coin, lock, back, close, check, video, cart, gear, plus, trophy, share, truck, timer, flag,
// marker, info and like, and "ui:panel-lock" (a locked card's face, a padlock cut out of a panel).
class GameIcons {
 public:
  // Adds them to the live engine's UI sprites. The program does so before its window opens, so
  // that the start-up's worker paints them with the engine's panels.
  static void Register();

 private:
  // The painted icons (once per program).
  static const std::vector<engine::UiSprites::Painted>& Painted();
};
