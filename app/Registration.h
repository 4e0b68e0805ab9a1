#pragma once
#include <optional>
#include <string>

// Registers every layer's component types, probes and scenario commands.
void RegisterAll();
// Applies --level/--truck to the game's selection for this run.
void ApplyGameSelection(std::optional<int> level, std::optional<int> truck);
// Whether the truck autopilot is part of this build.
bool AutopilotAvailable();
// --autopilot: drive the truck; `report` prints the run's result line and quits at the end.
void ApplyAutopilot(bool on, bool report);
// The scene in which a level is played.
std::string LevelSceneName();
