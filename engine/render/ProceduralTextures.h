#pragma once
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// Small tileable textures made in code, so levels need no image files for common surfaces.
// Names: "builtin:checker", "builtin:road" (asphalt with a dashed centre line along V),
// "builtin:arrow" (chevrons pointing along +V, for scrolling guide arrows), "builtin:grass",
// "builtin:water", "builtin:stripes" (hazard stripes), "builtin:concrete", "builtin:parking"
// (a parking bay outline).
class ProceduralTextures {
 public:
  // Whether a texture name is one of these ("builtin:...").
  static bool IsProcedural(const std::string& name) { return name.rfind("builtin:", 0) == 0; }
  // The image for a name, or an empty image when the name is unknown.
  static PixelImage Make(const std::string& name);
};

}  // namespace engine
