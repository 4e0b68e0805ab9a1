/*
 * Writes 16-bit PCM WAV files and reads the format and length of existing ones. Numbers pass
 * through the Put and Get helpers byte by byte, lowest first as WAV requires, so the machine's own
 * byte order does not matter. Write emits a fixed header and then the samples, while ReadInfo
 * walks the chunks and stops at the data chunk without reading any samples.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

void Put32(std::ofstream& o, std::uint32_t v) {
  unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
  o.write(reinterpret_cast<char*>(b), 4);
}
void Put16(std::ofstream& o, std::uint16_t v) {
  unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
  o.write(reinterpret_cast<char*>(b), 2);
}
// The top byte is made unsigned 32-bit first, because shifting 128 or more by 24 would not fit an
// int.
std::uint32_t Get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Get16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

bool WavFile::Write(const std::filesystem::path& file, const std::vector<float>& samples, int rate, int channels, std::string* error) {
  std::ofstream o(file, std::ios::binary | std::ios::trunc);
  if (!o) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  o.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
  // data header make 36.
  Put32(o, 36 + dataBytes);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);
  Put16(o, std::uint16_t(channels));
  Put32(o, std::uint32_t(rate));
  Put32(o, std::uint32_t(rate * channels * 2));
  Put16(o, std::uint16_t(channels * 2));
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, dataBytes);
  std::vector<std::int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  for (std::int16_t s : pcm) Put16(o, std::uint16_t(s));
  if (!o) {
    if (error) *error = "write failed: " + file.string();
    return false;
  }
  return true;
}

std::optional<WavFile::Info> WavFile::ReadInfo(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVE", 4)) return std::nullopt;
  Info info;
  bool haveFormat = false;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    std::uint32_t size = Get32(chunk + 4);
    if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
      unsigned char f[16];
      if (!in.read(reinterpret_cast<char*>(f), 16)) return std::nullopt;
      info.channels = Get16(f + 2);
      info.sampleRate = int(Get32(f + 4));
      info.bitsPerSample = Get16(f + 14);
      haveFormat = true;
      // Chunks are padded to an even size: an 18-byte format chunk skips 2 more bytes, a 19-byte
      // one 4.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (!std::memcmp(chunk, "data", 4)) {
      // No channels or fewer than 8 bits would make the divisor below zero.
      if (!haveFormat || info.channels <= 0 || info.bitsPerSample < 8) return std::nullopt;
      // 176400 bytes of 16-bit stereo give 176400 / 4 = 44100 frames.
      info.frames = long(size / (std::uint32_t(info.channels) * (info.bitsPerSample / 8)));
      return info;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

}  // namespace engine
