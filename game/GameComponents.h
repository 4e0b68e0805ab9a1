#pragma once

// Registers the game's scene component types, its probes and its UI icons; app/Registration.cpp
// calls it.
void RegisterGameComponents();
