/*
 * Gives an ad kind its text name from a table ordered by enum value, or "unknown" outside it.
 */
#include "sdk/ads/AdKind.h"

namespace sdk {

namespace {
constexpr const char* kNames[kAdKinds] = {"interstitial", "rewarded", "appopen", "banner"};
}

const char* ToString(AdKind kind) {
  int i = static_cast<int>(kind);
  return i >= 0 && i < kAdKinds ? kNames[i] : "unknown";
}

}  // namespace sdk
