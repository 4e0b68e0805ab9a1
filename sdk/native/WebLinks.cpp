/*
 * Turns store links into web page addresses and hands addresses to the platform to open. Open
 * sends each "market:" link through StoreWebPage, which recognises two link forms and fills the
 * matching page pattern from the settings with percent-encoded text.
 */
#include "sdk/native/WebLinks.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

namespace sdk {

namespace {
constexpr std::string_view kDetails = "market://details?id=";
constexpr std::string_view kSearch = "market://search?q=pub:";

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

bool WebLinks::IsPackageId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int segments = 0;
  size_t start = 0;
  // The <= gives a trailing dot one more pass: for "com." start becomes 4, the size, so the
  // segment is empty and the id is refused.
  while (start <= id.size()) {
    size_t dot = id.find('.', start);
    std::string_view seg = id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (seg.empty() || !std::isalpha(static_cast<unsigned char>(seg[0]))) return false;
    for (char c : seg)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

std::string WebLinks::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Reading bytes as unsigned keeps c >> 4 within 0 to 15, a valid index into kHex. A space (0x20)
  // becomes "%20".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string WebLinks::Fill(const std::string& pattern, std::string_view text) {
  std::string out = pattern;
  const std::string key = "{text}";
  size_t at = out.find(key);
  // Only the first "{text}" is replaced, and a pattern without one comes back unchanged.
  if (at != std::string::npos) out.replace(at, key.size(), PercentEncode(text));
  return out;
}

std::optional<std::string> WebLinks::StoreWebPage(const std::string& marketUrl) {
  if (StartsWith(marketUrl, kDetails)) {
    std::string id = marketUrl.substr(kDetails.size());
    if (!IsPackageId(id)) return std::nullopt;
    return Fill(engine::Settings::GetString("WebLinks.storeDetailsPage"), id);
  }
  if (StartsWith(marketUrl, kSearch)) {
    std::string name = marketUrl.substr(kSearch.size());
    if (name.empty()) return std::nullopt;
    return Fill(engine::Settings::GetString("WebLinks.storeSearchPage"), name);
  }
  return std::nullopt;
}

bool WebLinks::Open(const std::string& url) {
  // The test is wider than the two known prefixes, so an unknown store link is refused here and
  // not passed on as an ordinary address.
  if (StartsWith(url, "market:")) {
    auto page = StoreWebPage(url);
    if (!page) {
      engine::Log::Warning("store link refused: " + url);
      engine::Application::NotOpened(url, engine::Application::OpenFailure::refused);
      return false;
    }
    return engine::Application::OpenURL(*page);
  }
  return engine::Application::OpenURL(url);
}

}  // namespace sdk
