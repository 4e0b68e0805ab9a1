#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and gates a whole UI subtree: its alpha multiplies into every element below, and when
// not interactable (or not blocking hits) nothing below takes pointer input.
class CanvasGroup : public Component {
 public:
  void Load(FieldReader& r) override;

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Starts afresh instead of combining with groups further up.
  bool ignoreParentGroups = false;
};

}  // namespace engine
