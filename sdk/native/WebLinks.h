#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// Store and share links on the desktop. A phone's store app answers "market://" links; here
// they become the store's web pages (addresses from the settings "WebLinks.*"), opened in the
// desktop browser, and only for a well-formed package id, so a configuration value can never
// smuggle another address or argument into the browser call.
class WebLinks {
 public:
  // True for an Android package id: two or more dot-separated segments, each a letter followed
  // by letters, digits or '_', at most 255 characters in all.
  static bool IsPackageId(std::string_view id);
  // RFC 3986 percent-encoding of everything but unreserved characters.
  static std::string PercentEncode(std::string_view text);
  // The store web page for "market://details?id=PKG" or "market://search?q=pub:NAME";
  // nullopt for any other address or an invalid package id.
  static std::optional<std::string> StoreWebPage(const std::string& marketUrl);
  // `pattern` with "{text}" replaced by the percent-encoded text.
  static std::string Fill(const std::string& pattern, std::string_view text);
  // Opens a market:// link's web page, or an http(s)/mailto address as it is; false when refused.
  static bool Open(const std::string& url);
};

}  // namespace sdk
