#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

// A string drawn with a DejaVu face: size in canvas units, alignment in its rectangle, colour,
// an optional outline, wrapping at the rectangle's width and optional shrinking to fit.
// Unlike other graphics it does not take pointer hits unless asked to, so labels never shadow
// the buttons they sit on.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  void Load(FieldReader& r) override;
  void Populate(UiMeshBuilder& out, const UiNode& node) override;

  std::string text;  // what it shows; '\n' breaks lines
  std::string font = "DejaVuSans-Bold";  // face name (UI.fontDir)
  int fontSize = 32;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;  // where lines sit in the rectangle
  bool wrap = true;  // breaks lines at spaces to fit the width
  float lineSpacing = 1.0f;  // times the font's line skip
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.6f};  // used when outlineWidth > 0
  float outlineWidth = 0.0f;  // canvas units
  bool bestFit = false;  // shrinks the size (down to minSize) until the text fits
  int minSize = 10;  // smallest size best fit may use
  // Texts sharing a group (the labels of one row of buttons) show one size: the smallest any
  // active member of the group needs to fit, so best fit never leaves one label far below its
  // neighbours. Empty: the text fits on its own.
  std::string fitGroup;
  // Layout use: the group's size in window pixels for this frame (0: none).
  int groupPixelSize = 0;

  // Lays the text out for a canvas scale (window pixels per canvas unit); positions are in
  // pixels from the rectangle's top left. `pixelSize` receives the size used (after best fit
  // and the group's size); with `ownFit` the group is left out.
  TextLayout::Result LayoutFor(float canvasScale, int* pixelSize = nullptr, bool ownFit = false) const;
};

}  // namespace engine
