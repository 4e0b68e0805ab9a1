#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SharedLibrary;

// The FFmpeg functions the media classes call, bound at run time on first use instead of by the
// dynamic linker at start: FFmpeg and the codec libraries it pulls in are over a hundred shared
// libraries, which every start would otherwise map and relocate before main, for a video that
// most runs never play. Without FFmpeg (or with a version lacking a function) Get() answers null
// with the reason and the callers refuse videos as undecodable. Types, constants and inline
// helpers (av_q2d, AVERROR) still come from the headers this build was compiled against; the
// library files asked for are those headers' major versions.
class Ffmpeg {
 public:
  // The library files, by soname.
  struct Files {
    std::string avutil, avcodec, avformat, swscale, swresample;
  };
  static Files DefaultFiles();

  // The program's bound functions, loaded once by whichever thread asks first; null when the
  // libraries cannot be loaded, the reason then in *error.
  static const Ffmpeg* Get(std::string* error = nullptr);
  // Loads and binds from files; null with the reason when a file or a function is missing.
  static std::unique_ptr<Ffmpeg> Load(const Files& files, std::string& error);

  ~Ffmpeg();

#define HAULER_FFMPEG_FUNCTIONS(X)                                                                              \
  X(avutil, av_strerror) X(avutil, av_malloc) X(avutil, av_freep) X(avutil, av_log_set_level)                   \
  X(avutil, av_dict_set) X(avutil, av_dict_set_int) X(avutil, av_dict_free) X(avutil, av_frame_alloc)           \
  X(avutil, av_frame_free) X(avutil, av_frame_unref) X(avutil, av_channel_layout_default)                       \
  X(avcodec, avcodec_alloc_context3) X(avcodec, avcodec_free_context) X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_open2) X(avcodec, avcodec_send_packet) X(avcodec, avcodec_receive_frame)                   \
  X(avcodec, avcodec_flush_buffers) X(avcodec, av_packet_alloc) X(avcodec, av_packet_free)                      \
  X(avcodec, av_packet_unref) X(avformat, avformat_open_input) X(avformat, avformat_close_input)                \
  X(avformat, avformat_find_stream_info) X(avformat, avformat_alloc_context) X(avformat, av_find_best_stream)   \
  X(avformat, av_read_frame) X(avformat, av_seek_frame) X(avformat, avio_alloc_context)                         \
  X(avformat, avio_context_free) X(swscale, sws_getContext) X(swscale, sws_scale) X(swscale, sws_freeContext)   \
  X(swresample, swr_alloc_set_opts2) X(swresample, swr_init) X(swresample, swr_free)                            \
  X(swresample, swr_get_out_samples) X(swresample, swr_convert)
#define HAULER_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
  HAULER_FFMPEG_FUNCTIONS(HAULER_FFMPEG_MEMBER)
#undef HAULER_FFMPEG_MEMBER

 private:
  Ffmpeg();
  std::vector<std::unique_ptr<SharedLibrary>> libraries_;
};

}  // namespace engine
