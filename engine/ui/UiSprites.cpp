/*
 * Paints white sprites on the CPU from signed distance functions and keeps the list of sprite
 * sets. Paint turns a table of shapes into named images through PaintOne, which sets only the
 * alpha from the distance at each pixel. The engine's state holds just function pointers; the
 * panel images live in a static inside Panels and so outlast any one engine.
 */
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/SpriteShapes.h"

namespace engine {
namespace {

using glm::vec2;
using namespace SpriteShapes;

PixelImage PaintOne(const UiSprites::Shape& s) {
  PixelImage img(s.size, s.size);
  for (int y = 0; y < s.size; ++y)
    for (int x = 0; x < s.size; ++x) {
      // Samples at pixel centres: in a 64 pixel sprite x = 0 reads 0.5 / 64, about 0.008.
      vec2 p((x + 0.5f) / s.size, (y + 0.5f) / s.size);
      float d = s.distance(p) * s.size;  // pixels
      float a = 0.0f;
      switch (s.fill) {
        // Opaque from half a pixel inside, 0.5 on the outline, clear from half a pixel outside.
        case UiSprites::Fill::Edge: a = std::clamp(0.5f - d, 0.0f, 1.0f); break;
        case UiSprites::Fill::Soft:
          // The fade starts 4 pixels inside the outline and spans 0.3 of the size: at 64 pixels it
          // ends 15.2 outside. On the outline 1 - 4 / 19.2 is about 0.79, squared 0.63.
          a = std::clamp(1.0f - (d + 4.0f) / (s.size * 0.3f), 0.0f, 1.0f);
          a = a * a;
          break;
        case UiSprites::Fill::Gradient: a = 1.0f - p.y; break;
      }
      img.Set(x, y, 255, 255, 255, static_cast<std::uint8_t>(a * 255.0f + 0.5f));
    }
  return img;
}

}  // namespace

UiSprites& UiSprites::Get() { return Engine::Get().State<UiSprites>(); }

UiSprites::UiSprites() : sets_{&UiSprites::Panels} {}

void UiSprites::Register(Set set) {
  // Sets are compared by function address, so two functions painting the same sprites count as two
  // sets.
  if (std::find(sets_.begin(), sets_.end(), set) == sets_.end()) sets_.push_back(set);
}

std::vector<std::string> UiSprites::Names() const {
  std::vector<std::string> out;
  for (Set set : sets_)
    for (const Painted& p : set()) out.push_back(p.name);
  return out;
}

std::vector<UiSprites::Painted> UiSprites::Paint(const std::vector<Shape>& shapes) {
  std::vector<Painted> out;
  for (const Shape& s : shapes) out.push_back({"ui:" + s.name, PaintOne(s), glm::vec4(s.border)});
  return out;
}

const std::vector<UiSprites::Painted>& UiSprites::Panels() {
  // Initialising a local static is thread-safe in C++, so a first call from a worker thread paints
  // the table just once. A constant distance of -1 puts every pixel inside.
  static const std::vector<Painted> painted = Paint({
      {"white", 8, 0, [](vec2) { return -1.0f; }},
      {"rounded", 64, 22, [](vec2 p) { return Box(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f); }},
      {"rounded-small", 32, 10, [](vec2 p) { return Box(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.28f); }},
      {"frame", 64, 22, [](vec2 p) {
         return Cut(Box(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f), Box(p, {0.5f, 0.5f}, {0.375f, 0.375f}, 0.18f));
       }},
      {"pill", 64, 31, [](vec2 p) { return Box(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f); }},
      {"circle", 128, 0, [](vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.5f); }},
      {"ring", 128, 0, [](vec2 p) { return std::fabs(Circle(p, {0.5f, 0.5f}, 0.44f)) - 0.05f; }},
      {"shadow", 64, 28, [](vec2 p) { return Box(p, {0.5f, 0.5f}, {0.32f, 0.32f}, 0.2f); }, Fill::Soft},
      {"gradient", 8, 0, [](vec2) { return -1.0f; }, Fill::Gradient},
  });
  return painted;
}

}  // namespace engine
