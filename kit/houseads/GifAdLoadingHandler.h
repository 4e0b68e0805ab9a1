#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// Keeps the menu panel's promotional clip fresh in the persistent data folder: fetched at most
// once a day, and at once when the promoted game changes, through a remote file (capped, checked,
// written aside), so a failed download leaves the previous clip and both keys as they were.
// `isDownloaded` tells the panel a playable clip is in place; it is never set while no clip is
// stored, so an offline first run shows no panel instead of one that waits for a missing file.
// Lives on the first scene's "PluginManager" object.
class GifAdLoadingHandler : public engine::Component {
 public:
  static inline engine::Ref<GifAdLoadingHandler> Instance;
  // A playable clip is stored for this run (set through PluginManager::OnGifAdLoaded).
  bool isDownloaded = false;

  // The stored clip: persistent data folder + "/vantrel_gif_ad.mp4" (an animated GIF is kept
  // under the same name; the player reads the file's own format).
  static std::string VideoPath();

  // The daily refresh decision; started when the component starts.
  engine::Co DownloadGifAd();
  engine::Co DownLoadAd();
  // Bookkeeping of a stored download (main thread).
  void OnAdDownLoadCompleted();
  // Downloads started in this run (probes, tests).
  int downloadsStarted() const { return downloadsStarted_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Tells the plugin manager when a clip is in place.
  static void NotifyIfStored();
  int downloadsStarted_ = 0;
};
