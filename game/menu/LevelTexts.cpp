#include "game/menu/LevelTexts.h"

#include <algorithm>
#include <cstdio>

std::vector<std::string> LevelTexts::TruckRequirements() {
  static const char* kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  static const char* kEndings[] = {" Truck is the minimum requirement to win this level !!", " Truck is required to complete this level",
                                   " Truck is the mandate option to win this level", " Truck is mandatory to complete this level"};
  std::vector<std::string> out;
  for (int level = 1; level <= kLevels; ++level) out.push_back(std::string(kOrdinals[(level - 1) / 2]) + kEndings[(level - 1) % 4]);
  return out;
}

std::vector<std::string> LevelTexts::DrivingHints() {
  static const char* kCycle[] = {"Maintain maximum speed to cover the distance", "The max speed limit should be covered",
                                 "Control your speed & cover the distance", "Speed limit should be maintained to cover the distance"};
  std::vector<std::string> out;
  for (int level = 1; level <= kLevels; ++level) out.push_back(kCycle[(level - 1) % 4]);
  return out;
}

std::string LevelTexts::FormatLevelTime(int seconds) {
  seconds = std::max(0, seconds);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}
