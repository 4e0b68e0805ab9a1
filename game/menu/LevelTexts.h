#pragma once
#include <string>

// The level page's time limit in its "mm:ss" form. The per-level texts (truck requirement and
// driving hint) are content: the menu scene lists them on the details panel.
class LevelTexts {
 public:
  LevelTexts() = delete;
  // Minutes and seconds, two digits each ("01:30" for 90).
  static std::string FormatLevelTime(int seconds);

  static constexpr int kLevels = 15;
};
