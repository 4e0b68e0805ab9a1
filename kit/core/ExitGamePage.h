#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "kit/core/CallMethod.h"

namespace engine {
class GameObject;
}

// The exit page that features another game of the publisher: quit, cancel, or open the featured
// game's store page. Shows the picture PluginManager.loadExitGameTexture() downloaded, when it
// decodes within kMaxPixels; without one the page's own "no picture" text shows instead. While
// open it holds one entry on the back-button stack, and closing removes that entry, not whatever
// is on top. Buttons: "ExitQuit", "ExitCancel", "ExitGame".
class ExitGamePage : public engine::Component, public engine::ButtonClickHandler {
 public:
  static constexpr const char* kTexture = "exitGame";
  static constexpr long long kMaxPixels = 4096LL * 4096LL;

  // The object whose raw image shows the featured game's picture (child "ExitPicture").
  engine::Ref<engine::GameObject> exitTexture;
  // This page's entry on the back-button stack while it is open.
  std::shared_ptr<CallMethod> callMethod;

  void onExitPage();
  void cancleQuit();
  void openExitgameURL();
  // Whether the current picture could be shown.
  bool hasPicture() const { return hasPicture_; }

  void OnButtonClick(const std::string& buttonName) override;
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowPicture();
  bool hasPicture_ = false;
  size_t shownBytes_ = 0;
};
