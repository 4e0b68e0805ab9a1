#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// Keeps the start-up ad's picture fresh: fetched at most once a day, and at once when the
// promoted game changes, through a remote file (capped, checked, written aside), so a failed
// download leaves the previous picture and the stored date as they were. Also starts the
// more-games icon-set download. Lives on the first scene's "PluginManager" object.
class VantrelAdHandler_Vantrel : public engine::Component {
 public:
  static inline engine::Ref<VantrelAdHandler_Vantrel> Instance;
  // The refresh has made its decision (no download needed, offline, or a download stored).
  bool isIntialized = false;

  // The daily refresh decision; started when the component starts.
  engine::Co Initialize();
  engine::Co DownLoadAd();
  // Bookkeeping of a stored download (main thread).
  void OnAdDownLoadCompleted();
  // Downloads needed so far (probes, tests).
  int downloadsStarted() const { return downloadsStarted_; }

  // Whether the more-games set must be fetched: online, and the configured version is not the
  // one the data record holds.
  static bool MiniMoreGamesDue();
  // Starts DownloadMiniMoreGames when due.
  void StartMiniMoreGames();
  // One task per game of the configured set, started one frame apart; once per set version in
  // a run (a second run while the first is under way would fetch the same files onto each other).
  engine::Co DownloadMiniMoreGames();
  engine::Co DownloadNewImage(std::string link, std::string icon, std::string pkg, int fileIndex);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int downloadsStarted_ = 0;
  int miniSetStarted_ = -1;  // the set version whose download this run started
};
