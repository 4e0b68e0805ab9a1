#pragma once
#include <string>

// The kit's persistent key names and fixed addresses.
class GameConstants_Vantrel {
 public:
  GameConstants_Vantrel() = delete;
  // The persistent data folder followed by "/GameData.dat".
  static std::string LocalGameDataPath();
  static inline const std::string MENUAD_DOWNLOADED = "last_download_time";
  static inline const std::string GifAD_DOWNLOADED = "gif_last_download_time";
  static inline const std::string INSTALLCOUNT_INCREASE = "CountIncreasedOnInstall";
  static inline const std::string VantrelAd = "vantrel_ad";
  static inline const std::string VantrelGifAd = "vantrel_gif_ad";
  static inline const std::string PreviousAdPkg = "previous_pkg";
  static inline const std::string NOTIFICATION_IDS = "NotificationIds";
  // The time server's address (setting "GameConstants_Vantrel.DATE_TIME_URL").
  static std::string DATE_TIME_URL();
  static inline const std::string LANGUAGE_INDEX = "LanguageIndex";
  static inline const std::string PreviousGifAdPkg = "previous_gif_pkg";
  static inline const std::string RATED = "RATED";
};
