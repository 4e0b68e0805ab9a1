#pragma once
#include <string>

namespace engine {

// Outcome of a request, delivered once to its completion callback.
struct HttpResponse {
  // The transfer succeeded and the status is 2xx (a file:// read that succeeded reports 200).
  bool ok = false;
  // HTTP status; 0 when no response arrived.
  long status = 0;
  // Response body for Get (kept for error statuses too); empty for Download.
  std::string body;
  // Empty when ok; otherwise curl's message, "timeout", "size limit exceeded", "HTTP 404" ...
  std::string error;
  // From the call that issued the request to the end of the transfer.
  double elapsedSeconds = 0.0;
};

}  // namespace engine
