#pragma once
#include <string>

// What a game button asks of the platform services through the call-state interface.
enum class eBUTTON_CALL_STATE : int {
  None = 0,
  SignIn = 1,
  ShowLeaderboard = 2,
  ShowAchievement = 3,
  SubmitScore = 4,
  SubmitAchievement = 5,
  ShowGPlus = 7,
  HideGPlus = 8,
  RewardVideoAds = 9,
  CoinVideoAds = 10,
  ResumeVideoAds = 11,
  CharacterUnlockVideoAds = 12,
  ShopVideoAds = 13,
  MoreGames = 25,
  FBShare = 26,
  FBLike = 27,
  Share_Normal = 28,
  Rate = 29,
  WhatsAppShare = 30,
  FreeCash_GPlus = 31,
  FreeCash_FB = 32,
  FreeCash_twitter = 33,
  FreeCash_Youtube = 34,
  FreeCash_Insta = 35,
  FB_Share_NEWSDK = 40,
};

// Member name for log lines ("RewardVideoAds"); values outside the enumeration print as numbers.
std::string ToString(eBUTTON_CALL_STATE state);
