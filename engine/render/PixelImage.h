#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 image in memory, rows top to bottom; read from and written to PNG through stb.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  PixelImage() = default;
  PixelImage(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
  // Whether there is no pixel at all.
  bool empty() const { return width <= 0 || height <= 0; }
  // The four bytes of one pixel; x and y must be inside.
  std::uint8_t* at(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
  // Writes one pixel; outside the image it does nothing.
  void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

  // Any format stb decodes (PNG, JPEG, ...); an empty image and a message on failure.
  static PixelImage Load(const std::filesystem::path& file, std::string* error = nullptr);
  static PixelImage Decode(const std::uint8_t* data, size_t size, std::string* error = nullptr);
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  // Reverses the row order (OpenGL reads the bottom row first).
  void FlipVertically();
};

}  // namespace engine
