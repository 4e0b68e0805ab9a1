/*
 * Reads a picture from disk through checks of growing cost, and can shrink it to fit a box. Read
 * tests the file size, then the header, and only then decodes. ReadAsync takes the limits from the
 * settings, runs Read and FitWithin in a background job, and hands over the result when the job is
 * done. Failures come back as an empty image with a reason, which FitWithin passes through
 * unchanged.
 */
#include "engine/media/PictureFile.h"

#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/BackgroundJob.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace fs = std::filesystem;

PictureFile::Limits PictureFile::FromSettings() {
  Limits l;
  // The struct's own defaults serve as the fallbacks for missing settings.
  l.maxBytes = Settings::GetInt("Downloads.maxBytes", static_cast<int>(l.maxBytes));
  l.maxSide = Settings::GetInt("Downloads.maxSide", l.maxSide);
  return l;
}

PixelImage PictureFile::Read(const fs::path& file, const Limits& limits, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return PixelImage();
  };
  std::error_code ec;
  // The error_code overload reports a missing or unreadable file through ec instead of throwing.
  const auto size = fs::file_size(file, ec);
  if (ec) return fail("unreadable");
  if (static_cast<std::int64_t>(size) > limits.maxBytes) return fail("over the size limit");
  if (size == 0) return fail("empty file");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Catches a read that stopped early, or a file whose length changed after it was measured.
  if (bytes.size() != size) return fail("unreadable");
  int w = 0, h = 0, n = 0;
  // The header alone first: a file claiming a huge size is refused before anything is allocated.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n)) return fail("not a picture");
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide)
    return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) + " is over the size limit");
  std::string why;
  PixelImage image = PixelImage::Decode(bytes.data(), bytes.size(), &why);
  if (image.empty()) return fail("cannot decode: " + why);
  return image;
}

PixelImage PictureFile::FitWithin(PixelImage image, int maxWidth, int maxHeight) {
  if (image.empty() || maxWidth <= 0 || maxHeight <= 0) return image;
  // Both divisions round up, and the larger factor wins so that both sides fit. For 1000x500 in a
  // 300x300 box they give 4 and 2, so the factor is 4 and the result 250x125.
  const int factor = std::max((image.width + maxWidth - 1) / maxWidth, (image.height + maxHeight - 1) / maxHeight);
  if (factor <= 1) return image;
  PixelImage out(std::max(1, image.width / factor), std::max(1, image.height / factor));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Each output pixel is the plain average of a factor x factor block, taken per channel,
      // alpha included; a factor of 4 sums 16 pixels.
      unsigned sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint8_t* p = image.at(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      std::uint8_t* q = out.at(x, y);
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>(sum[c] / unsigned(factor * factor));
    }
  return out;
}

Co PictureFile::ReadAsync(fs::path file, int fitWidth, int fitHeight, std::shared_ptr<Loaded> out) {
  // Read here, before the job starts, because the settings belong to the main thread.
  const Limits limits = FromSettings();
  // The job writes to this private object, which its lambda also keeps alive. *out is filled only
  // after the await, so its holder never sees a half-finished result.
  auto result = std::make_shared<Loaded>();
  Co job = BackgroundJob::Run([result, file, limits, fitWidth, fitHeight] {
    result->image = FitWithin(Read(file, limits, &result->error), fitWidth, fitHeight);
  });
  co_await job;
  *out = std::move(*result);
}

}  // namespace engine
