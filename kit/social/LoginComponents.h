#pragma once

// Registers the login hub, the login screen and the friends screen's components with the
// engine, and their probes.
void RegisterLoginComponents();
