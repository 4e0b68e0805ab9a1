#pragma once
#include <string>

#include "engine/core/Component.h"

// Push notifications are not driven by this program: the component only carries its fields.
class OneSignalHandler_Vantrel : public engine::Component {
 public:
  std::string OneSignalID;
  bool requiresUserPrivacyConsent = false;
};
