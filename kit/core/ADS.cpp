/*
 * Turns an ad network or request state into text, using the enum value as the index.
 */
#include "kit/core/ADS.h"

#include <array>

std::string ToString(ADS value) {
  // Must keep the enum's order: value 8 reads "NONE".
  static constexpr std::array<const char*, 11> kNames = {"VANTREL", "ENGINEADS", "ADMOB",   "VUNGLE",
                                                         "IRONSOURCE", "FACEBOOK", "APPLOVIN", "MOPUB",
                                                         "NONE",    "LOADING",   "NEWREQUEST"};
  int i = static_cast<int>(value);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::to_string(i);
}
