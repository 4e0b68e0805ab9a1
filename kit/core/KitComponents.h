#pragma once

// Registers the service kit's component types, its probes and its scenario commands
// (`app pause|resume`: the application going to the background and coming back).
void RegisterKitComponents();
