#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// What the program knows about itself and its host: identity, the persistent data folder,
// the system language, URL opening and quitting.
class Application {
 public:
  // The build's version (set once, in CMake's project()); identity comes from the settings
  // "Application.identifier" and ".productName".
  static std::string version();
  static std::string identifier();
  static std::string productName();
  // English name of the system language from LANG/LC_ALL ("English", "French", ...).
  static std::string systemLanguage();

  // $XDG_DATA_HOME/hauler (default ~/.local/share/hauler) unless --data-dir set it. The live
  // engine keeps the choice; without an engine this is the default.
  static std::filesystem::path persistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& dir);
  static std::filesystem::path DefaultDataPath();

  // Opens http(s)/mailto addresses in the desktop's browser; other schemes are refused.
  // Headless runs record the address without starting a browser. The browser is started by the
  // program of the setting "Application.openUrlCommand" (xdg-open unless set). Main thread only.
  static bool OpenURL(const std::string& url);
  // Why an address was not opened.
  enum class OpenFailure { refused, noOpener };
  // Raised on the main thread for every address that was not opened: refused, or the opener
  // program could not be started (a desktop without xdg-open). Callers only get false; the one
  // place that tells the player why listens here, so that no link button ever does nothing
  // silently. Needs a live engine.
  static Event<const std::string&, OpenFailure>& urlNotOpened();
  // Raises urlNotOpened while an engine lives: OpenURL's own failures, and those of callers that
  // refuse an address before it gets here (a store link with no valid package).
  static void NotOpened(const std::string& url, OpenFailure why);
  // Every address the live engine's run opened, oldest first.
  static const std::vector<std::string>& openedUrls();

  // Whether the run has no window (and records URLs instead of opening them); false without an
  // engine.
  static bool headless();
  // Set by the program at start-up, after making the engine.
  static void SetHeadless(bool value);
  // Asks the main loop to end after this frame.
  static void Quit();

};

}  // namespace engine
