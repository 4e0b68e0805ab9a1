#pragma once
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

// One active element of a UI tree as laid out this frame, with what its ancestors impose.
struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;  // enabled graphic on the object, if any
  Canvas* canvas = nullptr;
  float alpha = 1.0f;          // product of the canvas groups above
  bool interactable = true;    // every canvas group above is interactable
  bool blocksRaycasts = true;  // every canvas group above blocks hits
  bool clipped = false;
  UiRect clip;                 // window pixels, when clipped
};

// Lays out every active canvas tree and lists its elements in draw order (canvases by sorting
// order, then depth first: a parent before its children, siblings in order). Pointer hits walk
// the list backwards, so what is drawn on top is hit first.
class UiLayout {
 public:
  // Recomputes everything for the current screen size and returns the nodes; the texts of one
  // fit group get their shared size here.
  static const std::vector<UiNode>& Update();
  // For frames that are not drawn: lays out now only when an element may have to move (the tree,
  // a canvas size, an element's anchors, pivot, size or parent changed since the last Update), so
  // that anchored positions stay relative to the same anchor points as in drawn frames. Otherwise
  // the rest (screen matrices, the node list, fit sizes) waits for its first reader.
  static void Settle();
  // Lays out when a Settle left the layout behind; what reads laid-out results calls it first.
  static void CatchUp();
  // The nodes of the last Update.
  static const std::vector<UiNode>& nodes();
  // The topmost node whose graphic takes hits at a window pixel (bottom-left origin), or null.
  static const UiNode* Raycast(glm::vec2 pixel);
  // The node of an object in the last Update, or null when it is not part of an active canvas.
  static const UiNode* Find(const GameObject* object);
};

}  // namespace engine
