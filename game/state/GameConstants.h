#pragma once
#include <string>

#include "engine/core/Component.h"

// Key names of the game kept for reference, and the persistent data folder. Nothing reads or
// writes these keys; the kit's own key constants are the ones in use.
class GameConstants : public engine::Component {
 public:
  // The live engine's persistent data folder (read on each call: a new engine may use another).
  static std::string PERSISTENT_PATH();

  static inline const std::string GAME_OPENED_FIRST_TIME = "GameOpenedForFirstTime";
  static inline const std::string PLAYER_AUTHENTICATED = "PlayerAuthenticated";
  static inline const std::string HIGHSCORE_PGS = "PlayGameServicesHighScore";
  static inline const std::string COINS_PLAYERPREF = "CoinsHave";
  static inline const std::string INSTALLCOUNT_INCREASE = "CountIncreasedOnInstall";
  static inline const std::string MENUAD_VERSION = "MenuAdVersion";
  static inline const std::string MENUAD_DOWNLOADED = "MenuAdDownloadedDay";
  static inline const std::string RATED = "RatedAlready";
  static inline const std::string SHARED = "SharedAlready";
  static inline const std::string LANGUAGE_INDEX = "LanguageIndex";
  static inline const std::string NOTIFICATION_IDS = "NotificationIds";
};
