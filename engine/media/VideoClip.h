#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// One video file opened for decoding with FFmpeg: the first video stream, decoded frame by frame
// and converted to RGBA. Files come from outside, so opening refuses what is over the limits (a
// frame larger than maxWidth x maxHeight, a clip longer than maxSeconds) and anything FFmpeg
// cannot demux or decode; a stream that breaks in the middle ends the clip there. Without FFmpeg
// on the machine every clip is refused with that reason. Not thread-safe: one thread uses one clip.
class VideoClip {
 public:
  // What a clip may be before it is refused.
  struct Limits {
    int maxWidth = 1920;        // pixels
    int maxHeight = 1080;       // pixels
    double maxSeconds = 120.0;  // length as the container states it
  };
  // One decoded picture and when it is due, in seconds from the start of the clip.
  struct Frame {
    PixelImage image;
    double time = 0.0;
  };

  // Demuxer budget for finding a file's streams: a hostile file cannot make the probe read or
  // analyse more than this.
  static constexpr std::int64_t kProbeBytes = 1 << 20;
  static constexpr std::int64_t kAnalyzeMicroseconds = 2'000'000;
  // The containers a clip may come in (demuxer names) and the one protocol it is read through: a
  // downloaded file can be neither a picture nor a playlist or reference that sends the demuxer on
  // to other files or addresses.
  static constexpr const char* kFormats = "mov,mp4,matroska,webm,gif";
  static constexpr const char* kProtocols = "file";

  VideoClip();
  ~VideoClip();
  VideoClip(const VideoClip&) = delete;
  VideoClip& operator=(const VideoClip&) = delete;

  // Opens file and checks it against limits; false with a reason in *error.
  bool Open(const std::filesystem::path& file, const Limits& limits, std::string* error = nullptr);
  // Opens in-memory bytes (the fuzz target's entry); the bytes must outlive the clip.
  bool OpenMemory(const std::uint8_t* data, size_t size, const Limits& limits, std::string* error = nullptr);
  // The next frame; false at the end of the clip or when the stream is broken (see error()).
  bool Next(Frame& out);
  // Back to the first frame; false when the stream cannot seek.
  bool Rewind();

  // The picture's size in pixels (0 before a successful Open).
  int width() const;
  int height() const;
  // Frames per second as the container states it (25 when it does not).
  double frameRate() const;
  // Why the last Open or Next failed; empty after a clean end.
  const std::string& error() const { return error_; }

  // Whether this machine can decode videos at all (FFmpeg loads); the reason in *why when not.
  static bool Supported(std::string* why = nullptr);
  // Empty when file opens and its first frame decodes within limits; else the reason.
  static std::string Probe(const std::filesystem::path& file, const Limits& limits);

 private:
  struct Impl;
  // Binds FFmpeg and makes a fresh Impl; false when FFmpeg cannot be loaded.
  bool Start(std::string* error);
  bool Finish(const Limits& limits, std::string* error);
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace engine
