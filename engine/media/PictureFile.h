#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/render/PixelImage.h"

namespace engine {

// Reads a picture file that came from outside (a download kept in the data folder): refused
// when it is larger than its byte limit or claims more pixels a side than allowed (read from
// the header before anything is decoded), decoded once, and optionally reduced to fit a box so
// a huge picture does not sit in memory at full size. Reading can run on a worker thread for a
// step sequence, so a large picture never stalls a frame; while any such read is under way the
// engine counts as busy (headless runs keep pace with real time).
class PictureFile {
 public:
  // What a file may be.
  struct Limits {
    std::int64_t maxBytes = 8 * 1024 * 1024;
    int maxSide = 4096;
  };
  // The limits of the settings "Downloads.maxBytes" and "Downloads.maxSide" (main thread only).
  static Limits FromSettings();

  // The decoded picture, or an empty one with the reason in *error. Safe on any thread.
  static PixelImage Read(const std::filesystem::path& file, const Limits& limits, std::string* error);
  // The image averaged down by a whole factor so that it fits within maxWidth x maxHeight; an
  // image that fits already (or a box of 0) comes back as it is.
  static PixelImage FitWithin(PixelImage image, int maxWidth, int maxHeight);

  // What a worker-thread read came to.
  struct Loaded {
    PixelImage image;
    std::string error;
  };
  // The step sequence that reads file with the settings' limits on a worker thread, fitted within
  // fitWidth x fitHeight (0: full size), into *out. Await it from a local.
  static Co ReadAsync(std::filesystem::path file, int fitWidth, int fitHeight, std::shared_ptr<Loaded> out);
};

}  // namespace engine
