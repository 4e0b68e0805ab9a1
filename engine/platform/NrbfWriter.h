#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/NrbfRecord.h"

namespace engine {

// Encodes a value tree as a .NET binary serialisation stream (MS-NRBF), laid out the way the
// .NET serialiser lays it out: header (root id 1), BinaryLibrary before first use, the root
// class record with typed members, strings inline as BinaryObjectString, nested instances and
// arrays as MemberReference with their records following in breadth-first order, repeated
// class layouts as ClassWithId, null runs in arrays compressed, and MessageEnd.
class NrbfWriter {
 public:
  // The complete stream for `root`. Every class not marked systemClass is attributed to
  // `libraryName` (e.g. "Assembly-CSharp, Version=0.0.0.0, Culture=neutral,
  // PublicKeyToken=null"). A null NrbfObjectRef member is written like NrbfNull.
  static std::vector<uint8_t> Write(const NrbfObject& root, const std::string& libraryName);
};

}  // namespace engine
