#pragma once
#include <string>

// Kind of the native dialog whose answer the bridge awaits.
enum class NativeDialogType : int {
  EXITPAGE = 0,
  SHAREPOPUP = 2,
  RATEPOPUP = 3,
  UPDATEPOPUP = 4,
  WATCHVIDEO = 5,
  NONE = 6,
};

std::string ToString(NativeDialogType value);
