#pragma once

// Registers the result screens' and the parking guide's component types, the in-game screens'
// probes, and the level scene's side of the kit's game hooks (pause page, truck, state).
void RegisterInGameScreenComponents();
