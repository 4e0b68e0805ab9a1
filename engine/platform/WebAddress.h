#pragma once
#include <string>

namespace engine {

// Web addresses as documents use them: a link in a document may be relative to the address the
// document came from, as in HTML, so the same document works whichever host and port serve it.
class WebAddress {
 public:
  // The absolute address that reference names when read in a document fetched from base. An
  // absolute reference is kept as it is (its scheme included); empty when either cannot be parsed
  // or the reference is empty.
  static std::string Resolve(const std::string& base, const std::string& reference);
};

}  // namespace engine
