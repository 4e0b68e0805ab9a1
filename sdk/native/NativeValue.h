#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

// One boxed argument or result of a by-name native call, as a Java bridge passes them: nothing,
// a boolean, a 32-bit int, a 64-bit long or a string.
using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string>;
using NativeArgs = std::vector<NativeValue>;

// The declared kind of a parameter or result; the order matches NativeValue's alternatives.
enum class NativeType { Void = 0, Bool = 1, Int = 2, Long = 3, String = 4 };

// Kind of a value held by a NativeValue.
NativeType TypeOf(const NativeValue& value);
// "void", "boolean", "int", "long", "String".
const char* TypeName(NativeType type);
// "(String, int)": the kinds of an argument list, for log lines about mismatches.
std::string DescribeArgs(const NativeArgs& args);

}  // namespace sdk
