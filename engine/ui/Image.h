#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite or a plain colour over its rectangle. Sprites are "ui:..." names of the UI's own
// painted sprites or content-relative image files. Sliced images keep the sprite's border
// unstretched; filled images show a fraction (`fillAmount`) cut horizontally, vertically or
// radially around the centre.
class Image : public Graphic {
 public:
  // How the sprite fills the rectangle, and how a filled image is cut.
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  void Load(FieldReader& r) override;
  void Populate(UiMeshBuilder& out, const UiNode& node) override;

  std::string sprite;  // atlas sprite name ("ui:rounded"); empty draws plain colour
  Type type = Type::Simple;  // stretched, nine-sliced or partly filled
  FillMethod fillMethod = FillMethod::Horizontal;  // the cut of a filled image
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Border pixels of an image file used sliced (left, bottom, right, top).
  glm::vec4 border{0.0f};
};

}  // namespace engine
