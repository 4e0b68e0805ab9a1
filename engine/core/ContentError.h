#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Unreadable content or settings: the message names the file and the member at fault.
class ContentError : public std::runtime_error {
 public:
  // Takes the full message ("FILE: member: problem").
  using std::runtime_error::runtime_error;
};

}  // namespace engine
