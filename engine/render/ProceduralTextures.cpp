/*
 * Turns a name into a 128 by 128 image by running a colour function on each texel. Make finds the
 * function, looking at those registered with the live engine before the fixed table, and hands it
 * the texel's position and a noise value. Nothing is cached here, so a later Register affects only
 * images made after it.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {
namespace {

using Shader = ProceduralTextures::Shader;

// The textures registered with the live engine.
struct RegisteredTextures : EngineState {
  std::map<std::string, Shader> shaders;
};

// Deterministic value noise in 0..1, periodic over `period` cells so the texture tiles.
float Hash(int x, int y) {
  // Unsigned arithmetic, so the products wrap; signed overflow would be undefined.
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Blends the hashes of the four surrounding lattice corners, first along x, then along y. With
// period 8, u = 0.95 lies between columns 7 and 8, and 8 wraps to column 0, so opposite edges
// meet.
float Noise(float u, float v, int period) {
  float x = u * period, y = v * period;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // The second modulo handles negative cells: -1 % 8 is -1, and adding 8 gives 7.
  auto h = [&](int a, int b) { return Hash(((a % period) + period) % period, ((b % period) + period) % period); };
  float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * fx;
  float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

void Rgb(float out[4], float r, float g, float b, float a = 1.0f) { out[0] = r, out[1] = g, out[2] = b, out[3] = a; }

const std::map<std::string, Shader>& EngineTable() {
  static const std::map<std::string, Shader> t = {
      {"builtin:checker", [](float u, float v, float, float o[4]) {
         // Eight cells is an even number, so the alternation carries on across the tile's edge.
         bool c = (int(u * 8) + int(v * 8)) % 2 == 0;
         float g = c ? 0.92f : 0.78f;
         Rgb(o, g, g, g);
       }},
      {"builtin:road", [](float u, float v, float n, float o[4]) {
         float g = 0.30f + 0.06f * n;
         Rgb(o, g, g, g * 1.04f);  // plain asphalt: the lines are painted over it as meshes
       }},
      {"builtin:grass", [](float u, float v, float n, float o[4]) {
         float fine = Noise(u, v, 64);
         Rgb(o, 0.36f + 0.08f * n + 0.04f * fine, 0.62f + 0.08f * n, 0.30f + 0.05f * fine);
       }},
      {"builtin:water", [](float, float v, float n, float o[4]) {
         // Six whole waves fit in v, so the sine meets itself at the edge; the noise only shifts
         // the phase.
         float w = 0.5f + 0.5f * std::sin((v * 6.0f + n * 2.0f) * 6.2831853f);
         Rgb(o, 0.20f + 0.08f * w, 0.50f + 0.10f * w, 0.78f + 0.08f * w, 0.9f);
       }},
      {"builtin:stripes", [](float u, float v, float, float o[4]) {
         // The pattern repeats every 0.5 of u + v, so a step of one whole tile lands on the same
         // colour.
         bool s = std::fmod(u + v, 0.5f) < 0.25f;
         if (s) Rgb(o, 0.98f, 0.78f, 0.10f);
         else Rgb(o, 0.12f, 0.12f, 0.14f);
       }},
      {"builtin:concrete", [](float u, float v, float n, float o[4]) {
         float g = 0.70f + 0.08f * n + 0.04f * Noise(u, v, 48);
         // One texel wide at size 128: column 0 has u = 0.0039, column 1 already 0.0117; column 64
         // starts the second joint.
         bool joint = std::fmod(u, 0.5f) < 0.01f || std::fmod(v, 0.5f) < 0.01f;
         if (joint) g -= 0.15f;
         Rgb(o, g, g, g * 0.98f);
       }},
  };
  return t;
}

// The result points into a map entry: adding other names leaves it valid, registering the same
// name again changes the function behind it.
const Shader* Find(const std::string& name) {
  const auto& registered = Engine::Get().State<RegisteredTextures>().shaders;
  if (auto it = registered.find(name); it != registered.end()) return &it->second;
  auto it = EngineTable().find(name);
  return it == EngineTable().end() ? nullptr : &it->second;
}

}  // namespace

void ProceduralTextures::Register(const std::string& name, Shader shader) {
  Engine::Get().State<RegisteredTextures>().shaders[name] = std::move(shader);
}

PixelImage ProceduralTextures::Make(const std::string& name) {
  const Shader* shader = Find(name);
  if (!shader) return {};
  const int size = 128;
  PixelImage img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples texel centres, so u and v stay strictly between 0 and 1.
      float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      float c[4];
      (*shader)(u, v, Noise(u, v, 8), c);
      // Clamping comes first because converting an out-of-range float to a byte is undefined;
      // adding 0.5 rounds, so 0.5 becomes 128.
      auto b = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
      img.Set(x, y, b(c[0]), b(c[1]), b(c[2]), b(c[3]));
    }
  return img;
}

}  // namespace engine
