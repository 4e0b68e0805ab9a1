/*
 * Checks that a setting's name in braces inside a stored string gives way to that setting's text
 * when the string is read, in plain strings and inside nested JSON alike. A table of stored and
 * expected texts runs through one key, Test.value, which each round overwrites.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using engine::Settings;

TEST(Settings, StringsReadOtherStringSettingsNamedInBraces) {
  engine::Engine engine;
  Settings::Set("Server.base", "http://127.0.0.1:8750");
  Settings::Set("Server.port", 8750);
  // Refers to itself, so an expansion that scanned its own output again would never end; a single
  // pass gives {Self.loop}! and stops.
  Settings::Set("Self.loop", "{Self.loop}!");
  struct Case {
    const char* stored;
    const char* read;
  };
  const Case cases[] = {
      {"{Server.base}/config", "http://127.0.0.1:8750/config"},
      {"{Server.base}", "http://127.0.0.1:8750"},
      {"a {Server.base} and {Server.base}", "a http://127.0.0.1:8750 and http://127.0.0.1:8750"},
      {"https://x/?q={text}", "https://x/?q={text}"},        // no such setting: a placeholder of its own
      {"{Server.port}/x", "{Server.port}/x"},                // only string settings are text
      {"{{Server.base}}", "{http://127.0.0.1:8750}"},
      {"open { only", "open { only"},
      {"{Self.loop}", "{Self.loop}!"},                       // replaced once, never again
      {"", ""},
  };
  for (const Case& c : cases) {
    Settings::Set("Test.value", c.stored);
    EXPECT_EQ(Settings::GetString("Test.value"), c.read) << c.stored;
  }
  Settings::Set("Test.nested", {{"links", {"{Server.base}/a", 3}}, {"page", {{"url", "{Server.base}/b"}}}});
  EXPECT_EQ(Settings::Get("Test.nested"), nlohmann::json({{"links", {"http://127.0.0.1:8750/a", 3}},
                                                          {"page", {{"url", "http://127.0.0.1:8750/b"}}}}));
  // Stored before the override, so the read below sees the new base only if braces are resolved at
  // read time and not in Set.
  Settings::Set("Test.value", "{Server.base}/config");
  Settings::ApplyOverride("Server.base=http://127.0.0.1:1234");
  EXPECT_EQ(Settings::GetString("Test.value"), "http://127.0.0.1:1234/config") << "one override moves what is built on it";
}

}  // namespace
