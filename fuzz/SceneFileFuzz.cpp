// Arbitrary text as a scene file, read against the shipped content (its prefabs) and every
// registered component type. It is refused with a content error or built into a scene; building
// reads every component's fields but runs no lifecycle.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  static const bool registered = [] {
    RegisterAll();
    engine::SceneFile::SetContentRoot(HAULER_CONTENT_DIR);
    return true;
  }();
  (void)registered;
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::Scene scene("Fuzz", 0);
  try {
    engine::SceneFile::FromJson(std::move(doc), "fuzz.json").Instantiate(scene);
  } catch (const engine::ContentError&) {
  }
  return 0;
}
