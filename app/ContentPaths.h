#pragma once
#include <filesystem>

// Where the program's read-only files are: the content folder (settings, scenes, levels, texts)
// and the generated sounds. A build folder keeps them next to the binary ("content" and
// "generated/sounds"); an installed program finds them in ../share/hauler beside its bin folder.
// $HAULER_CONTENT_DIR still points the program at another content folder (tests use it).
class ContentPaths {
 public:
  static std::filesystem::path ContentDir();
  static std::filesystem::path SoundDir();

  // The folder of the running binary (from /proc/self/exe).
  static std::filesystem::path BinaryDir();
};
