// The animated pictures of the house-ad files, encoded with FFmpeg's own encoders (MPEG-4 Part 2
// in MP4 with an AAC track, and GIF), so no codec package beyond libavcodec is needed.
#include "ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>

namespace {

// Holds the FFmpeg objects of one clip, so that EncodeClip can return at any failed step and leave
// the freeing to the destructor. The two streams have no free of their own because they belong to
// format.
struct Encoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  // The jingle's encoder and stream, when the clip has sound.
  AVCodecContext* audio = nullptr;
  AVStream* audioStream = nullptr;

  ~Encoder() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avcodec_free_context(&audio);
    if (format) {
      // avformat_free_context doesn't close the output file, so that has to happen first, while
      // format still exists.
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  bool Write(AVFrame* f) { return Send(codec, stream, f); }

  // Hands one frame to an encoder and writes out whatever packets are ready, which may be none or
  // several. EAGAIN means the encoder wants more input. A null frame starts the flush: the loop
  // then drains the delayed packets until AVERROR_EOF, after which that encoder takes no more
  // frames.
  bool Send(AVCodecContext* c, AVStream* s, AVFrame* f) {
    if (avcodec_send_frame(c, f) < 0) return false;
    while (true) {
      const int got = avcodec_receive_packet(c, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      // The encoder stamps packets in its own time base, but the muxer may have picked another for
      // the stream when the header was written. With 1/25 and 1/12800, for instance, a pts of 3
      // becomes 1536.
      av_packet_rescale_ts(packet, c->time_base, s->time_base);
      packet->stream_index = s->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }
};

// A rising four-note jingle over a low engine hum, t seconds in; the left and right channels
// differ a little so a mono mix-down would show.
float Jingle(double t, int channel) {
  static const double kNotes[] = {523.25, 659.25, 783.99, 1046.5};
  const double step = 0.375;
  // Each note lasts 0.375 s, so the tune repeats every 1.5 s. At t = 1.0 the index is 2 (783.99
  // Hz), 0.25 s into the note, where the envelope has fallen to about 0.22.
  const int note = static_cast<int>(t / step) % 4;
  const double since = std::fmod(t, step);
  const double envelope = std::exp(-since * 6.0);
  const double tone = std::sin(2.0 * M_PI * kNotes[note] * t) * envelope * 0.35;
  const double hum = std::sin(2.0 * M_PI * (channel ? 82.0 : 80.0) * t) * 0.12;
  // The peaks add up to at most 0.35 + 0.12 = 0.47, well inside the -1 to 1 range of float
  // samples.
  return static_cast<float>(tone + hum);
}

// Adds the sound stream and opens its encoder. It has to run before avformat_write_header, because
// the header describes the streams.
bool OpenSound(Encoder& e) {
  const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!aac) return false;
  e.audioStream = avformat_new_stream(e.format, nullptr);
  e.audio = avcodec_alloc_context3(aac);
  e.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
  e.audio->sample_rate = 44100;
  e.audio->bit_rate = 96'000;
  av_channel_layout_default(&e.audio->ch_layout, 2);
  // One tick per sample, which lets WriteSound use the sample position as the pts.
  e.audio->time_base = AVRational{1, e.audio->sample_rate};
  // Such containers keep the codec's setup data in the file header, not in the packets. The flag
  // only works if set before avcodec_open2.
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.audio, aac, nullptr) < 0) return false;
  // Copied after opening, since opening the encoder is what fills in its setup data.
  avcodec_parameters_from_context(e.audioStream->codecpar, e.audio);
  e.audioStream->time_base = e.audio->time_base;
  return true;
}

// The whole jingle, seconds long, in the encoder's frame size.
bool WriteSound(Encoder& e, double seconds) {
  AVFrame* f = av_frame_alloc();
  f->format = e.audio->sample_fmt;
  f->nb_samples = e.audio->frame_size;
  f->sample_rate = e.audio->sample_rate;
  av_channel_layout_copy(&f->ch_layout, &e.audio->ch_layout);
  // The buffer's size follows from the format, sample count and channel layout, so these are set
  // beforehand.
  bool ok = av_frame_get_buffer(f, 0) >= 0;
  const std::int64_t total = static_cast<std::int64_t>(seconds * e.audio->sample_rate);
  for (std::int64_t at = 0; ok && at < total; at += f->nb_samples) {
    // The encoder may still hold a reference to the last frame's samples; this gives the frame a
    // fresh buffer in that case.
    ok = av_frame_make_writable(f) >= 0;
    for (int c = 0; ok && c < 2; ++c) {
      auto* samples = reinterpret_cast<float*>(f->data[c]);
      // Pads the last frame with silence. For 3 s there are 132300 samples; with 1024 to a frame
      // that makes 130 frames, the last holding 204 samples of sound and 820 zeros.
      for (int i = 0; i < f->nb_samples; ++i) samples[i] = at + i < total ? Jingle(double(at + i) / e.audio->sample_rate, c) : 0.0f;
    }
    f->pts = at;
    ok = ok && e.Send(e.audio, e.audioStream, f);
  }
  av_frame_free(&f);
  return ok && e.Send(e.audio, e.audioStream, nullptr);
}

}  // namespace

// Works in the order FFmpeg needs: open the encoders, write the header, send the frames, flush,
// write the trailer. A failure after the file is opened returns false and can leave an incomplete
// file behind.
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
  // Asks for a key frame at least once a second.
  e.codec->gop_size = spec.fps;
  e.codec->bit_rate = 800'000;
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.codec, codec, nullptr) < 0) return false;
  avcodec_parameters_from_context(e.stream->codecpar, e.codec);
  e.stream->time_base = e.codec->time_base;
  // Sound with GIF is refused here, before the output file is opened.
  if (spec.sound && (gif || !OpenSound(e))) return false;
  if (avio_open(&e.format->pb, file.string().c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(e.format, nullptr) < 0) return false;
  e.frame = av_frame_alloc();
  e.frame->format = e.codec->pix_fmt;
  e.frame->width = spec.width;
  e.frame->height = spec.height;
  if (av_frame_get_buffer(e.frame, 0) < 0) return false;
  e.packet = av_packet_alloc();
  // Source and target sizes are equal, so this only converts RGBA to the encoder's pixel format.
  e.scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGBA, spec.width, spec.height, e.codec->pix_fmt,
                            SWS_BILINEAR, nullptr, nullptr, nullptr);
  for (int i = 0; i < spec.frames; ++i) {
    engine::PixelImage picture = draw(i);
    if (av_frame_make_writable(e.frame) < 0) return false;
    const std::uint8_t* planes[1] = {picture.rgba.data()};
    const int strides[1] = {picture.width * 4};
    sws_scale(e.scaler, planes, strides, 0, spec.height, e.frame->data, e.frame->linesize);
    // The time base is 1/fps, so the picture's index is its time: picture 50 at 25 fps shows at 2
    // s.
    e.frame->pts = i;
    if (!e.Write(e.frame)) return false;
  }
  if (!e.Write(nullptr)) return false;
  // The cast keeps the fraction: 40 frames at 25 fps give 1.6 s, where integer division would give
  // 1.
  if (spec.sound && !WriteSound(e, double(spec.frames) / spec.fps)) return false;
  // Comes after both encoders are flushed, as it writes out packets still queued for interleaving
  // and completes the file; an MP4 gets its index here and wouldn't play without it.
  if (av_write_trailer(e.format) < 0) return false;
  std::printf("wrote %s (%dx%d, %d frames%s)\n", file.string().c_str(), spec.width, spec.height, spec.frames,
              spec.sound ? ", with sound" : "");
  return true;
}
