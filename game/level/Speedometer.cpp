#include "game/level/Speedometer.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/TruckController.h"

namespace {
// Rolling back faster than this reads R; forward faster than this reads D again. In between the
// shown direction stays, so it does not flicker at a standstill.
constexpr float kDirectionKmh = 0.8f;
const glm::vec4 kDrive{0.357f, 0.890f, 0.541f, 1.0f};
const glm::vec4 kReverse{1.0f, 0.420f, 0.420f, 1.0f};
}  // namespace

void Speedometer::Load(engine::FieldReader& r) {
  txt_Speed = r.Get<engine::Text>("txt_Speed");
  txt_Gear = r.Get<engine::Text>("txt_Gear");
}

void Speedometer::OnEnable() { Instance = this; }

void Speedometer::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Speedometer::Update() {
  TruckController* truck = TruckController::Instance.get();
  engine::VehicleController* v = truck ? truck->_truckControllerScript.get() : nullptr;
  float kmh = v ? v->speedKmh() : 0.0f;
  if (kmh < -kDirectionKmh) reverse_ = true;
  else if (kmh > kDirectionKmh) reverse_ = false;
  speed_ = std::to_string(static_cast<int>(std::lround(std::abs(kmh))));
  gear_ = reverse_ ? "R" : "D";
  if (engine::Text* t = txt_Speed.get()) t->text = speed_;
  if (engine::Text* t = txt_Gear.get()) {
    t->text = gear_;
    t->color = reverse_ ? kReverse : kDrive;
  }
}
