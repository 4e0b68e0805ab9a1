/*
 * Loads the fields that UI graphics share and ties each graphic to its object's RectTransform;
 * until Awake has stored that, the default hit test fails.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Load(FieldReader& r) {
  color = r.Color("color", color);
  raycastTarget = r.Bool("raycastTarget", raycastTarget);
}

void Graphic::Awake() {
  rect_ = gameObject()->GetComponent<RectTransform>();
  if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
}

bool Graphic::HitTest(glm::vec2 pixel) const { return rect_ && rect_->ContainsScreenPoint(pixel); }

}  // namespace engine
