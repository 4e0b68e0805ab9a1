/*
 * Decodes a file's audio by pulling frames from FFmpeg and resampling them into one growing PCM
 * buffer. Decode gets the bound function table, lets a local Decoder open the file, then
 * alternates between receiving frames and feeding packets until the limit, the end or an error.
 * The Decoder owns the FFmpeg objects, so the early returns release them too. Open must succeed
 * before Convert is called, because Convert relies on the resampler.
 */
#include "engine/media/AudioTrack.h"

#include "engine/media/Ffmpeg.h"
#include "engine/media/VideoClip.h"

namespace engine {

namespace {

// What one decode holds, freed in one place whatever way it ends.
struct Decoder {
  explicit Decoder(const Ffmpeg& functions) : av(functions) {}
  // Must stay declared before packet and frame, whose initialisers call through it, and must
  // outlive the Decoder, whose destructor uses it.
  const Ffmpeg& av;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = av.av_packet_alloc();
  AVFrame* frame = av.av_frame_alloc();
  int stream = -1;

  // These FFmpeg calls take the pointer's address and accept a null pointer, so an Open that
  // stopped halfway is cleaned up the same way as a finished one.
  ~Decoder() {
    av.swr_free(&resampler);
    av.av_frame_free(&frame);
    av.av_packet_free(&packet);
    av.avcodec_free_context(&codec);
    av.avformat_close_input(&format);
  }

  // Opens the file and the first audio stream's decoder and resampler; the reason when it cannot.
  std::string Open(const std::filesystem::path& file) {
    // The limits and whitelists have to be in the dictionary before the open call, since that call
    // already probes the file.
    AVDictionary* options = nullptr;
    av.av_dict_set_int(&options, "probesize", VideoClip::kProbeBytes, 0);
    av.av_dict_set_int(&options, "analyzeduration", VideoClip::kAnalyzeMicroseconds, 0);
    av.av_dict_set(&options, "format_whitelist", VideoClip::kFormats, 0);
    av.av_dict_set(&options, "protocol_whitelist", VideoClip::kProtocols, 0);
    const int opened = av.avformat_open_input(&format, file.string().c_str(), nullptr, &options);
    // The open call leaves unused entries in the dictionary, so it is freed before the result is
    // checked.
    av.av_dict_free(&options);
    if (opened < 0) return "cannot open the file";
    if (av.avformat_find_stream_info(format, nullptr) < 0) return "no streams";
    const AVCodec* decoder = nullptr;
    stream = av.av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return "no audio stream that can be decoded";
    codec = av.avcodec_alloc_context3(decoder);
    if (!codec || av.avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) return "cannot set up the decoder";
    codec->thread_count = 1;
    if (av.avcodec_open2(codec, decoder, nullptr) < 0) return "cannot open the decoder";
    // Some streams give only a channel count. The resampler needs a real layout, so the default
    // for that count is filled in, for example stereo for 2.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) av.av_channel_layout_default(&codec->ch_layout, codec->ch_layout.nb_channels);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0 ||
        av.swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, AudioTrack::kRate, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        av.swr_init(resampler) < 0) {
      return "cannot convert the audio's format";
    }
    return {};
  }

  // Appends the converted samples of the decoded frame, at most up to limit values.
  void Convert(std::vector<std::int16_t>& pcm, size_t limit) {
    // An upper bound, counted in samples per channel, that includes what the resampler still holds
    // back.
    const int room = av.swr_get_out_samples(resampler, frame->nb_samples);
    if (room <= 0) return;
    const size_t at = pcm.size();
    // Grows the buffer by the bound so that swr_convert can write straight into it; the resize
    // after the call cuts it back to what was produced. With a room of 1000 and 941 produced, it
    // grows by 2000 values and keeps 1882.
    pcm.resize(at + static_cast<size_t>(room) * AudioTrack::kChannels);
    auto* out = reinterpret_cast<std::uint8_t*>(pcm.data() + at);
    const int got = av.swr_convert(resampler, &out, room, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    // A negative result is an error code and counts as no samples, which leaves pcm as it was
    // before the frame.
    pcm.resize(at + static_cast<size_t>(std::max(got, 0)) * AudioTrack::kChannels);
    if (pcm.size() > limit) pcm.resize(limit);
  }
};

}  // namespace

bool AudioTrack::Decode(const std::filesystem::path& file, double maxSeconds, std::vector<std::int16_t>& pcm,
                        std::string* error) {
  pcm.clear();
  std::string why;
  const Ffmpeg* av = Ffmpeg::Get(&why);
  if (!av) {
    if (error) *error = why;
    return false;
  }
  Decoder d(*av);
  if (why = d.Open(file); !why.empty()) {
    if (error) *error = why;
    return false;
  }
  // Counted in values, not samples per channel: 2.5 seconds gives 110250 x 2 = 220500. Multiplying
  // by the channels after the cast keeps the limit on a whole stereo pair.
  const size_t limit = static_cast<size_t>(std::max(0.0, maxSeconds) * kRate) * kChannels;
  bool draining = false;
  while (pcm.size() < limit) {
    // Receiving comes before sending, so the frames already available are taken out before the
    // decoder gets another packet.
    const int got = av->avcodec_receive_frame(d.codec, d.frame);
    if (got == 0) {
      d.Convert(pcm, limit);
      av->av_frame_unref(d.frame);
      continue;
    }
    // The end, or a broken stream: what was decoded so far is the track.
    if (got != AVERROR(EAGAIN) || draining) break;
    if (av->av_read_frame(d.format, d.packet) < 0) {
      // No more packets can be read. The null packet switches the decoder to draining, and the
      // loop goes on to collect the frames it still holds.
      draining = true;
      av->avcodec_send_packet(d.codec, nullptr);
      continue;
    }
    // Packets of other streams are skipped but still unreferenced below, since av_read_frame hands
    // over a reference each time.
    const bool ours = d.packet->stream_index == d.stream;
    const int sent = ours ? av->avcodec_send_packet(d.codec, d.packet) : 0;
    av->av_packet_unref(d.packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) break;
  }
  // A limit of zero also ends here, because the loop then never runs.
  if (pcm.empty() && error) *error = "no sound decoded";
  return !pcm.empty();
}

}  // namespace engine
