/*
 * Builds a JSON description of a truck scene object: a root with a rigid body and a six-wheel
 * controller, child objects for the colliders and front wheel visuals, and, on request, a trailer
 * child with its own body, joint and unpowered controller. The truck is assembled first, then
 * stripped of empty visual keys, and the trailer is appended last.
 */
#pragma once
// A six-wheeled truck with a two-axle trailer, close to the game's trucks, for vehicle tests.
#include <nlohmann/json.hpp>

namespace physics_test {

inline nlohmann::json TestTruck(bool withTrailer = true) {
  // One flag sets three fields: the front pair steers, while the four wheels at z -1.4 and -2.6
  // are driven and take the handbrake.
  auto wheel = [](float x, float y, float z, bool front, const char* visual) {
    return nlohmann::json{{"position", {x, y, z}}, {"radius", 0.55}, {"steer", front}, {"drive", !front},
                          {"handbrake", !front}, {"visual", visual}};
  };
  nlohmann::json truck = {
      {"name", "Truck"},
      {"tag", "Player"},
      {"components",
       {{{"type", "Rigidbody"}, {"mass", 6000}, {"centerOfMass", {0, 0.6, 0.4}}, {"drag", 0.02}, {"angularDrag", 0.3}},
        {{"type", "VehicleController"},
         {"engineForce", 30000},
         {"brakeForce", 50000},
         {"topSpeed", 80},
         {"wheels",
          {wheel(-1.05f, 0.85f, 2.6f, true, "./WheelFL"), wheel(1.05f, 0.85f, 2.6f, true, "./WheelFR"),
           wheel(-1.05f, 0.85f, -1.4f, false, ""), wheel(1.05f, 0.85f, -1.4f, false, ""),
           wheel(-1.05f, 0.85f, -2.6f, false, ""), wheel(1.05f, 0.85f, -2.6f, false, "")}}}}},
      {"children",
       {{{"name", "Chassis"}, {"position", {0, 1.0, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {2.3, 0.6, 7}}}}}},
        {{"name", "Cab"}, {"position", {0, 2.0, 2.2}}, {"components", {{{"type", "BoxCollider"}, {"size", {2.3, 1.8, 2.2}}}}}},
        {{"name", "WheelFL"}},
        {{"name", "WheelFR"}}}}};
  // Index 1 is the VehicleController, so it has to stay second in the components array for this
  // pass to find the wheels.
  for (auto& w : truck["components"][1]["wheels"])
    if (w["visual"] == "") w.erase("visual");
  if (withTrailer) {
    // The position and the joint's connectedAnchor hold the same point and need to move together.
    // Relative to the truck, the trailer's wheels sit at 1.4 - 0.55 = 0.85, the height of the
    // truck's own.
    nlohmann::json trailer = {
        {"name", "Trailer"},
        {"position", {0, 1.4, -1.8}},
        {"components",
         {{{"type", "Rigidbody"}, {"mass", 3000}, {"centerOfMass", {0, -0.2, -4.5}}, {"drag", 0.02}, {"angularDrag", 0.3}},
          {{"type", "TrailerJoint"}, {"connectedBody", "../"}, {"connectedAnchor", {0, 1.4, -1.8}}},
          {{"type", "VehicleController"},
           {"powered", false},
           {"wheels",
            {{{"position", {-1.1, -0.55, -7.6}}, {"radius", 0.55}}, {{"position", {1.1, -0.55, -7.6}}, {"radius", 0.55}},
             {{"position", {-1.1, -0.55, -8.8}}, {"radius", 0.55}}, {{"position", {1.1, -0.55, -8.8}}, {"radius", 0.55}}}}}}},
        {"children",
         {{{"name", "Box"}, {"position", {0, 0.9, -5}}, {"components", {{{"type", "BoxCollider"}, {"size", {2.4, 2.6, 9}}}}}}}}};
    truck["children"].push_back(trailer);
  }
  return truck;
}

}  // namespace physics_test
