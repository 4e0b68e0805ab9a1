#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"

struct MiniMoreGames;

// One promoted game of the more-games set: its page picture, then (when that arrived) its icon,
// each fetched through a remote file (capped, checked, written aside so a failure keeps the
// previous file). The set counts as complete only when the icon of every position of the
// configured list arrived for the version being downloaded; positions are counted once each,
// so a task run twice can never make an incomplete set look complete. A complete set is written
// to the kit's data record (GameData.miniMoregames and .miniMoregamesVersion).
class DownloadMiniGamesTask {
 public:
  std::string link;
  std::string icon;
  std::string pkg;
  int fileIndex = 0;

  DownloadMiniGamesTask(std::string link, std::string icon, std::string pkg, int fileIndex);

  // The picture's and the icon's addresses for one package of the configured set: the folder
  // followed by the package's last dot-separated part and ".jpg" (portrait) or "_L.jpg", and
  // "_I.png". The folder's address is kept as given (an https folder stays https).
  static std::string PictureLink(const MiniMoreGames& set, const std::string& package, bool portrait);
  static std::string IconLink(const MiniMoreGames& set, const std::string& package);
  // Where position i's files are kept: data folder + "/AD" + i + ".jpg" and + "_I.png".
  static std::string PicturePath(int i);
  static std::string IconPath(int i);

  // Starts counting a set: the list and version being downloaded. A set of another version
  // starts from nothing; the same version keeps the positions already counted.
  static void BeginSet(const std::vector<std::string>& packages, int version);
  // Positions of the set being downloaded whose icon arrived in this run.
  static int count();
  // The version being downloaded in this run; -1 before any.
  static int versionInProgress();

  // The task's steps; its owner (the handler that starts the download) runs it.
  static engine::Co Run(DownloadMiniGamesTask task);
  // The picture arrived: the icon follows while the device is still online.
  bool OnMiniAdDownLoadCompleted() const;
  // The icon arrived: counts this position; records the set when it was the last one missing.
  void OnMiniAdIconDownLoadCompleted() const;
};
