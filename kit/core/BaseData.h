#pragma once
#include <string>
#include <vector>

#include "engine/core/JsonBinding.h"

#include "kit/core/ADS.h"
#include "kit/core/ADSHOWINGTYPE.h"

// Texts sent with the native shares (Instagram shares use FacebookShare too).
struct Share {
  std::string FacebookShare;
  std::string WhatsAppShare;
  std::string TwitterShare;

  // Its JSON fields.
  static const engine::JsonBinding<Share>& Binding();
};

// Rate prompt settings.
struct RatePopUp {
  bool isEnabled = false;
  std::vector<int> levelNumbers;
  std::string message;
  int Coins = 0;
  bool isNotNowButton = false;

  // Its JSON fields.
  static const engine::JsonBinding<RatePopUp>& Binding();
};

// Share prompt settings.
struct SharePopUp {
  std::vector<int> levelNumbers;
  std::string message;
  int Coins = 0;

  // Its JSON fields.
  static const engine::JsonBinding<SharePopUp>& Binding();
};

// Interstitial delays, seconds.
struct AdsDelay {
  float AdToAdDelay = 0.0f;
  float LevelCompletedDelay = 0.0f;
  float LevelFailedDelay = 0.0f;

  // Its JSON fields.
  static const engine::JsonBinding<AdsDelay>& Binding();
};

// Latest published application version; armv7 is compared with the running version.
struct Version {
  std::string armv7;
  std::string x86;

  // Its JSON fields.
  static const engine::JsonBinding<Version>& Binding();
};

// The game featured on the exit page.
struct ExitGame {
  std::string gameLink;
  std::string gamePackage;

  // Its JSON fields.
  static const engine::JsonBinding<ExitGame>& Binding();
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

  // Its JSON fields in declaration order; members the document lacks keep the defaults and
  // members it does not know are ignored.
  static const engine::JsonBinding<BaseData>& Binding();
};
