#pragma once
#include <optional>
#include <string>

// An ad network, or, for the plugin manager's load-state fields, the state of a request.
enum class ADS : int {
  VANTREL = 0,
  ENGINEADS = 1,
  ADMOB = 2,
  VUNGLE = 3,
  IRONSOURCE = 4,
  FACEBOOK = 5,
  APPLOVIN = 6,
  MOPUB = 7,
  NONE = 8,
  LOADING = 9,
  NEWREQUEST = 10,
};

// Member name for logs and probes; the number itself for a value outside the enumeration.
std::string ToString(ADS value);
