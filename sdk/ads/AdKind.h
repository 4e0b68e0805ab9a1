#pragma once
namespace sdk {

// The four kinds of ad the network serves; settings and probes use their text names.
enum class AdKind : int { Interstitial = 0, Rewarded = 1, AppOpen = 2, Banner = 3 };
inline constexpr int kAdKinds = 4;

// "interstitial", "rewarded", "appopen", "banner".
const char* ToString(AdKind kind);

// Banner sizes: the medium rectangle (300 x 250), the standard banner (320 x 50) and the
// anchored adaptive banner (full width, height from the width).
enum class AdSize : int { MediumRectangle = 0, Banner = 1, AdaptiveBanner = 2 };

// Banner positions, by the values the kit passes through unchanged.
enum class AdPosition : int { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
inline constexpr int kAdPositions = 7;

}  // namespace sdk
