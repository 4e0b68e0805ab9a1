#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// One page of the more-games carousel: a promoted game's picture and its store button. The page
// knows its own game, so its button opens the store page of the game it shows, whichever games
// were skipped as installed when the pages were made.
class SliderView_Item_vantrel : public engine::Component {
 public:
  // The carousel's visible area, set when the page is made.
  engine::Ref<engine::GameObject> MainView;
  // The promoted game's package and its position in the recorded set.
  std::string pkg;
  int position = 0;
  // Whether the page's picture was read (a missing or damaged file leaves the page without one).
  bool hasPicture = false;

  // Opens "market://details?id=" + pkg.
  void DownloadNow();
};
