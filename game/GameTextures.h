#pragma once

// The game's surfaces made in code, beside the engine's: "builtin:parking" (a parking bay's
// outline on asphalt, the end point's floor) and "builtin:arrow" (yellow chevrons pointing along
// +V on clear ground, for the end point's scrolling guide arrows).
class GameTextures {
 public:
  // Adds them to the live engine's textures made in code; before the first scene loads.
  static void Register();
};
