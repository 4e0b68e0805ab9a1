/*
 * Checks which package ids WebLinks accepts, how market: links turn into Play Store pages, and
 * that Open refuses links it should not pass on.
 */
#include "KitTestEnv.h"
#include "sdk/native/WebLinks.h"

namespace {

TEST(WebLinks, PackageIds) {
  for (const char* ok : {"com.vantrel.hauler", "a.b", "com.example.game_2", "A1.b_"}) EXPECT_TRUE(sdk::WebLinks::IsPackageId(ok)) << ok;
  for (const char* bad : {"", "com", "com.", ".com", "com..x", "1com.x", "com.x y", "com.x&id=y", "com.x/../y", "com.-x"})
    EXPECT_FALSE(sdk::WebLinks::IsPackageId(bad)) << bad;
  EXPECT_FALSE(sdk::WebLinks::IsPackageId(std::string(256, 'a')));
}

class WebLinksTest : public KitTest {};

TEST_F(WebLinksTest, MarketLinksBecomeStoreWebPages) {
  EXPECT_EQ(sdk::WebLinks::StoreWebPage("market://details?id=com.a.b"), "https://play.google.com/store/apps/details?id=com.a.b");
  // The space and '&' in the search text are encoded as %20 and %26; a bare '&' would end the q
  // parameter early, ahead of the "&c=apps" that is added.
  EXPECT_EQ(sdk::WebLinks::StoreWebPage("market://search?q=pub:A & B"),
            "https://play.google.com/store/search?q=pub:A%20%26%20B&c=apps");
  EXPECT_FALSE(sdk::WebLinks::StoreWebPage("market://details?id=com.a.b;rm -rf"));
  EXPECT_FALSE(sdk::WebLinks::StoreWebPage("market://search?q=pub:"));
  EXPECT_FALSE(sdk::WebLinks::StoreWebPage("https://example.com"));
  EXPECT_FALSE(sdk::WebLinks::Open("market://details?id=bad"));
  EXPECT_FALSE(sdk::WebLinks::Open("file:///etc/passwd"));
}

}  // namespace
