#pragma once

// Kind of an ad unit; kept for the configuration's vocabulary, not read by the kit.
enum class ADTYPE : int { BANNER = 0, INTERSTITIAL = 1 };
