#pragma once
#include <optional>
#include <string>

// Registers every layer's component types, probes and scenario commands (and the sprites below).
void RegisterAll();
// Registers the game's UI sprites; before the presentation opens, so that the start-up's worker
// paints them.
void RegisterSprites();
// Applies --level/--truck to the game's selection for this run.
void ApplyGameSelection(std::optional<int> level, std::optional<int> truck);
// Whether the truck autopilot is part of this build.
bool AutopilotAvailable();
// --autopilot: drive the truck; `report` prints the run's result line and quits at the end.
void ApplyAutopilot(bool on, bool report);
// The scene in which a level is played.
std::string LevelSceneName();
// Every run of a level is recorded; the level scene gets its recorder when it loads.
void InstallReplays();
// --replay FILE: reads it (a bad file or another version stops the program with one line),
// selects its level and truck and plays it back when the level scene starts.
void StartReplay(const std::string& file, bool report);
// Non-zero when a reported playback did not end as its recording did.
int ReplayExitStatus();
