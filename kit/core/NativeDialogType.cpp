/*
 * Maps a dialog kind to its enumerator's name.
 */
#include "kit/core/NativeDialogType.h"

std::string ToString(NativeDialogType value) {
  switch (value) {
    case NativeDialogType::EXITPAGE: return "EXITPAGE";
    case NativeDialogType::SHAREPOPUP: return "SHAREPOPUP";
    case NativeDialogType::RATEPOPUP: return "RATEPOPUP";
    case NativeDialogType::UPDATEPOPUP: return "UPDATEPOPUP";
    case NativeDialogType::WATCHVIDEO: return "WATCHVIDEO";
    case NativeDialogType::NONE: return "NONE";
  }
  // Reached only by a value cast from an unlisted number: 1 gives "1".
  return std::to_string(static_cast<int>(value));
}
