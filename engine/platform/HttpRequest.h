#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One web request or download as the caller describes it. Every limit has a default so that a
// request against a dead or trickling server always ends.
struct HttpRequest {
  // http:// or https:// address, or file:// when allowFileUrl is set; anything else is refused
  // without a transfer. A redirect may go to http or https, but never from https to http.
  std::string url;
  // Reads file:// addresses: only for content packaged with the program, never for an address
  // that came from outside (a downloaded document, a server's answer).
  bool allowFileUrl = false;
  // Whole transfer, connecting included.
  double timeoutSeconds = 10.0;
  // Connecting alone (name lookup, TCP and TLS handshakes).
  double connectTimeoutSeconds = 5.0;
  // The transfer is abandoned as "timeout" when it stays below lowSpeedLimit bytes/s for
  // lowSpeedTime seconds: catches servers that stall in the middle of a body.
  long lowSpeedLimit = 1;
  long lowSpeedTime = 10;
  // Largest body accepted (decoded bytes); more aborts the transfer with "size limit exceeded".
  std::int64_t maxBytes = 16 * 1024 * 1024;
  // Certificates trusted for https instead of the system's bundle (a PEM file); empty: the system's.
  std::string caFile = {};
  // Sends this body with POST instead of a GET (give its Content-Type in headers).
  bool post = false;
  std::string postBody = {};
  // Extra request headers as name/value pairs.
  std::vector<std::pair<std::string, std::string>> headers = {};
};

}  // namespace engine
