/*
 * Names a list-walking mode as text; a value matching no case, such as 3, becomes its number.
 */
#include "kit/core/ADSHOWINGTYPE.h"

std::string ToString(ADSHOWINGTYPE value) {
  switch (value) {
    case ADSHOWINGTYPE::NORMAL: return "NORMAL";
    case ADSHOWINGTYPE::ROTATIONAL: return "ROTATIONAL";
    case ADSHOWINGTYPE::BACKUP_ROTATIONAL: return "BACKUP_ROTATIONAL";
  }
  return std::to_string(static_cast<int>(value));
}
