#pragma once
#include <string>

// The coin rewards of the result screens and their time text, from the level's total driving
// time in seconds and the level number.
class LevelRewards {
 public:
  LevelRewards() = delete;

  static constexpr int kCompleteCap = 2000;
  static constexpr int kFailCap = 750;

  // min(2000, trunc(seconds x 5) + level x 150).
  static int Complete(float seconds, int level);
  // min(750, trunc(seconds x 2) + level x 50).
  static int Fail(float seconds, int level);
  // "MM:SS" of the seconds rounded up, each part at least two digits.
  static std::string TimeText(float seconds);

 private:
  static int Capped(float seconds, int perSecond, int level, int perLevel, int cap);
};
