#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The kit's own house ad: picture addresses per orientation and the advertised package.
struct Vantrel {
  std::string Landscape_Link;
  std::string Portrait_Link;
  std::string PackageName;
};

// House-ad settings; apps listed in excludeMenuAds show no house ad.
struct MenuAd {
  std::vector<std::string> excludeMenuAds;
  Vantrel VantrelAd;
};

// Web exit page address per orientation.
struct ExitPage {
  std::string Landscape_Link;
  std::string Portrait_Link;
};

// The more-games slider's icon folder, packages and content version.
struct MiniMoreGames {
  bool isEnabled = false;
  std::string folderLocation;
  std::vector<std::string> miniGamesPkg;
  int version = 0;
};

// The animated house ad.
struct GifAd {
  std::string gameGifLink;
  std::string gamePackage;
  std::string gameName;
};

// House-ad and exit-page settings, configured with the loader (never fetched).
struct CommonData {
  ::MenuAd MenuAd;
  ::ExitPage ExitPage;
  std::string MoreGames;
  ::MiniMoreGames MiniMoreGames;
  ::GifAd GifAd;

  // Same rules as BaseData::FromJson.
  static CommonData FromJson(const nlohmann::json& doc);
  nlohmann::ordered_json ToJson() const;
};
