/*
 * Reads a group's fade and input settings, offering each current value as the fallback and
 * clamping alpha to 0 to 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/FieldReader.h"

namespace engine {

void CanvasGroup::Load(FieldReader& r) {
  alpha = std::clamp(r.Float("alpha", alpha), 0.0f, 1.0f);
  interactable = r.Bool("interactable", interactable);
  blocksRaycasts = r.Bool("blocksRaycasts", blocksRaycasts);
  ignoreParentGroups = r.Bool("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
