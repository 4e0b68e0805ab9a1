#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/level/TruckFile.h"

// Truck number `truck` of the truck list on its object: the tractor's body, wheels and cab, the
// hitched trailer, the parked camera point and the fuel pipe, with its Rigidbody,
// VehicleController and TruckController. The list is read and checked with the scene; the
// objects are made when the truck is first activated. A `model` is the look alone (menus).
class TruckBuilder : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  void Awake() override;

  // The tractor's own components and its children, as scene-file definitions.
  static nlohmann::json RootComponents(const TruckSpec& t);
  static nlohmann::json Children(const TruckSpec& t);

  std::string file = "trucks/trucks.json";
  int truck = 0;
  bool model = false;

 private:
  TruckSpec spec_;
  std::string where_;
};
