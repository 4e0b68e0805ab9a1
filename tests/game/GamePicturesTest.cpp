#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/UiAtlas.h"

namespace {

namespace fs = std::filesystem;

// Every quoted name matching `pattern` (its first group) that the content and the code of the
// game, the kit and the engine ask for.
std::set<std::string> NamesInUse(const std::regex& pattern) {
  std::set<std::string> names;
  const fs::path root(HAULER_SOURCE_DIR);
  for (const char* dir : {"content", "game", "kit", "engine"})
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".json" && ext != ".h" && ext != ".cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), pattern), end; it != end; ++it) names.insert((*it)[1]);
    }
  return names;
}

// A sprite that no set paints draws as a plain square: every name in use is in the atlas, both
// when the program registers the game's sprites before its window opens and when only the
// component registration ran (tests, benchmarks).
TEST(GamePicturesTest, EverySpriteTheContentAndCodeUseIsPainted) {
  const std::set<std::string> used = NamesInUse(std::regex("\"(ui:[a-z0-9-]+)\""));
  ASSERT_TRUE(used.count("ui:icon-truck") && used.count("ui:panel-lock") && used.count("ui:rounded"))
      << "the scan should find the game's icons and the engine's panels";
  const std::pair<const char*, std::function<void()>> registrations[] = {
      {"RegisterSprites", [] { RegisterSprites(); }},
      {"RegisterAll", [] { RegisterAll(); }},
  };
  for (const auto& [label, registration] : registrations) {
    engine::Engine engine;
    registration();
    engine::UiAtlas& atlas = engine::UiAtlas::Get();
    for (const std::string& sprite : used) EXPECT_NE(atlas.FindSprite(sprite), nullptr) << sprite << " after " << label;
  }
}

// A texture made in code that nobody makes draws plain white with a warning: once the game is
// registered, every such name in use has an image.
TEST(GamePicturesTest, EveryTextureMadeInCodeThatTheContentAndCodeUseIsMade) {
  const std::set<std::string> used = NamesInUse(std::regex("\"(builtin:[a-z0-9-]+)\""));
  ASSERT_TRUE(used.count("builtin:parking") && used.count("builtin:grass"))
      << "the scan should find the game's textures and the engine's";
  engine::Engine engine;
  RegisterAll();
  for (const std::string& texture : used) EXPECT_FALSE(engine::ProceduralTextures::Make(texture).empty()) << texture;
}

}  // namespace
