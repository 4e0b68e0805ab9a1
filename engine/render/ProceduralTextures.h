#pragma once
#include <functional>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// Small tileable textures made in code, so levels need no image files for common surfaces.
// The engine's: "builtin:checker", "builtin:road" (plain asphalt), "builtin:grass",
// "builtin:water", "builtin:stripes" (hazard stripes), "builtin:concrete"; a game registers its
// own under "builtin:" names too, before its scenes load.
class ProceduralTextures {
 public:
  // Colours one texel: `u` and `v` run 0..1 across the tile, `noise` is a smooth value noise in
  // 0..1 that tiles with it; `out` gets red, green, blue and alpha in 0..1.
  using Shader = std::function<void(float u, float v, float noise, float out[4])>;

  // Whether a texture name is one of these ("builtin:...").
  static bool IsProcedural(const std::string& name) { return name.rfind("builtin:", 0) == 0; }
  // Adds a texture to the live engine under a "builtin:" name; it takes the place of an engine
  // texture of that name.
  static void Register(const std::string& name, Shader shader);
  // The image for a name, or an empty image when the name is unknown.
  static PixelImage Make(const std::string& name);
};

}  // namespace engine
