#pragma once
#include <string>
#include <vector>

#include "engine/core/JsonBinding.h"

// The kit's own house ad: picture addresses per orientation and the advertised package.
struct Vantrel {
  std::string Landscape_Link;
  std::string Portrait_Link;
  std::string PackageName;

  // Its JSON fields.
  static const engine::JsonBinding<Vantrel>& Binding();
};

// House-ad settings; apps listed in excludeMenuAds show no house ad.
struct MenuAd {
  std::vector<std::string> excludeMenuAds;
  Vantrel VantrelAd;

  // Its JSON fields.
  static const engine::JsonBinding<MenuAd>& Binding();
};

// Web exit page address per orientation.
struct ExitPage {
  std::string Landscape_Link;
  std::string Portrait_Link;

  // Its JSON fields.
  static const engine::JsonBinding<ExitPage>& Binding();
};

// The more-games slider's icon folder, packages and content version.
struct MiniMoreGames {
  bool isEnabled = false;
  std::string folderLocation;
  std::vector<std::string> miniGamesPkg;
  int version = 0;

  // Its JSON fields.
  static const engine::JsonBinding<MiniMoreGames>& Binding();
};

// The animated house ad.
struct GifAd {
  std::string gameGifLink;
  std::string gamePackage;
  std::string gameName;

  // Its JSON fields.
  static const engine::JsonBinding<GifAd>& Binding();
};

// House-ad and exit-page settings, configured with the loader (never fetched).
struct CommonData {
  ::MenuAd MenuAd;
  ::ExitPage ExitPage;
  std::string MoreGames;
  ::MiniMoreGames MiniMoreGames;
  ::GifAd GifAd;

  // Its JSON fields in declaration order, matched like BaseData's.
  static const engine::JsonBinding<CommonData>& Binding();
};
