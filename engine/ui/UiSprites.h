#pragma once
#include <glm/glm.hpp>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/PixelImage.h"

namespace engine {

// The UI's painted sprites: white shapes with soft edges, so that an image's colour tints them.
// The engine paints its own panels ("ui:white", "ui:rounded", "ui:rounded-small", "ui:frame" (a
// rounded outline), "ui:pill", "ui:circle", "ui:ring", "ui:shadow", "ui:gradient"); a game
// registers the sets of its own pictures (icons, say) before the UI's atlas is built.
class UiSprites : public EngineState {
 public:
  // One painted sprite and its nine-slice border.
  struct Painted {
    std::string name;
    PixelImage image;
    glm::vec4 border{0.0f};  // left, bottom, right, top in pixels: the part that does not stretch
  };
  // How a shape's distance turns into coverage.
  enum class Fill {
    Edge,      // solid inside, one pixel of soft edge
    Soft,      // a blurred falloff (shadows)
    Gradient,  // opaque at the top to clear at the bottom, whatever the distance
  };
  // One sprite to paint: `distance` is signed in unit square coordinates (x right, y down),
  // negative inside (see SpriteShapes).
  struct Shape {
    std::string name;  // without "ui:"
    int size;          // a square of this many pixels
    float border;      // pixels kept unstretched on each side
    std::function<float(glm::vec2)> distance;
    Fill fill = Fill::Edge;
  };
  // A set of sprites: a function that paints them on its first call and returns the same table
  // after (once per program, a pure function of constant shapes). It may first run on the
  // start-up's worker thread.
  using Set = const std::vector<Painted>& (*)();

  // The live engine's sprites.
  static UiSprites& Get();
  UiSprites();

  // Adds a set (once: a set registered again changes nothing); its sprites come after those of
  // the sets before. Register before the atlas is built: a set added later makes the atlas place
  // it then and rasterise its glyphs again.
  void Register(Set set);
  // The engine's panels first, then the registered sets in order.
  const std::vector<Set>& sets() const { return sets_; }
  // Every sprite's name ("ui:..."), in atlas order.
  std::vector<std::string> Names() const;

  // Paints shapes into sprites named "ui:NAME" (for a set's table).
  static std::vector<Painted> Paint(const std::vector<Shape>& shapes);
  // The engine's own panels.
  static const std::vector<Painted>& Panels();

 private:
  std::vector<Set> sets_;
};

}  // namespace engine
