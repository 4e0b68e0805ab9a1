#pragma once
#include <string>

// How a network list is walked by successive requests.
enum class ADSHOWINGTYPE : int {
  NORMAL = 0,             // always from the first entry
  ROTATIONAL = 1,         // each request one entry further, wrapping
  BACKUP_ROTATIONAL = 2,  // rotate over the head of the list, then fall back to the rest
};

std::string ToString(ADSHOWINGTYPE value);
