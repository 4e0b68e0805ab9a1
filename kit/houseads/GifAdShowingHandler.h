#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace engine

// The menu's promotional clip panel: when its content is enabled and the stored clip is in
// place it plays the clip on `board` beside the promoted game's name (the panel stays invisible,
// scale 0, until the clip is prepared); before that it hides the panel. A tap opens the promoted
// game's store page. Sits on the panel's content object; the panel is its transform's parent.
class GifAdShowingHandler : public engine::Component {
 public:
  static inline engine::Ref<GifAdShowingHandler> Instace;
  // Dynamic texture the clip's frames go to ("dyn:" + this on the board).
  static constexpr const char* kTexture = "vantrel_gif_ad";

  engine::Ref<engine::RawImage> board;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::Text> GameName;
  // Playback started once in this panel's life; keeps later enables from hiding the panel.
  bool isLoaded = false;

  // Prepares the stored clip and starts it once prepared, re-checking once a second.
  engine::Co VideoPlayer();
  void showAd();
  void HideAd();
  // Opens "market://details?id=" + the promoted package.
  void onClick();
  // The panel (this object's parent), or null.
  engine::GameObject* panel() const;

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetPanelScale(float scale);
};
