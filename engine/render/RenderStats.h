#pragma once

namespace engine {

// What the last frame cost the GPU side: draw calls and what they drew.
struct RenderStats {
  int drawCalls = 0;    // everything, the UI's included
  int uiDrawCalls = 0;
  int instances = 0;
  long triangles = 0;
  int cameras = 0;
  int culled = 0;
  int meshes = 0;  // meshes whose buffers the GPU holds

  // Zeroes every count (at the start of each frame).
  void Reset() { *this = RenderStats{}; }
};

}  // namespace engine
