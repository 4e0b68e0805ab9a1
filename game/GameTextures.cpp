/*
 * Colours two surfaces point by point: each function turns a place on the tile into red, green,
 * blue and alpha, and Register files it under the name that asks for it.
 */
#include "game/GameTextures.h"

#include <cmath>

#include "engine/render/ProceduralTextures.h"

namespace {

void Rgba(float out[4], float r, float g, float b, float a = 1.0f) { out[0] = r, out[1] = g, out[2] = b, out[3] = a; }

void Parking(float u, float v, float noise, float out[4]) {
  float g = 0.32f + 0.05f * noise;
  Rgba(out, g, g, g);
  bool line = u < 0.06f || u > 0.94f || v < 0.04f || v > 0.96f;
  if (line) Rgba(out, 0.98f, 0.98f, 0.98f);
}

// A chevron per tile, transparent elsewhere.
void Arrow(float u, float v, float, float out[4]) {
  float d = std::fabs(u - 0.5f);
  // Adding d sets the sides back: a band starts at v 0.55 in the middle but at 0.25 where d is
  // 0.3. The 0.5 period also lets tiles join along v.
  float c = std::fmod(v + d, 0.5f);
  bool on = d < 0.42f && c > 0.05f && c < 0.2f;
  Rgba(out, 1.0f, 0.85f, 0.2f, on ? 1.0f : 0.0f);
}

}  // namespace

void GameTextures::Register() {
  engine::ProceduralTextures::Register("builtin:parking", Parking);
  engine::ProceduralTextures::Register("builtin:arrow", Arrow);
}
