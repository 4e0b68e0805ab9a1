/*
 * Decodes images through stb into a tightly packed vector of four bytes per pixel, with both
 * decoding paths ending in one helper, and writes that vector back as PNG.
 */
#include "engine/render/PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {

void PixelImage::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = at(x, y);
  p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

// Takes ownership of `data`: the pixels are copied and stb's buffer is freed. Null gives an empty
// image, and `error` may be null.
static PixelImage Take(unsigned char* data, int w, int h, std::string* error) {
  PixelImage img;
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
    return img;
  }
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + size_t(w) * h * 4);
  stbi_image_free(data);
  return img;
}

PixelImage PixelImage::Load(const std::filesystem::path& file, std::string* error) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand to four channels whatever the file holds, which the copy size in
  // Take relies on; n gets the file's own count.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  return Take(data, w, h, error);
}

PixelImage PixelImage::Decode(const std::uint8_t* bytes, size_t size, std::string* error) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
  return Take(data, w, h, error);
}

bool PixelImage::SavePng(const std::filesystem::path& file, std::string* error) const {
  if (empty()) {
    if (error) *error = "empty image";
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

void PixelImage::FlipVertically() {
  const size_t row = size_t(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps pairs from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &rgba[size_t(y) * row];
    std::uint8_t* b = &rgba[size_t(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

}  // namespace engine
