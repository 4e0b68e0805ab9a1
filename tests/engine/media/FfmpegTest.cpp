/*
 * Checks that the FFmpeg libraries are loaded by file name at run time and bound all or nothing.
 * The default files have to load and answer a call; with one file replaced, Load has to return
 * null and give a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/Ffmpeg.h"

namespace {

using engine::Ffmpeg;

TEST(FfmpegTest, TheBuildsLibrariesLoadWithEveryFunction) {
  std::string error;
  auto av = Ffmpeg::Load(Ffmpeg::DefaultFiles(), error);
  ASSERT_NE(av, nullptr) << error;
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  EXPECT_EQ(av->av_strerror(AVERROR_EOF, text, sizeof text), 0);
  EXPECT_STREQ(text, "End of file");
  EXPECT_NE(Ffmpeg::Get(&error), nullptr) << error;
}

// Whichever library is missing, or is a library without FFmpeg's functions, nothing is bound
// and the reason names what is missing.
TEST(FfmpegTest, AMissingLibraryOrFunctionBindsNothingAndSaysWhich) {
  struct Case {
    // A pointer to member lets each row pick which library to replace, while the other four keep
    // their default names.
    std::string Ffmpeg::Files::*file;
    std::string replacement;
    std::string named;
  };
  const Case cases[] = {
      {&Ffmpeg::Files::avutil, "libhauler-missing-avutil.so.1", "libhauler-missing-avutil.so.1"},
      {&Ffmpeg::Files::avcodec, "libhauler-missing-avcodec.so.1", "libhauler-missing-avcodec.so.1"},
      {&Ffmpeg::Files::avformat, "libhauler-missing-avformat.so.1", "libhauler-missing-avformat.so.1"},
      {&Ffmpeg::Files::swscale, "libhauler-missing-swscale.so.1", "libhauler-missing-swscale.so.1"},
      {&Ffmpeg::Files::swresample, "libhauler-missing-swresample.so.1", "libhauler-missing-swresample.so.1"},
      {&Ffmpeg::Files::avformat, "libm.so.6", "avformat_open_input"},
      {&Ffmpeg::Files::swresample, "libm.so.6", "swr_alloc_set_opts2"},
  };
  for (const Case& c : cases) {
    Ffmpeg::Files files = Ffmpeg::DefaultFiles();
    // The libm rows name a real library that opens but lacks FFmpeg's functions, so there the
    // reason has to name a function instead of a file.
    files.*c.file = c.replacement;
    std::string error;
    EXPECT_EQ(Ffmpeg::Load(files, error), nullptr) << c.replacement;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.replacement << ": " << error;
  }
}

}  // namespace
