/*
 * Names a button request for log lines. The enum's values have gaps (5 to 7, 13 to 25, 35 to 40),
 * so a table of pairs is searched instead of indexing an array by value.
 */
#include "game/bridge/eBUTTON_CALL_STATE.h"

#include <array>
#include <utility>

std::string ToString(eBUTTON_CALL_STATE state) {
  using S = eBUTTON_CALL_STATE;
  // A new enumerator needs a row here and a larger count; without a row it prints as its number.
  static constexpr std::array<std::pair<S, const char*>, 25> kNames{{
      {S::None, "None"},
      {S::SignIn, "SignIn"},
      {S::ShowLeaderboard, "ShowLeaderboard"},
      {S::ShowAchievement, "ShowAchievement"},
      {S::SubmitScore, "SubmitScore"},
      {S::SubmitAchievement, "SubmitAchievement"},
      {S::ShowGPlus, "ShowGPlus"},
      {S::HideGPlus, "HideGPlus"},
      {S::RewardVideoAds, "RewardVideoAds"},
      {S::CoinVideoAds, "CoinVideoAds"},
      {S::ResumeVideoAds, "ResumeVideoAds"},
      {S::CharacterUnlockVideoAds, "CharacterUnlockVideoAds"},
      {S::ShopVideoAds, "ShopVideoAds"},
      {S::MoreGames, "MoreGames"},
      {S::FBShare, "FBShare"},
      {S::FBLike, "FBLike"},
      {S::Share_Normal, "Share_Normal"},
      {S::Rate, "Rate"},
      {S::WhatsAppShare, "WhatsAppShare"},
      {S::FreeCash_GPlus, "FreeCash_GPlus"},
      {S::FreeCash_FB, "FreeCash_FB"},
      {S::FreeCash_twitter, "FreeCash_twitter"},
      {S::FreeCash_Youtube, "FreeCash_Youtube"},
      {S::FreeCash_Insta, "FreeCash_Insta"},
      {S::FB_Share_NEWSDK, "FB_Share_NEWSDK"},
  }};
  for (const auto& [value, name] : kNames)
    if (value == state) return name;
  // Reached when no row matches, for instance a cast from 6, which prints "6".
  return std::to_string(static_cast<int>(state));
}
