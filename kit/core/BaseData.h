#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kit/core/ADS.h"
#include "kit/core/ADSHOWINGTYPE.h"

// Texts sent with the native shares (Instagram shares use FacebookShare too).
struct Share {
  std::string FacebookShare;
  std::string WhatsAppShare;
  std::string TwitterShare;
};

// Rate prompt settings.
struct RatePopUp {
  bool isEnabled = false;
  std::vector<int> levelNumbers;
  std::string message;
  int Coins = 0;
  bool isNotNowButton = false;
};

// Share prompt settings.
struct SharePopUp {
  std::vector<int> levelNumbers;
  std::string message;
  int Coins = 0;
};

// Interstitial delays, seconds.
struct AdsDelay {
  float AdToAdDelay = 0.0f;
  float LevelCompletedDelay = 0.0f;
  float LevelFailedDelay = 0.0f;
};

// Latest published application version; armv7 is compared with the running version.
struct Version {
  std::string armv7;
  std::string x86;
};

// The game featured on the exit page.
struct ExitGame {
  std::string gameLink;
  std::string gamePackage;
};

// The remote configuration document, member names as in the document.
struct BaseData {
  ADSHOWINGTYPE InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  ADSHOWINGTYPE RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  int BackupRotationalInterstitialAdsCount = 0;
  int BackupRotationalRewardedAdsCount = 0;
  std::vector<ADS> MenuAds;
  std::vector<ADS> VideoAds;
  std::vector<ADS> RewardVideoAds;
  std::vector<ADS> InterstitialAds;
  ::Share Share;
  ::RatePopUp RatePopUp;
  ::SharePopUp SharePopUp;
  ::AdsDelay AdsDelay;
  bool isBannerAdAvailable = false;
  bool isMiniBannerAdAvailable = false;
  bool isAdaptiveBannerAdAvailable = false;
  ::Version version;
  bool isalterAds = false;
  ::ExitGame ExitGame;
  int exitPageAdType = 0;
  int Vehicle2UnlockTime = 0;
  std::string MoreGames;

  // Members the document has replace the defaults; throws JsonShapeError for a document that
  // is not an object or has a member of the wrong type.
  static BaseData FromJson(const nlohmann::json& doc);
  // Parses text; nullopt (reason in *error) for anything but a well-shaped JSON object.
  static std::optional<BaseData> Parse(const std::string& text, std::string* error);
  // Every member, in declaration order.
  nlohmann::ordered_json ToJson() const;
};
