#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// On an end point trigger: the exact pose a truck is snapped to when it parks there.
class EndTriggerScript : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  engine::Transform* resetter() const;

  engine::Ref<engine::GameObject> t_EndpointResetter;
};
