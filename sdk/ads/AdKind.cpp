#include "sdk/ads/AdKind.h"

namespace sdk {

namespace {
constexpr const char* kNames[kAdKinds] = {"interstitial", "rewarded", "appopen", "banner"};
}

const char* ToString(AdKind kind) {
  int i = static_cast<int>(kind);
  return i >= 0 && i < kAdKinds ? kNames[i] : "unknown";
}

std::optional<AdKind> AdKindFromName(const std::string& name) {
  for (int i = 0; i < kAdKinds; ++i)
    if (name == kNames[i]) return static_cast<AdKind>(i);
  return std::nullopt;
}

}  // namespace sdk
