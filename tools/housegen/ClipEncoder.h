#pragma once
#include <filesystem>
#include <functional>

#include "engine/render/PixelImage.h"

// Size, rate and length of a generated clip; gif picks the GIF encoder, else MPEG-4 in MP4;
// sound adds a stereo AAC track of a short jingle as long as the pictures (MP4 only).
struct ClipSpec {
  int width = 640;
  int height = 360;
  int fps = 25;
  int frames = 75;
  bool gif = false;
  bool sound = false;
};

// Encodes spec.frames pictures that draw(i) returns (each width x height) into file.
bool EncodeClip(const std::filesystem::path& file, const ClipSpec& spec, const std::function<engine::PixelImage(int)>& draw);
