/*
 * Turns seconds into clock text: negatives become 00:00, and 6000 gives 100:00.
 */
#include "game/menu/LevelTexts.h"

#include <algorithm>
#include <cstdio>

std::string LevelTexts::FormatLevelTime(int seconds) {
  seconds = std::max(0, seconds);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}
