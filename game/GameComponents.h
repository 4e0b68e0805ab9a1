#pragma once

// Registers the game's scene component types and its probes; app/Registration.cpp calls it.
void RegisterGameComponents();
