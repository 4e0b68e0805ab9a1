// Writes the house-ad files that tools/kit-server publishes under /files/: the start-up ad's
// landscape and portrait pictures, the exit page's featured game, the video panel's clip (MP4)
// and animation (GIF) of a bus driving across, and the more-games set (minigames/). Each is a
// drawn scene (sky, hills, road, a bus) in the promoted game's colours, so a screenshot shows at
// once which picture is up.
// It also encodes the ad network's video creatives: the served clip into DIR/ads and, given
// ADS_DIR, the packaged one there (their index files come from tools/adgen).
// Usage: hauler-housegen DIR [ADS_DIR]   (in the repository: tools/kit-server/files content/ads)
//        hauler-housegen --largest DIR     (the same pictures at the largest size a download may have)
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ClipEncoder.h"
#include "engine/render/PixelImage.h"

namespace {

namespace fs = std::filesystem;
using engine::PixelImage;

struct Rgb {
  int r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
}

void Fill(PixelImage& img, int x0, int y0, int x1, int y1, Rgb c) {
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) img.Set(x, y, c.r, c.g, c.b);
}

void Disc(PixelImage& img, int cx, int cy, int radius, Rgb c) {
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = cx - radius; x <= cx + radius; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) img.Set(x, y, c.r, c.g, c.b);
}

// A bus of width w whose wheels stand on the line y = ground, its front at x.
void Bus(PixelImage& img, int x, int ground, int w, Rgb body) {
  const int h = w * 2 / 5;
  Fill(img, x, ground - h, x + w, ground - h / 6, body);
  Fill(img, x, ground - h / 6 - h / 10, x + w, ground - h / 6, Mix(body, {20, 20, 20}, 0.5f));
  const int pane = w / 7;
  for (int i = 0; i < 6; ++i) Fill(img, x + pane / 3 + i * pane, ground - h * 9 / 10, x + i * pane + pane, ground - h / 2, {210, 235, 250});
  for (int cx : {x + w / 5, x + w * 4 / 5}) {
    Disc(img, cx, ground - h / 8, h / 5, {25, 25, 28});
    Disc(img, cx, ground - h / 8, h / 12, {160, 160, 170});
  }
}

// busAt: where the bus stands, 0 (left edge) to 1 (right edge).
PixelImage Scene(int w, int h, Rgb skyTop, Rgb skyLow, Rgb bus, float busAt = 0.5f) {
  PixelImage img(w, h);
  const int horizon = h * 3 / 5;
  for (int y = 0; y < horizon; ++y) Fill(img, 0, y, w, y + 1, Mix(skyTop, skyLow, float(y) / horizon));
  Disc(img, w * 4 / 5, h / 5, std::min(w, h) / 10, {255, 226, 120});
  for (int x = 0; x < w; ++x) {
    const int hill = horizon - int((std::sin(x * 6.0f / w) * 0.5f + 0.5f) * h / 9);
    Fill(img, x, hill, x + 1, h, {70, 140, 70});
  }
  const int roadTop = h * 3 / 4, roadBottom = h * 9 / 10;
  Fill(img, 0, roadTop, w, roadBottom, {60, 62, 68});
  for (int x = 0; x < w; x += w / 8) Fill(img, x, (roadTop + roadBottom) / 2 - 3, x + w / 16, (roadTop + roadBottom) / 2 + 3, {240, 240, 240});
  const int busWidth = std::min(w * 3 / 5, h);
  Bus(img, int((w - busWidth) * busAt), roadTop + (roadBottom - roadTop) / 3, busWidth, bus);
  return img;
}

bool WriteJpg(const fs::path& file, const PixelImage& img) {
  fs::create_directories(file.parent_path());
  const bool ok = stbi_write_jpg(file.string().c_str(), img.width, img.height, 4, img.rgba.data(), 88) != 0;
  std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", file.string().c_str(), img.width, img.height);
  return ok;
}

bool WritePng(const fs::path& file, const PixelImage& img) {
  fs::create_directories(file.parent_path());
  std::string error;
  const bool ok = img.SavePng(file, &error);
  std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", file.string().c_str(), img.width, img.height);
  return ok;
}

// A more-games icon: the game's bus on a tile of its sky colour, transparent round the corners.
PixelImage Icon(int side, Rgb sky, Rgb bus) {
  PixelImage img = Scene(side, side, sky, Mix(sky, {255, 255, 255}, 0.6f), bus);
  const int r = side / 6;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int dx = std::max({r - x, x - (side - 1 - r), 0}), dy = std::max({r - y, y - (side - 1 - r), 0});
      if (dx * dx + dy * dy > r * r) img.at(x, y)[3] = 0;
    }
  return img;
}

// The promoted games of the more-games set (the shipped configuration lists them), each in its
// own colours so a screenshot tells the pages apart.
struct Game {
  const char* name;
  Rgb sky, bus;
};
const Game kGames[] = {{"citybus", {40, 110, 200}, {235, 170, 20}},
                       {"tractor", {90, 160, 70}, {200, 40, 40}},
                       {"cargo", {120, 60, 160}, {240, 240, 240}},
                       {"racer", {220, 110, 40}, {30, 30, 40}}};

Rgb Pale(Rgb c) { return Mix(c, {255, 255, 255}, 0.6f); }

// The more-games set's files for each game: the page pictures for landscape ("_L.jpg") and
// portrait (".jpg") games and the icon ("_I.png").
bool WriteMiniGames(const fs::path& dir) {
  bool ok = true;
  for (const Game& g : kGames) {
    const std::string name = g.name;
    ok = WriteJpg(dir / (name + "_L.jpg"), Scene(1280, 720, g.sky, Pale(g.sky), g.bus)) && ok;
    ok = WriteJpg(dir / (name + ".jpg"), Scene(720, 1280, g.sky, Pale(g.sky), g.bus)) && ok;
    ok = WritePng(dir / (name + "_I.png"), Icon(256, g.sky, g.bus)) && ok;
  }
  return ok;
}

// A picture at the largest size a download may have: 4096 a side, grained so that its JPEG
// comes as close under the byte cap as the quality steps allow (decoding work grows with both).
bool WriteLargestJpg(const fs::path& file, Rgb sky, Rgb bus) {
  constexpr int kSide = 4096;
  constexpr size_t kMaxBytes = 8u << 20;
  PixelImage img = Scene(kSide, kSide, sky, Pale(sky), bus);
  unsigned seed = 12345;
  for (auto& v : img.rgba) {
    seed = seed * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>(std::clamp(int(v) + int((seed >> 16) % 41) - 20, 0, 255));
  }
  for (int quality = 95; quality >= 50; quality -= 5) {
    std::string bytes;
    stbi_write_jpg_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                           &bytes, img.width, img.height, 4, img.rgba.data(), quality);
    if (bytes.empty() || bytes.size() > kMaxBytes) continue;
    fs::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) std::fclose(f);
    std::printf("%s %s (%dx%d, quality %d, %zu bytes)\n", ok ? "wrote" : "FAILED", file.string().c_str(), kSide, kSide, quality, bytes.size());
    return ok;
  }
  std::printf("FAILED %s: no quality fits the byte cap\n", file.string().c_str());
  return false;
}

// --largest: the start-up ad's pictures and the more-games set at the largest allowed size, for
// measuring start-up frames (tools/startup-frames.sh).
bool WriteLargest(const fs::path& dir) {
  bool ok = WriteLargestJpg(dir / "vantrel_ad_landscape.jpg", {40, 110, 200}, {235, 170, 20});
  ok = WriteLargestJpg(dir / "vantrel_ad_portrait.jpg", {40, 110, 200}, {235, 170, 20}) && ok;
  for (const Game& g : kGames) {
    const std::string name = g.name;
    ok = WriteLargestJpg(dir / "minigames" / (name + "_L.jpg"), g.sky, g.bus) && ok;
    ok = WriteLargestJpg(dir / "minigames" / (name + ".jpg"), g.sky, g.bus) && ok;
    ok = WritePng(dir / "minigames" / (name + "_I.png"), Icon(4096, g.sky, g.bus)) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--largest") return WriteLargest(argv[2]) ? 0 : 1;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s DIR [ADS_DIR] | --largest DIR\n", argv[0]);
    return 2;
  }
  const fs::path dir = argv[1];
  bool ok = WriteJpg(dir / "vantrel_ad_landscape.jpg", Scene(1200, 744, {40, 110, 200}, {170, 215, 250}, {235, 170, 20}));
  ok = WriteJpg(dir / "vantrel_ad_portrait.jpg", Scene(676, 1200, {40, 110, 200}, {170, 215, 250}, {235, 170, 20})) && ok;
  // The exit page's featured game.
  ok = WriteJpg(dir / "exit_game.jpg", Scene(600, 372, {30, 120, 90}, {190, 230, 210}, {220, 60, 50})) && ok;
  ClipSpec video;  // 3 s at 25 frames a second, with its jingle
  video.sound = true;
  ok = EncodeClip(dir / "vantrel_gif_ad.mp4", video, [&](int i) {
    return Scene(video.width, video.height, {200, 90, 40}, {250, 200, 120}, {40, 160, 220}, i / float(video.frames - 1));
  }) && ok;
  ClipSpec gif{320, 180, 10, 16, true};  // 1.6 s at 10 frames a second
  ok = EncodeClip(dir / "vantrel_gif_ad.gif", gif, [&](int i) {
    return Scene(gif.width, gif.height, {200, 90, 40}, {250, 200, 120}, {40, 160, 220}, i / float(gif.frames - 1));
  }) && ok;
  // The ad clips: 2 s each, a bus crossing in the set's own colours.
  ClipSpec ad{640, 360, 25, 50, false};
  const auto adClip = [&](const fs::path& file, Rgb skyTop, Rgb skyLow, Rgb bus) {
    fs::create_directories(file.parent_path());
    return EncodeClip(file, ad, [&](int i) { return Scene(ad.width, ad.height, skyTop, skyLow, bus, i / float(ad.frames - 1)); });
  };
  ok = adClip(dir / "ads" / "served_clip.mp4", {110, 30, 120}, {240, 140, 210}, {250, 250, 250}) && ok;
  if (argc == 3) ok = adClip(fs::path(argv[2]) / "busclip.mp4", {20, 70, 170}, {130, 200, 250}, {230, 60, 40}) && ok;
  ok = WriteMiniGames(dir / "minigames") && ok;
  return ok ? 0 : 1;
}
