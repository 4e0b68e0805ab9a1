#pragma once
#include <string>

namespace sdk {

// A scene component that the native side may address by object name with a method name and one
// string argument (the desktop counterpart of a Java plugin's message to a named object).
class NativeMessageReceiver {
 public:
  virtual ~NativeMessageReceiver() = default;
  // Runs the named operation; false when the receiver has no operation of that name.
  virtual bool ReceiveNativeMessage(const std::string& method, const std::string& arg) = 0;
};

}  // namespace sdk
