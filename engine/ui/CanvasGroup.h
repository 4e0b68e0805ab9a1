#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and gates a whole UI subtree: its alpha multiplies into every element below, and when
// not interactable (or not blocking hits) nothing below takes pointer input.
class CanvasGroup : public Component {
 public:
  void Load(FieldReader& r) override;

  float alpha = 1.0f;  // multiplies the alpha of everything below
  bool interactable = true;  // false disables every control below
  bool blocksRaycasts = true;  // false lets presses through everything below
  // Starts afresh instead of combining with groups further up.
  bool ignoreParentGroups = false;
};

}  // namespace engine
