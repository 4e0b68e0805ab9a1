#pragma once

// Registers the menu pages' component types (pages, truck and level selection, daily bonus,
// loading screen, localization), their probes and the localization's scene hooks.
void RegisterMenuPages();
