#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

// The UI's own sprites, painted in code as white shapes with soft edges so that an image's colour
// tints them: panels ("ui:rounded", "ui:rounded-small", "ui:frame" (a rounded outline),
// "ui:pill", "ui:circle", "ui:ring",
// "ui:shadow", "ui:white", "ui:gradient", "ui:panel-lock" with a padlock cut out) and icons
// ("ui:icon-NAME" for pause, play, left, right, up, down, gas, brake, sound-on, sound-off, home,
// retry, star, coin, lock, back, close, check, video, cart, gear, plus, trophy, share, truck,
// timer, flag, marker, info, like).
class UiSprites {
 public:
  // One painted sprite and its nine-slice border.
  struct Painted {
    std::string name;
    PixelImage image;
    glm::vec4 border{0.0f};  // left, bottom, right, top in pixels: the part that does not stretch
  };
  // Every sprite painted, once per program (a constant table).
  static const std::vector<Painted>& PaintAll();
  static std::vector<std::string> Names();
};

}  // namespace engine
