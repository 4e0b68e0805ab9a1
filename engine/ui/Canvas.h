#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The root of a UI tree drawn over the screen. It is scaled from the 1280x720 reference
// resolution to the window, so a 16:9 window shows the reference layout exactly. Other shapes
// (`expand`, the default) take the smaller of the width and height ratios: the canvas is never
// smaller than the reference in either direction, so a layout made for 16:9 keeps its parts on
// screen and apart at 4:3 or 21:9, the spare room going to the longer side. Without `expand` the
// scale blends the two ratios (`match` 0 = width, 1 = height, in between geometrically).
class Canvas : public Component {
 public:
  void Load(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

  int sortingOrder = 0;  // higher draws on top and is hit first
  bool expand = true;  // the whole reference layout fits whatever the shape
  float match = 0.5f;  // without expand: 0 scales with the width, 1 with the height, a blend between
  glm::vec2 referenceResolution{1280.0f, 720.0f};  // the layout's size in canvas units

  // Window pixels per canvas unit on the current screen.
  float scaleFactor() const;
  // The canvas's size in its own units.
  glm::vec2 size() const;
  // Own space (origin at the centre, y up) to window pixels (bottom-left origin).
  UiMatrix toScreen() const;

  // Enabled root canvases in draw order (sorting order, then age).
  static std::vector<Canvas*> Sorted();
  // The serial of the latest enable: it moves on whenever a canvas turns on.
  static int LatestSerial();

  // Creation order, which breaks ties of sortingOrder.
  int serial() const { return serial_; }

 private:
  int serial_ = 0;
};

}  // namespace engine
