#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/state/eGAMESTATE.h"

// The menu's page moves: each show or close waits its delay, then activates the page and starts
// its entry animation (the animation sets the page's state when it ends), or starts its exit.
// The state is None while a page moves. It keeps which full page was shown last, how many popup
// shows are scheduled and which overlays are up (only an overlay's own buttons act while it is),
// and opens the daily bonus popup a while after the main menu shows.
class MenuPageTransitions : public engine::Component {
 public:
  enum class PageId { Menu, LevelSelection, TruckSelection, Shop, FreeCash, Settings, DailyBonus, Rate1, Rate2 };
  // What a page does with the coin counter's plus button when it shows.
  enum class Plus { Show, Hide, Keep };
  // A page, the state its entry ends in, and its plus button.
  struct Page {
    engine::Ref<engine::GameObject> object;
    eGAMESTATE endState;
    Plus plus;
  };

  // An object shown over the pages, and the buttons that act while it is up.
  struct Overlay {
    engine::Ref<engine::GameObject> object;
    std::vector<std::string> buttons;
  };

  // Seconds after the main menu is shown before the daily bonus popup may open.
  static constexpr float kDailyBonusDelay = 3.0f;

  // The page table; every PageId needs a row.
  void SetPages(std::map<PageId, Page> pages) { pages_ = std::move(pages); }
  // The overlays, the popups among them.
  void SetOverlays(std::vector<Overlay> overlays) { overlays_ = std::move(overlays); }
  // Told the plus button's visibility when a page with Plus::Show or Plus::Hide shows.
  std::function<void(bool)> onPlusButton;
  // Told after a page became active and its entry started.
  std::function<void(PageId)> onShown;
  // Told after a page's exit started.
  std::function<void(PageId)> onClosed;

  // Shows the page after `delay` seconds.
  void Show(PageId id, float delay);
  // Closes the page after `delay` seconds.
  void Close(PageId id, float delay);
  // Sets the state to None and closes the page.
  void Leave(PageId id, float delay);

  // The daily bonus and rate popups show over a page rather than replacing it.
  static bool IsPopup(PageId id);
  // The main menu is the full page on screen, not being left, with no daily bonus over it.
  bool MenuIsCurrentPage() const;
  // An overlay is up, or a popup's show is scheduled.
  bool OverlayUp() const;
  // While an overlay is up only its own buttons act: the top bar above it, and anything a
  // script reaches beneath it, stay inert.
  bool BlockedByOverlay(const std::string& btnName) const;

 private:
  Page& PageOf(PageId id) { return pages_.at(id); }
  engine::Co ShowSequence(PageId id, float delay);
  engine::Co CloseSequence(PageId id, float delay);
  void StartEntry(PageId id);
  void StartExit(PageId id);
  engine::Co DailyBonusCheck(int check);

  std::map<PageId, Page> pages_;
  // The full page last shown (popups excluded), and whether it is being left.
  PageId current_ = PageId::Menu;
  bool leaving_ = false;
  int pendingPopups_ = 0;
  std::vector<Overlay> overlays_;
  // Only the latest daily bonus check may open the popup.
  int bonusCheck_ = 0;
};
