#include "engine/media/RemoteFile.h"

#include "engine/media/VideoClip.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebFetch.h"
#include "engine/render/PixelImage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMiB = 1024 * 1024;

// Whole file, or nothing when it cannot be read or exceeds limit bytes.
bool ReadAtMost(const fs::path& file, std::int64_t limit, std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || static_cast<std::int64_t>(size) > limit) return false;
  std::ifstream in(file, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.good() || in.eof();
}

}  // namespace

std::int64_t RemoteFile::MaxBytes(Kind kind) {
  if (kind == Kind::Video) return static_cast<std::int64_t>(Settings::GetInt("Downloads.maxVideoBytes", 32 * kMiB));
  return static_cast<std::int64_t>(Settings::GetInt("Downloads.maxBytes", 8 * kMiB));
}

int RemoteFile::MaxSide() { return Settings::GetInt("Downloads.maxSide", 4096); }

fs::path RemoteFile::PartOf(const fs::path& dest) {
  fs::path part = dest;
  part += ".part";
  return part;
}

std::string RemoteFile::CheckPicture(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  if (!ReadAtMost(file, MaxBytes(Kind::Picture), bytes)) return "unreadable or over the size limit";
  if (bytes.empty()) return "empty file";
  int w = 0, h = 0, n = 0;
  // The header alone first: a file claiming a huge size is refused before anything is allocated.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n)) {
    return "not a picture";
  }
  if (w <= 0 || h <= 0 || w > MaxSide() || h > MaxSide()) {
    return "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is over the size limit";
  }
  std::string error;
  if (PixelImage::Decode(bytes.data(), bytes.size(), &error).empty()) return "cannot decode: " + error;
  return {};
}

std::string RemoteFile::CheckFile(Kind kind, const fs::path& file) {
  switch (kind) {
    case Kind::Picture:
      return CheckPicture(file);
    case Kind::Video:
      return VideoClip::Probe(file, {});
  }
  return "unknown kind";
}

Co RemoteFile::Fetch(std::string url, fs::path dest, Kind kind, std::shared_ptr<Result> out) {
  const fs::path part = PartOf(dest);
  std::error_code error;
  fs::remove(part, error);
  HttpRequest request;
  request.url = url;
  request.maxBytes = MaxBytes(kind);
  request.timeoutSeconds = 60.0;
  WebFetch fetch(request, part);
  const HttpResponse& response = co_await fetch;
  Result result;
  if (!response.ok) {
    result.error = response.error.empty() ? "download failed" : response.error;
  } else if (std::string refused = CheckFile(kind, part); !refused.empty()) {
    result.error = refused;
  } else {
    fs::rename(part, dest, error);
    if (error) result.error = "cannot store " + dest.string() + ": " + error.message();
    result.ok = !error;
  }
  if (!result.ok) {
    fs::remove(part, error);
    Log::Warning("RemoteFile: " + url + " not stored: " + result.error);
  }
  *out = result;
}

}  // namespace engine
