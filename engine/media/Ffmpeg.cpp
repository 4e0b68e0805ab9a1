/*
 * Loads the FFmpeg libraries at run time and fills a table of function pointers from them. Get
 * calls Load once with DefaultFiles and keeps the outcome, success or failure, for later callers.
 * Load opens the libraries in dependency order, then binds each function in the header's list, and
 * gives up at the first failure. The table owns the opened libraries, so they stay with the
 * pointers taken from them.
 */
#include "engine/media/Ffmpeg.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

// Defined here because SharedLibrary is incomplete in the header, and destroying the library list
// needs the full type.
Ffmpeg::Ffmpeg() = default;
Ffmpeg::~Ffmpeg() = default;

Ffmpeg::Files Ffmpeg::DefaultFiles() {
  // A major version of 58 for "avutil" would give "libavutil.so.58".
  auto so = [](const char* name, int major) { return std::string("lib") + name + ".so." + std::to_string(major); };
  return {so("avutil", LIBAVUTIL_VERSION_MAJOR), so("avcodec", LIBAVCODEC_VERSION_MAJOR),
          so("avformat", LIBAVFORMAT_VERSION_MAJOR), so("swscale", LIBSWSCALE_VERSION_MAJOR),
          so("swresample", LIBSWRESAMPLE_VERSION_MAJOR)};
}

std::unique_ptr<Ffmpeg> Ffmpeg::Load(const Files& files, std::string& error) {
  std::unique_ptr<Ffmpeg> api(new Ffmpeg());
  // Dependencies first: each library finds the ones it was linked against already loaded.
  auto open = [&](const std::string& file) -> SharedLibrary* {
    auto library = std::make_unique<SharedLibrary>(file);
    if (!library->isOpen()) {
      error = library->error();
      return nullptr;
    }
    api->libraries_.push_back(std::move(library));
    // The raw pointer survives later push_backs, because the vector moves only the unique_ptrs and
    // not the libraries.
    return api->libraries_.back().get();
  };
  SharedLibrary* avutil = open(files.avutil);
  // Each step runs only if the one before it succeeded, so error keeps the first failure and the
  // last pointer alone tells whether all opened.
  SharedLibrary* avcodec = avutil ? open(files.avcodec) : nullptr;
  SharedLibrary* avformat = avcodec ? open(files.avformat) : nullptr;
  SharedLibrary* swscale = avformat ? open(files.swscale) : nullptr;
  SharedLibrary* swresample = swscale ? open(files.swresample) : nullptr;
  if (!swresample) return nullptr;
#define HAULER_FFMPEG_BIND(library, name)  \
  if (!library->Bind(#name, api->name)) { \
    error = library->error();             \
    return nullptr;                       \
  }
  // Expands to one bind per list entry. The library names in that list pick the local variables
  // above, so the two must match.
  HAULER_FFMPEG_FUNCTIONS(HAULER_FFMPEG_BIND)
#undef HAULER_FFMPEG_BIND
  return api;
}

const Ffmpeg* Ffmpeg::Get(std::string* error) {
  struct Loaded {
    std::unique_ptr<Ffmpeg> api;
    std::string error;
  };
  // Once for the program, on whichever thread first needs a video; the others wait for it.
  static const Loaded loaded = [] {
    Loaded l;
    l.api = Load(DefaultFiles(), l.error);
    if (l.api) l.api->av_log_set_level(AV_LOG_QUIET);  // damaged input is reported through return codes
    else l.error = "video support unavailable: " + l.error;
    return l;
  }();
  // A failed load is not tried again; each later caller gets the same stored reason.
  if (!loaded.api && error) *error = loaded.error;
  return loaded.api.get();
}

}  // namespace engine
