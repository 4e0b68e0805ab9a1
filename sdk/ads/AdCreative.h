#pragma once
#include <string>

namespace sdk {

// One ad picture with what a click opens. `texture` names the decoded picture for raw images
// ("dyn:NAME"); an empty texture draws the creative as a plain panel with its title.
struct AdCreative {
  std::string name;
  std::string title;
  std::string texture;
  std::string target;
  // Where it came from: "server" or "packaged".
  std::string source;
};

}  // namespace sdk
