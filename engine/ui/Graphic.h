#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class UiMeshBuilder;
struct UiNode;

// Something drawn in a UI tree: a colour (multiplied into its pixels) and whether it takes
// pointer hits. One graphic per object.
class Graphic : public Component {
 public:
  void Load(FieldReader& r) override;
  void Awake() override;

  glm::vec4 color{1.0f};  // colour and alpha, multiplied into sprite or glyph pixels
  bool raycastTarget = true;  // takes pointer presses
  // Multiplied into the colour by whoever owns the look of a state (pressed or disabled buttons),
  // so game code can keep setting `color` itself.
  glm::vec4 tint{1.0f};
  glm::vec4 shownColor() const { return color * tint; }

  // The rectangle it fills.
  RectTransform* rectTransform() const { return rect_; }
  // Appends this graphic's triangles (window pixels) for one frame.
  virtual void Populate(UiMeshBuilder& out, const UiNode& node) = 0;
  // Whether a window pixel hits it (rectangle test unless a graphic knows better).
  virtual bool HitTest(glm::vec2 pixel) const;

 private:
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
