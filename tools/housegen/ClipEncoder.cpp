// The animated pictures of the house-ad files, encoded with FFmpeg's own encoders (MPEG-4 Part 2
// in MP4, and GIF), so no codec package beyond libavcodec is needed.
#include "ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

namespace {

struct Encoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;

  ~Encoder() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  bool Write(AVFrame* f) {
    if (avcodec_send_frame(codec, f) < 0) return false;
    while (true) {
      const int got = avcodec_receive_packet(codec, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }
};

}  // namespace

bool EncodeClip(const std::filesystem::path& file, const ClipSpec& spec, const std::function<engine::PixelImage(int)>& draw) {
  Encoder e;
  const bool gif = spec.gif;
  if (avformat_alloc_output_context2(&e.format, nullptr, gif ? "gif" : "mp4", file.string().c_str()) < 0) return false;
  const AVCodec* codec = avcodec_find_encoder(gif ? AV_CODEC_ID_GIF : AV_CODEC_ID_MPEG4);
  if (!codec) return false;
  e.stream = avformat_new_stream(e.format, nullptr);
  e.codec = avcodec_alloc_context3(codec);
  e.codec->width = spec.width;
  e.codec->height = spec.height;
  e.codec->time_base = AVRational{1, spec.fps};
  e.codec->framerate = AVRational{spec.fps, 1};
  e.codec->pix_fmt = gif ? AV_PIX_FMT_RGB8 : AV_PIX_FMT_YUV420P;
  e.codec->gop_size = spec.fps;
  e.codec->bit_rate = 800'000;
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.codec, codec, nullptr) < 0) return false;
  avcodec_parameters_from_context(e.stream->codecpar, e.codec);
  e.stream->time_base = e.codec->time_base;
  if (avio_open(&e.format->pb, file.string().c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(e.format, nullptr) < 0) return false;
  e.frame = av_frame_alloc();
  e.frame->format = e.codec->pix_fmt;
  e.frame->width = spec.width;
  e.frame->height = spec.height;
  if (av_frame_get_buffer(e.frame, 0) < 0) return false;
  e.packet = av_packet_alloc();
  e.scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGBA, spec.width, spec.height, e.codec->pix_fmt,
                            SWS_BILINEAR, nullptr, nullptr, nullptr);
  for (int i = 0; i < spec.frames; ++i) {
    engine::PixelImage picture = draw(i);
    if (av_frame_make_writable(e.frame) < 0) return false;
    const std::uint8_t* planes[1] = {picture.rgba.data()};
    const int strides[1] = {picture.width * 4};
    sws_scale(e.scaler, planes, strides, 0, spec.height, e.frame->data, e.frame->linesize);
    e.frame->pts = i;
    if (!e.Write(e.frame)) return false;
  }
  if (!e.Write(nullptr)) return false;
  if (av_write_trailer(e.format) < 0) return false;
  std::printf("wrote %s (%dx%d, %d frames)\n", file.string().c_str(), spec.width, spec.height, spec.frames);
  return true;
}
