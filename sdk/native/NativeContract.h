#pragma once
#include <map>
#include <string>
#include <vector>

#include "sdk/native/NativeValue.h"

namespace sdk {

// The methods a native class offers, by name, each with one or more signatures (overloads).
// A call matches when its name is known and its arguments have exactly the declared kinds;
// anything else is refused, as a Java bridge refuses a call it cannot resolve.
class NativeContract {
 public:
  struct Signature {
    std::vector<NativeType> params;
    NativeType result = NativeType::Void;
  };

  NativeContract& Add(const std::string& method, std::vector<NativeType> params,
                      NativeType result = NativeType::Void);
  // The matching signature, or nullptr with the reason in *why.
  const Signature* Match(const std::string& method, const NativeArgs& args, std::string* why) const;
  bool Knows(const std::string& method) const { return methods_.count(method) > 0; }
  std::vector<std::string> MethodNames() const;

 private:
  std::map<std::string, std::vector<Signature>> methods_;
};

}  // namespace sdk
