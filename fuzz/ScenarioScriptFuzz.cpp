// Arbitrary text as a scenario script: it is refused with a message naming the file and line,
// or every command it yields has a name and a line inside the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Registration.h"
#include "engine/automation/ScenarioScript.h"
#include "engine/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Scripts are checked against the program's probes, so they need the engine with everything
  // registered.
  static engine::Engine engine;
  static const bool registered = (RegisterAll(), true);
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  try {
    for (const engine::ScenarioCommand& c : engine::ScenarioScript::Parse(text, "fuzz.txt"))
      if (c.name.empty() || c.line < 1 || c.line > lines) std::abort();
  } catch (const engine::ScenarioError& e) {
    if (std::string(e.what()).rfind("fuzz.txt:", 0) != 0) std::abort();
  }
  return 0;
}
