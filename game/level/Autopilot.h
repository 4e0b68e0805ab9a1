#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/input/DriverInput.h"
#include "game/level/AutopilotDriver.h"

namespace engine {
class VehicleController;
}

// Drives the selected truck from end point to end point along the level's authored route,
// through the driver input only: no teleport, no force, nothing else touches the physics. It
// keeps each leg's allowance and the time left at parking; when asked, it prints the run as one
// JSON line at the end and ends the program.
class Autopilot : public engine::DriverInputSource {
 public:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  engine::DriverInput ReadDriverInput() override;

  // Switched by --autopilot and the scenario command `autopilot on|off`.
  static void SetEnabled(bool on) { switches().enabled = on; }
  static bool enabled() { return switches().enabled; }
  // Print the result line and quit when the level ends (runs without a script).
  static void SetReportWhenDone(bool on) { switches().report = on; }

  struct Leg {
    int allowance = 0;
    float left = 0.0f;
  };
  const std::vector<Leg>& legs() const { return legs_; }
  // "" while driving, else "complete" or "failed".
  const std::string& result() const { return result_; }
  std::string ReportJson() const;

 private:
  void Attach();
  void Detach();
  void BeginLeg(int leg);
  void Watch();
  void Finish(const std::string& result);
  // The result line, once the run's replay is saved (it names the file).
  void ReportWhenSaved();

  // The run's --autopilot switches: the live engine's.
  struct Switches : engine::EngineState {
    bool enabled = false;
    bool report = false;
  };
  static Switches& switches();

  AutopilotDriver driver_;
  engine::Ref<engine::VehicleController> vehicle_;
  int leg_ = -1;
  int lastTotal_ = -1;
  std::vector<Leg> legs_;
  std::string result_;
  bool reported_ = false;
  double simStart_ = 0.0;
  double simEnd_ = 0.0;
  double wallSeconds_ = 0.0;
  std::chrono::steady_clock::time_point wallStart_;
};
