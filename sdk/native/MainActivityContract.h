#pragma once
#include "sdk/native/NativeContract.h"

namespace sdk {

// Name and methods of the kit's native class "com.vantrel.nativefunctionalities.MainActivity",
// shared by the desktop implementation and the test fake so both refuse the same wrong calls.
class MainActivityContract {
 public:
  static constexpr const char* kClassName = "com.vantrel.nativefunctionalities.MainActivity";
  static const NativeContract& Methods();
};

}  // namespace sdk
