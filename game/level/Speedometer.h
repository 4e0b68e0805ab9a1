#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The HUD's speed in whole km/h and the direction the truck is going, D or R: the driver of a
// trailer needs to see when a brake has turned into reversing.
class Speedometer : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  // What the two texts show now (the probes read these).
  const std::string& speedText() const { return speed_; }
  const std::string& gearText() const { return gear_; }
  // The HUD's, if one is live.
  static inline engine::Ref<Speedometer> Instance;

  engine::Ref<engine::Text> txt_Speed;
  engine::Ref<engine::Text> txt_Gear;

 private:
  std::string speed_ = "0";
  std::string gear_ = "D";
  bool reverse_ = false;
};
