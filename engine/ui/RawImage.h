#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A texture shown as it is: an image file, a camera's render target ("rt:NAME") or an image
// that code updates ("dyn:NAME", video frames). `uvRect` picks the part shown (x, y, w, h with
// y from the bottom).
class RawImage : public Graphic {
 public:
  void Load(FieldReader& r) override;
  void Populate(UiMeshBuilder& out, const UiNode& node) override;

  std::string texture;  // content image path, "builtin:NAME" or "dyn:NAME"
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture shown: x, y, width, height in 0..1
};

}  // namespace engine
