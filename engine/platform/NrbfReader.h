#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/NrbfRecord.h"

namespace engine {

// Decodes a .NET binary serialisation stream (MS-NRBF) whose root is a class instance, as
// written by NrbfWriter or by the .NET serialiser for a record of primitives, strings, lists
// and nested records. Untrusted input is expected: anything outside that subset, or
// inconsistent, is refused rather than guessed at.
class NrbfReader {
 public:
  // The root instance, or nullopt with a reason in *error (when error is not null).
  // Refused: a missing or wrong header, record kinds outside the subset (method calls,
  // untyped class records, object[] arrays, multi-dimensional arrays, primitives other than
  // Boolean/Int32/Int64/Single/Double), duplicate or unresolved object ids, undefined library
  // ids, lengths or counts beyond the remaining input, length prefixes over 5 bytes, values
  // that contradict their declared member type, cycles, nesting deeper than 32 levels,
  // inputs over 4 MiB, trees whose estimated size passes 4 MiB (shared references are
  // expanded into copies), a missing MessageEnd and any byte after it.
  static std::optional<NrbfObject> Read(std::span<const uint8_t> bytes, std::string* error);
};

}  // namespace engine
