/*
 * Joins the program to the engine, kit and game layers, so App and the benchmarks' GameSession
 * reach game state through plain functions. The engine must exist before InstallReplays, which
 * subscribes to its scene events.
 */
#include "app/Registration.h"

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/presentation/Presentation.h"
#include "engine/vehicle/VehicleComponents.h"
#include "game/GameComponents.h"
#include "game/GameIcons.h"
#include "game/level/InGameScreenComponents.h"
#include "game/level/LevelComponents.h"
#include "game/level/Replay.h"
#include "game/menu/Options.h"
#include "game/state/StateProbes.h"
#include "game/state/StaticVariables.h"
#include "kit/core/KitComponents.h"

void RegisterAll() {
  engine::Presentation::RegisterComponents();
  engine::Presentation::RegisterAutomation();
  RegisterStateProbes();
  RegisterKitComponents();
  RegisterGameComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterVehicleComponents();
  RegisterLevelComponents();
  RegisterInGameScreenComponents();
  Options::Register();
}

void RegisterSprites() { GameIcons::Register(); }

// An absent value leaves the current selection as it is.
void ApplyGameSelection(std::optional<int> level, std::optional<int> truck) {
  if (level) StaticVariables::iSelectedLevel = *level;
  if (truck) StaticVariables::iSelectedVehicle = *truck;
}

bool AutopilotAvailable() { return true; }

void ApplyAutopilot(bool on, bool report) { ConfigureAutopilot(on, report); }

// With --replay, App::RegisterScenes starts in this scene, so Application.scenes must list the
// same name.
std::string LevelSceneName() { return "BrannowTheme"; }

void InstallReplays() {
  Replay::SetProgramVersion(engine::Application::version());
  // Only loads after this call are seen, so it has to run before the first scene starts. Each load
  // of the level scene gets a new Replay object.
  engine::Engine::Get().scenes().sceneLoaded.Subscribe([](engine::Scene& scene) {
    if (scene.name() == LevelSceneName()) scene.CreateObject("Replay")->AddComponent<Replay>();
  });
}

void StartReplay(const std::string& file, bool report) {
  try {
    const ReplayFile& f = Replay::Load(file);
    ApplyGameSelection(f.level, f.truck);
  } catch (const ReplayError& e) {
    // Rethrown as the type App::Main catches, which prints the message and exits with status 2.
    throw CommandLineError(e.what());
  }
  Replay::SetReportWhenDone(report);
}

int ReplayExitStatus() { return Replay::exitStatus(); }
