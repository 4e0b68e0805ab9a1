/*
 * Decodes video through FFmpeg functions reached by a table that Ffmpeg::Get supplies. Open and
 * OpenMemory both call Start for a fresh Impl, open the container, and hand over to Finish, which
 * checks the limits and sets up the decoder. Next then pulls frames one at a time and Rewind
 * returns to the start. A failed open drops impl_, so a non-null impl_ outside the opening calls
 * means the decoder is ready. error_ tells a broken stream from a clean end, where Next returns
 * false and leaves it empty.
 */
#include "engine/media/VideoClip.h"

#include <cstring>

#include "engine/media/Ffmpeg.h"

namespace engine {

namespace {

constexpr int kIoBuffer = 32 * 1024;

std::string AvError(const Ffmpeg& av, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av.av_strerror(code, text, sizeof text);
  return text;
}

// Reads the caller's bytes as if they were a file.
struct MemorySource {
  const std::uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;

  // FFmpeg calls this to refill its buffer. Short reads are normal: 100000 bytes asked for in
  // 32768-byte pieces come as three full reads and one of 1696. The end must be reported as
  // AVERROR_EOF, not as a count of 0.
  static int Read(void* opaque, std::uint8_t* buf, int length) {
    auto* m = static_cast<MemorySource*>(opaque);
    const size_t left = m->size - m->at;
    if (left == 0) return AVERROR_EOF;
    const size_t n = std::min(left, static_cast<size_t>(length));
    std::memcpy(buf, m->data + m->at, n);
    m->at += n;
    return static_cast<int>(n);
  }
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(opaque);
    // AVSEEK_SIZE is a question about the total length, so the position stays put.
    if (whence == AVSEEK_SIZE) return static_cast<std::int64_t>(m->size);
    std::int64_t base = 0;
    // AVSEEK_FORCE may be combined with the origin as a flag and is masked off before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: base = 0; break;
      case SEEK_CUR: base = static_cast<std::int64_t>(m->at); break;
      case SEEK_END: base = static_cast<std::int64_t>(m->size); break;
      default: return -1;
    }
    const std::int64_t to = base + offset;
    // Keeps `at` within 0..size, so the unsigned subtraction in Read cannot wrap. Seeking exactly
    // to size is allowed; the next Read reports the end.
    if (to < 0 || to > static_cast<std::int64_t>(m->size)) return -1;
    m->at = static_cast<size_t>(to);
    return to;
  }
};

}  // namespace

struct VideoClip::Impl {
  explicit Impl(const Ffmpeg& functions) : av(functions) {}
  const Ffmpeg& av;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  AVIOContext* io = nullptr;
  MemorySource memory;
  int stream = -1;
  bool draining = false;
  double timeBase = 0.0;
  // What the current scaler was built for; Next rebuilds it when a frame differs.
  int scalerWidth = 0, scalerHeight = 0, scalerFormat = -1;

  // Also cleans up after an open that stopped half way, since these FFmpeg free functions accept
  // null. The io context goes last because closing the input does not free one supplied by the
  // caller. Its buffer is freed through io->buffer, as FFmpeg may have replaced the block first
  // given to it.
  ~Impl() {
    av.sws_freeContext(scaler);
    av.av_frame_free(&frame);
    av.av_packet_free(&packet);
    av.avcodec_free_context(&codec);
    av.avformat_close_input(&format);
    if (io) {
      av.av_freep(&io->buffer);
      av.avio_context_free(&io);
    }
  }
};

VideoClip::VideoClip() = default;
VideoClip::~VideoClip() = default;

bool VideoClip::Start(std::string* error) {
  // The previous clip is released before anything can fail, so a failed Start leaves the object
  // closed.
  impl_.reset();
  const Ffmpeg* av = Ffmpeg::Get(&error_);
  if (!av) {
    if (error) *error = error_;
    return false;
  }
  impl_ = std::make_unique<Impl>(*av);
  return true;
}

bool VideoClip::Open(const std::filesystem::path& file, const Limits& limits, std::string* error) {
  if (!Start(error)) return false;
  const Ffmpeg& av = impl_->av;
  AVDictionary* options = nullptr;
  av.av_dict_set_int(&options, "probesize", kProbeBytes, 0);
  av.av_dict_set_int(&options, "analyzeduration", kAnalyzeMicroseconds, 0);
  av.av_dict_set(&options, "format_whitelist", kFormats, 0);
  av.av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
  const int opened = av.avformat_open_input(&impl_->format, file.string().c_str(), nullptr, &options);
  // avformat_open_input removes the options it used and leaves the others in the dictionary, which
  // must be freed on success and failure alike.
  av.av_dict_free(&options);
  if (opened < 0) {
    error_ = "cannot open video: " + AvError(av, opened);
    if (error) *error = error_;
    impl_.reset();
    return false;
  }
  return Finish(limits, error);
}

bool VideoClip::OpenMemory(const std::uint8_t* data, size_t size, const Limits& limits, std::string* error) {
  if (!Start(error)) return false;
  const Ffmpeg& av = impl_->av;
  // The source sits inside the heap-allocated Impl, so the address given to FFmpeg as its opaque
  // pointer stays valid as long as the io context does.
  impl_->memory = {data, size, 0};
  auto* buffer = static_cast<unsigned char*>(av.av_malloc(kIoBuffer));
  impl_->io = av.avio_alloc_context(buffer, kIoBuffer, 0, &impl_->memory, &MemorySource::Read, nullptr, &MemorySource::Seek);
  // The context is allocated by hand because pb has to be set before the open call, which then
  // reads through it and needs no file name.
  impl_->format = av.avformat_alloc_context();
  impl_->format->pb = impl_->io;
  impl_->format->probesize = kProbeBytes;
  impl_->format->max_analyze_duration = kAnalyzeMicroseconds;
  AVDictionary* options = nullptr;
  av.av_dict_set(&options, "format_whitelist", kFormats, 0);
  av.av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
  const int opened = av.avformat_open_input(&impl_->format, nullptr, nullptr, &options);
  av.av_dict_free(&options);
  if (opened < 0) {
    error_ = "cannot open video: " + AvError(av, opened);
    if (error) *error = error_;
    impl_.reset();
    return false;
  }
  return Finish(limits, error);
}

bool VideoClip::Finish(const Limits& limits, std::string* error) {
  // The reason arrives as a finished string, built before the reset frees the streams it was read
  // from. After fail, the references m and par must not be used.
  auto fail = [&](std::string why) {
    error_ = std::move(why);
    if (error) *error = error_;
    impl_.reset();
    return false;
  };
  Impl& m = *impl_;
  const Ffmpeg& av = m.av;
  // Some containers do not give the picture size in their header, so packets are examined before
  // the parameters below are read.
  if (const int found = av.avformat_find_stream_info(m.format, nullptr); found < 0) return fail("no streams: " + AvError(av, found));
  const AVCodec* decoder = nullptr;
  m.stream = av.av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (m.stream < 0 || !decoder) return fail("no video stream that can be decoded");
  AVStream* stream = m.format->streams[m.stream];
  const AVCodecParameters* par = stream->codecpar;
  // Checked before a decoder exists. With the default limits 1920x1080 passes and 1921x1080 is
  // refused.
  if (par->width <= 0 || par->height <= 0 || par->width > limits.maxWidth || par->height > limits.maxHeight) {
    return fail("video of " + std::to_string(par->width) + "x" + std::to_string(par->height) + " is over the size limit");
  }
  // The stated duration counts microseconds: 120,000,000 is 120 s and passes a limit of 120, one
  // more does not. AV_NOPTS_VALUE means no length is stated.
  if (m.format->duration != AV_NOPTS_VALUE && m.format->duration / double(AV_TIME_BASE) > limits.maxSeconds) {
    return fail("video longer than " + std::to_string(int(limits.maxSeconds)) + " s");
  }
  m.codec = av.avcodec_alloc_context3(decoder);
  if (!m.codec || av.avcodec_parameters_to_context(m.codec, par) < 0) return fail("cannot set up the decoder");
  m.codec->thread_count = 1;  // the player already decodes on a thread of its own
  if (const int opened = av.avcodec_open2(m.codec, decoder, nullptr); opened < 0) return fail("cannot open the decoder: " + AvError(av, opened));
  m.packet = av.av_packet_alloc();
  m.frame = av.av_frame_alloc();
  m.timeBase = av_q2d(stream->time_base);
  error_.clear();
  return true;
}

// Asks the decoder for a frame first and feeds it a packet only when it answers EAGAIN, because
// one packet need not yield exactly one frame.
bool VideoClip::Next(Frame& out) {
  if (!impl_) return false;
  Impl& m = *impl_;
  const Ffmpeg& av = m.av;
  while (true) {
    const int got = av.avcodec_receive_frame(m.codec, m.frame);
    if (got == 0) break;
    if (got == AVERROR_EOF) return false;
    if (got != AVERROR(EAGAIN)) {
      error_ = "broken video stream: " + AvError(av, got);
      return false;
    }
    if (m.draining) return false;
    const int read = av.av_read_frame(m.format, m.packet);
    if (read < 0) {
      // A null packet tells the decoder that no more input follows, so it hands out the frames it
      // still holds back before it reports AVERROR_EOF.
      m.draining = true;
      av.avcodec_send_packet(m.codec, nullptr);
      continue;
    }
    // Packets of other streams, such as sound, are dropped here.
    if (m.packet->stream_index == m.stream) {
      const int sent = av.avcodec_send_packet(m.codec, m.packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) {
        av.av_packet_unref(m.packet);
        error_ = "broken video stream: " + AvError(av, sent);
        return false;
      }
    }
    av.av_packet_unref(m.packet);
  }
  AVFrame* f = m.frame;
  // A stream may change size mid-way; a frame beyond what was opened is a broken stream.
  if (f->width <= 0 || f->height <= 0 || f->width > m.codec->width * 2 || f->height > m.codec->height * 2 ||
      f->width > 4096 || f->height > 4096) {
    av.av_frame_unref(f);
    error_ = "broken video stream: frame size changed";
    return false;
  }
  if (!m.scaler || m.scalerWidth != f->width || m.scalerHeight != f->height || m.scalerFormat != f->format) {
    av.sws_freeContext(m.scaler);
    m.scaler = av.sws_getContext(f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width, f->height,
                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    m.scalerWidth = f->width, m.scalerHeight = f->height, m.scalerFormat = f->format;
  }
  if (!m.scaler) {
    av.av_frame_unref(f);
    error_ = "cannot convert the video's pixel format";
    return false;
  }
  out.image = PixelImage(f->width, f->height);
  std::uint8_t* planes[1] = {out.image.rgba.data()};
  // Rows are packed without padding, four bytes a pixel: a width of 1920 gives 7680.
  const int strides[1] = {f->width * 4};
  av.sws_scale(m.scaler, f->data, f->linesize, 0, f->height, planes, strides);
  const std::int64_t pts = f->best_effort_timestamp;
  // Timestamps count ticks of the stream's time base: 45000 ticks of 1/90000 s are 0.5 s.
  out.time = pts == AV_NOPTS_VALUE ? 0.0 : pts * m.timeBase;
  av.av_frame_unref(f);
  return true;
}

bool VideoClip::Rewind() {
  if (!impl_) return false;
  Impl& m = *impl_;
  const Ffmpeg& av = m.av;
  if (av.av_seek_frame(m.format, m.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
  // Without the flush a drained decoder would go on reporting the end, and frames from before the
  // seek could still come out. Clearing draining lets Next read packets again.
  av.avcodec_flush_buffers(m.codec);
  m.draining = false;
  return true;
}

int VideoClip::width() const { return impl_ ? impl_->codec->width : 0; }
int VideoClip::height() const { return impl_ ? impl_->codec->height : 0; }

double VideoClip::frameRate() const {
  if (!impl_) return 25.0;
  const AVRational r = impl_->format->streams[impl_->stream]->avg_frame_rate;
  // A rate of 30000/1001 gives about 29.97; 0/0 and 1000/1 both fall back to 25. The result is
  // above 0, which VideoPlayer relies on when it divides by it.
  const double fps = r.den ? av_q2d(r) : 0.0;
  return fps > 0.0 && fps < 240.0 ? fps : 25.0;
}

bool VideoClip::Supported(std::string* why) { return Ffmpeg::Get(why) != nullptr; }

std::string VideoClip::Probe(const std::filesystem::path& file, const Limits& limits) {
  VideoClip clip;
  std::string error;
  if (!clip.Open(file, limits, &error)) return error;
  Frame first;
  // A clean end sets no error, so a clip that ends before its first frame needs a text of its own.
  if (!clip.Next(first)) return clip.error().empty() ? "no frame in the video" : clip.error();
  return {};
}

}  // namespace engine
