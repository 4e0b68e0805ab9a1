#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One web request or download as the caller describes it. Every limit has a default so that a
// request against a dead or trickling server always ends.
struct HttpRequest {
  // http://, https:// or file:// address; any other scheme is refused without a transfer.
  std::string url;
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
  // Extra request headers as name/value pairs.
  std::vector<std::pair<std::string, std::string>> headers = {};
};

}  // namespace engine
