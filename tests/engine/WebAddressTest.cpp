/*
 * Checks WebAddress::Resolve against a table of base address, reference and expected result. A
 * pair that cannot be resolved is expected to give an empty string, not the reference unchanged.
 */
#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

namespace {

using engine::WebAddress;

TEST(WebAddress, LinksResolveAgainstTheirDocumentsAddress) {
  struct Case {
    const char* base;
    const char* reference;
    const char* resolved;
  };
  // For "../a.png" the last segment of /kit/config is dropped, leaving /kit/, and the two dots
  // climb to the root, giving /a.png with host and port kept.
  const Case cases[] = {
      {"http://127.0.0.1:9123/config", "/files/exit_game.jpg", "http://127.0.0.1:9123/files/exit_game.jpg"},
      {"http://127.0.0.1:9123/kit/config", "pictures/a.png", "http://127.0.0.1:9123/kit/pictures/a.png"},
      {"http://127.0.0.1:9123/kit/config", "../a.png", "http://127.0.0.1:9123/a.png"},
      // An absolute link is kept, scheme and all, whatever the base.
      {"http://127.0.0.1:9123/config", "https://cdn.example.com/a.jpg", "https://cdn.example.com/a.jpg"},
      {"", "https://cdn.example.com/a.jpg", "https://cdn.example.com/a.jpg"},
      // Nothing to resolve, or nothing to resolve against.
      {"http://127.0.0.1:9123/config", "", ""},
      {"", "/files/a.jpg", ""},
      {"not an address", "/files/a.jpg", ""},
      {"http://127.0.0.1:9123/config", "javascript:alert(1)", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WebAddress::Resolve(c.base, c.reference), c.resolved) << c.base << " + " << c.reference;
}

}  // namespace
