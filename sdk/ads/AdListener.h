#pragma once
#include <functional>
#include <string>

namespace sdk {

// What an ad object tells its owner. Like a real mediation SDK, the network calls these on its
// own worker thread, never on the game's main thread: the owner hands them over itself.
struct AdListener {
  std::function<void()> onLoaded;
  // error: "No fill", "Network error", "Creative unavailable" ...
  std::function<void(const std::string& error)> onFailedToLoad;
  std::function<void()> onShown;
  std::function<void(const std::string& error)> onFailedToPresent;
  std::function<void()> onImpression;
  // Revenue of one impression, in micros of the currency.
  std::function<void(const std::string& currency, long long valueMicros)> onPaid;
  // Rewarded ads only: the video was watched to its end. Always before onClosed.
  std::function<void()> onEarned;
  std::function<void()> onClosed;
  std::function<void()> onClicked;
};

}  // namespace sdk
