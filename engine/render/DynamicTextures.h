#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// Images that code produces at run time (video frames, downloaded pictures), by name. Materials
// and raw images refer to them as "dyn:NAME"; the renderer re-uploads one when its version moves.
class DynamicTextures {
 public:
  // An image and how often it was replaced.
  struct Entry {
    PixelImage image;
    unsigned version = 0;
  };
  // Replaces the image of a name (bumps its version).
  static void Set(const std::string& name, PixelImage image);
  // The entry of a name, or null.
  static const Entry* Find(const std::string& name);
  // Forgets a name; textures using it show nothing.
  static void Remove(const std::string& name);

 private:
  static std::map<std::string, Entry>& entries();
};

}  // namespace engine
