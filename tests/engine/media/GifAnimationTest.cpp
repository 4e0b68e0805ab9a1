/*
 * Checks the GIF decoder on a real animation from the source tree, then on damaged bytes and on
 * small files built by hand. Files are handled as byte strings, and the tests go through one
 * Decode helper, which also checks that an error text is given exactly when decoding fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/media/GifAnimation.h"

namespace {

using engine::GifAnimation;

// A file that cannot be opened gives an empty string, which then shows up as a failed decode.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Published() { return Slurp(std::filesystem::path(HAULER_SOURCE_DIR) / "tools/kit-server/files/vantrel_gif_ad.gif"); }

bool Decode(GifAnimation& gif, const std::string& bytes, GifAnimation::Limits limits = {}) {
  std::string error;
  const bool ok = gif.Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), limits, &error);
  EXPECT_EQ(ok, error.empty()) << error;
  return ok;
}

// A GIF whose screen claims w x h, with one 1x1 frame: the claim alone must be refused.
std::string Claiming(int w, int h) {
  // Sizes are written low byte first: 4097 is 0x1001 and becomes 01 10. The strings below are
  // built with explicit lengths because a zero byte would otherwise end them.
  std::string s = "GIF89a";
  s += char(w & 0xff), s += char(w >> 8), s += char(h & 0xff), s += char(h >> 8);
  s += std::string("\x80\x00\x00", 3);                   // global table of 2 colours
  s += std::string("\x00\x00\x00\xff\xff\xff", 6);
  s += std::string("\x2c\0\0\0\0\x01\0\x01\0\0", 10);    // 1x1 image at 0,0
  s += std::string("\x02\x02\x44\x01\x00", 5);           // LZW data
  s += ";";
  return s;
}

TEST(GifAnimationTest, ThePublishedGifPlaysEveryFrameWithItsDelay) {
  GifAnimation gif;
  ASSERT_TRUE(Decode(gif, Published()));
  ASSERT_GT(gif.frameCount(), 10);
  EXPECT_EQ(gif.frame(0).width, 320);
  EXPECT_EQ(gif.frame(0).height, 180);
  EXPECT_NE(gif.frame(0).rgba, gif.frame(gif.frameCount() / 2).rgba) << "the frames differ";
  // GIF delays are stored in hundredths of a second, so the tolerance allows one unit either way.
  EXPECT_NEAR(gif.delay(0), 0.1f, 0.011f);
  EXPECT_EQ(gif.FrameAt(0.0), 0);
  // One and a half first delays, about 0.15 s, lands inside the second frame.
  EXPECT_EQ(gif.FrameAt(gif.delay(0) * 1.5), 1);
  EXPECT_EQ(gif.FrameAt(gif.duration() + gif.delay(0) * 0.5), 0) << "it loops";
}

TEST(GifAnimationTest, DamagedOrHostileFilesAreRefused) {
  const std::string good = Published();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"zero bytes", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"no trailer", good.substr(0, good.size() - 1)},
      {"garbage", std::string(4000, '\x37')},
      {"html", "<!doctype html><html><body>404 Not Found</body></html>"},
      {"65535 x 65535", Claiming(65535, 65535)},
      {"4097 wide", Claiming(4097, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifAnimation gif;
    EXPECT_FALSE(Decode(gif, c.bytes));
    // A refused file leaves no frames behind, even if some were decoded before the damage was met.
    EXPECT_TRUE(gif.empty());
  }
  // The same builder with a modest screen size decodes, so the claimed size is what gets the two
  // large ones refused.
  GifAnimation small;
  EXPECT_TRUE(Decode(small, Claiming(16, 16)));
  GifAnimation tight;
  GifAnimation::Limits limits;
  // One 320 x 180 frame takes 230400 bytes, so the limit is 691200, while the file has more than
  // ten frames.
  limits.maxBytes = 320 * 180 * 4 * 3;  // three frames' worth
  EXPECT_FALSE(Decode(tight, good, limits)) << "many frames are refused before they are decoded";
}

}  // namespace
