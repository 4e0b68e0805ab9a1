/*
 * Runs a download as a coroutine that validates the body at a side path before it may replace the
 * destination. Fetch drives the others: PartOf names that path, MaxBytes caps the transfer, and a
 * background job decodes the result. Transfer, check and rename each leave their failure in one
 * local Result, which is copied to *out at the end.
 */
#include "engine/media/RemoteFile.h"

#include <system_error>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"
#include "engine/media/PictureFile.h"
#include "engine/media/VideoClip.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebFetch.h"

namespace engine {

namespace fs = std::filesystem;

std::int64_t RemoteFile::MaxBytes(Kind kind) {
  if (kind == Kind::Video) return static_cast<std::int64_t>(Settings::GetInt("Downloads.maxVideoBytes", 32 * 1024 * 1024));
  return PictureFile::FromSettings().maxBytes;
}

int RemoteFile::MaxSide() { return PictureFile::FromSettings().maxSide; }

fs::path RemoteFile::PartOf(const fs::path& dest) {
  // Appending with += extends the file name, so "a.mp4" becomes "a.mp4.part" in the same
  // directory; operator/ would name a child instead.
  fs::path part = dest;
  part += ".part";
  return part;
}

std::string RemoteFile::CheckPicture(const fs::path& file) {
  std::string error;
  PictureFile::Read(file, PictureFile::FromSettings(), &error);
  return error;
}

std::string RemoteFile::CheckFile(Kind kind, const fs::path& file) {
  return kind == Kind::Picture ? CheckPicture(file) : VideoClip::Probe(file, {});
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
  } else {
    // Decoding a large file takes long enough to stall a frame: the check runs on a worker.
    auto refused = std::make_shared<std::string>();
    // The limits are read before the job starts, so the worker uses its own copy and does not read
    // the picture settings itself.
    const PictureFile::Limits limits = PictureFile::FromSettings();
    Co check = BackgroundJob::Run([refused, kind, part, limits] {
      if (kind == Kind::Picture) PictureFile::Read(part, limits, refused.get());
      else *refused = VideoClip::Probe(part, {});
    });
    co_await check;
    if (!refused->empty()) result.error = *refused;
  }
  if (result.error.empty()) {
    fs::rename(part, dest, error);
    if (error) result.error = "cannot store " + dest.string() + ": " + error.message();
    result.ok = !error;
  }
  // Reached by a failed transfer, a refused file and a failed rename alike.
  if (!result.ok) {
    fs::remove(part, error);
    Log::Warning("RemoteFile: " + url + " not stored: " + result.error);
  }
  *out = result;
}

}  // namespace engine
