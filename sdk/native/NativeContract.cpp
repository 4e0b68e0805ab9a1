/*
 * Stores the signatures of each method and finds the one whose parameter kinds equal those of a
 * call.
 */
#include "sdk/native/NativeContract.h"

namespace sdk {

NativeContract& NativeContract::Add(const std::string& method, std::vector<NativeType> params, NativeType result) {
  methods_[method].push_back({std::move(params), result});
  return *this;
}

static bool Fits(const NativeContract::Signature& s, const NativeArgs& args) {
  if (s.params.size() != args.size()) return false;
  // Kinds must be identical, with no widening: an Int passed where a Long is declared does not
  // fit.
  for (size_t i = 0; i < args.size(); ++i)
    if (TypeOf(args[i]) != s.params[i]) return false;
  return true;
}

const NativeContract::Signature* NativeContract::Match(const std::string& method, const NativeArgs& args,
                                                       std::string* why) const {
  auto it = methods_.find(method);
  if (it == methods_.end()) {
    if (why) *why = "no method '" + method + "'";
    return nullptr;
  }
  // Overloads are tried in the order they were added. The returned pointer refers into this
  // vector, so a later Add for the same method can invalidate it.
  for (const auto& s : it->second)
    if (Fits(s, args)) return &s;
  if (why) *why = "no overload of '" + method + "' takes " + DescribeArgs(args);
  return nullptr;
}

std::vector<std::string> NativeContract::MethodNames() const {
  std::vector<std::string> out;
  // Overloads give one entry, and the map's order puts capitals before small letters.
  for (const auto& [name, sigs] : methods_) out.push_back(name);
  return out;
}

}  // namespace sdk
