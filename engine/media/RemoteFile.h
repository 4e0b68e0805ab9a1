#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"

namespace engine {

// Fetches a picture or video from an address that came from outside into a local file, so that
// whatever the server sends, the stored file is either the previous good one or a new complete
// and decodable one. The address keeps its scheme (an https address is never fetched as http).
// The body is capped in bytes ("Downloads.maxBytes" for pictures, "Downloads.maxVideoBytes" for
// videos), lands in dest + ".part", is checked (a picture: at most "Downloads.maxSide" pixels a
// side and decodable; a video: within VideoClip's limits and its first frame decodes), and only
// then renamed over dest. On any failure the .part file is removed and dest is left as it was.
class RemoteFile {
 public:
  // What the file must be to be kept (its checks).
  enum class Kind { Picture, Video };

  // What one fetch came to.
  struct Result {
    bool ok = false;
    // Empty when ok; else the transfer's error or why the file was refused.
    std::string error;
  };

  // The step sequence that fetches url into dest; *out holds the outcome when it ends. Await it
  // from a local: `Co f = RemoteFile::Fetch(...); co_await f;`.
  static Co Fetch(std::string url, std::filesystem::path dest, Kind kind, std::shared_ptr<Result> out);
  // Largest body accepted for a kind, from the settings.
  static std::int64_t MaxBytes(Kind kind);
  // Largest width and height a picture may claim, from the settings.
  static int MaxSide();
  // Empty when file is a picture within MaxSide() that decodes completely.
  static std::string CheckPicture(const std::filesystem::path& file);
  // Empty when file is usable as its kind.
  static std::string CheckFile(Kind kind, const std::filesystem::path& file);
  // dest + ".part": where a fetch keeps the body until it is checked.
  static std::filesystem::path PartOf(const std::filesystem::path& dest);
};

}  // namespace engine
