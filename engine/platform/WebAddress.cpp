#include "engine/platform/WebAddress.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

std::string WebAddress::Resolve(const std::string& base, const std::string& reference) {
  if (reference.empty()) return {};
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  if (!url) return {};
  // An absolute reference must parse on its own, whatever the base; a relative one needs a base.
  if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) {
    if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return {};
    if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) return {};
  }
  char* text = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK || !text) return {};
  std::string resolved = text;
  curl_free(text);
  return resolved;
}

}  // namespace engine
