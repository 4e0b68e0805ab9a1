#pragma once

// Registers the level scene's component types, its probes and the `autopilot` scenario command.
void RegisterLevelComponents();
// The command line's --autopilot: drive, and when `report` print the result and quit at the end.
void ConfigureAutopilot(bool on, bool report);
