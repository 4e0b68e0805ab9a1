#pragma once
#include "kit/core/ADSHOWINGTYPE.h"

// The index arithmetic shared by interstitial and rewarded requests: where a request without an
// index starts, and which entry a failed request moves on to. Pure functions of the counters,
// so both ad kinds and the tests use the same rules.
class AdRotation {
 public:
  AdRotation() = delete;

  // Starts one request further along: `position` (the rotation preference) moves on by one,
  // within the head of `backupCount` entries in BACKUP_ROTATIONAL mode (which also resets
  // `inGameCount` to 1), and wraps at the end of the list. Returns the index to request.
  static int NextRotation(int& position, ADSHOWINGTYPE type, int backupCount, int listSize, int& inGameCount);

  // The entry after a failure at `index`: one further, wrapping inside the rotating head while
  // the backup counter says so, jumping to the first backup entry once it reaches the head's
  // size, and wrapping at the end of the list. `inGameCount` counts every failure in
  // BACKUP_ROTATIONAL mode (1 after the list length).
  static int FailoverIndex(int index, ADSHOWINGTYPE type, int backupCount, int listSize, int& inGameCount);
};
