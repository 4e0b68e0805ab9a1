/*
 * Checks opening a shared library and looking up its functions by name, once with a file that does
 * not exist and once with the C math library, along with the text error() gives after a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace {

using engine::SharedLibrary;

TEST(SharedLibraryTest, AMissingFileLeavesItClosedAndNamesTheFile) {
  SharedLibrary lib("libhauler-no-such-library.so.1");
  EXPECT_FALSE(lib.isOpen());
  EXPECT_NE(lib.error().find("libhauler-no-such-library.so.1"), std::string::npos) << lib.error();
  // Starts as a non-null junk address, so the null check below proves that a failed Bind clears
  // the pointer.
  double (*cosine)(double) = reinterpret_cast<double (*)(double)>(1);
  EXPECT_FALSE(lib.Bind("cos", cosine));
  EXPECT_EQ(cosine, nullptr);
}

TEST(SharedLibraryTest, BindsWhatTheLibraryHasAndNamesWhatItLacks) {
  SharedLibrary lib("libm.so.6");
  ASSERT_TRUE(lib.isOpen()) << lib.error();
  EXPECT_EQ(lib.error(), "");
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(lib.Bind("cos", cosine));
  EXPECT_EQ(cosine(0.0), 1.0);

  void (*missing)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(lib.Bind("hauler_no_such_function", missing));
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(lib.error().find("hauler_no_such_function"), std::string::npos) << lib.error();
  // A later lookup that works still works.
  EXPECT_TRUE(lib.Bind("sin", cosine));
}

}  // namespace
