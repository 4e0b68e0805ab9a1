/*
 * Derives the names used in log text from the alternative a NativeValue holds.
 */
#include "sdk/native/NativeValue.h"

namespace sdk {

// An int32 value has index 2 and so becomes NativeType::Int; reordering either list alone would
// mislabel values.
NativeType TypeOf(const NativeValue& value) { return static_cast<NativeType>(value.index()); }

const char* TypeName(NativeType type) {
  switch (type) {
    case NativeType::Void: return "void";
    case NativeType::Bool: return "boolean";
    case NativeType::Int: return "int";
    case NativeType::Long: return "long";
    case NativeType::String: return "String";
  }
  return "?";
}

std::string DescribeArgs(const NativeArgs& args) {
  std::string out = "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += TypeName(TypeOf(args[i]));
  }
  return out + ")";
}

}  // namespace sdk
