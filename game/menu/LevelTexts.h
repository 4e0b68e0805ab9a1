#pragma once
#include <string>
#include <vector>

// The level page's fixed texts: what truck each level needs and a driving hint for it, one per
// level, and the time limit's "mm:ss" form.
class LevelTexts {
 public:
  LevelTexts() = delete;
  // Levels 2k - 1 and 2k name truck k, in four phrasings that take turns.
  static std::vector<std::string> TruckRequirements();
  // Four hints taking turns, level by level.
  static std::vector<std::string> DrivingHints();
  // Minutes and seconds, two digits each ("01:30" for 90).
  static std::string FormatLevelTime(int seconds);

  static constexpr int kLevels = 15;
};
