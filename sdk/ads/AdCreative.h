#pragma once
#include <string>

namespace sdk {

// One ad picture or video clip with what a click opens. `texture` names the decoded picture for
// raw images ("dyn:NAME"), or the texture a clip's frames go to; an empty texture draws the
// creative as a plain panel with its title.
struct AdCreative {
  std::string name;
  std::string title;
  std::string texture;
  std::string target;
  // A clip: the local file the full-screen ad plays (looping); empty for a picture.
  std::string clip;
  // Where it came from: "server" or "packaged".
  std::string source;
};

}  // namespace sdk
