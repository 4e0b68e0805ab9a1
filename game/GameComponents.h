#pragma once

// Registers the game's scene component types, its probes, its UI icons and its textures made in
// code; app/Registration.cpp calls it.
void RegisterGameComponents();
