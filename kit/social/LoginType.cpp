/*
 * Names a login type, answering "GUEST" for a value outside the enum.
 */
#include "kit/social/LoginType.h"

const char* ToString(LoginType t) {
  switch (t) {
    case LoginType::GUEST: return "GUEST";
    case LoginType::FACEBOOK: return "FACEBOOK";
    case LoginType::TWITTER: return "TWITTER";
  }
  return "GUEST";
}
