#pragma once

// Registers the scenario probes of the game state: "state", "coins" and the StaticVariables fields.
void RegisterStateProbes();
