/*
 * Picks indexes in an ad network list; the position and failure counter belong to the caller and
 * are updated by reference.
 */
#include "kit/core/AdRotation.h"

int AdRotation::NextRotation(int& position, ADSHOWINGTYPE type, int backupCount, int listSize, int& inGameCount) {
  position += 1;
  if (type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    inGameCount = 1;
    if (position >= backupCount) position = 0;
  }
  if (position >= listSize) position = 0;
  return position;
}

int AdRotation::FailoverIndex(int index, ADSHOWINGTYPE type, int backupCount, int listSize, int& inGameCount) {
  int next = index + 1;
  if (type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
    int g = inGameCount;  // the comparisons read the counter as it was before this step
    // Head of 2, list of 4, start at 1 with counter 1: failures lead to 0, 2, 3, then 0.
    if (index + 1 == backupCount && g < backupCount) next = 0;
    else if (g == backupCount) next = backupCount;
    inGameCount = g == listSize ? 1 : g + 1;
  }
  if (next >= listSize) next = 0;
  return next;
}
