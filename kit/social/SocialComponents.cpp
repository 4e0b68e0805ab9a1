#include "kit/social/SocialComponents.h"

#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "sdk/social/SocialLoginDialog.h"
#include "sdk/social/SocialSdks.h"

using engine::ProbeText;
using engine::Probes;

namespace {

void RegisterProbes() {
  using H = FacebookHandler_Vantrel;
  Probes::RegisterField("FacebookHandler_Vantrel.isInitialized", [] { return H::Instance ? ProbeText(H::Instance->isInitialized) : std::string(); });
  Probes::RegisterField("FacebookHandler_Vantrel.userName", [] { return H::Instance ? H::Instance->userName : std::string(); });
  auto loggedIn = [] {
    sdk::SocialSdk* s = sdk::SocialSdks::Find();
    return ProbeText(s && s->IsLoggedIn());
  };
  Probes::RegisterField("FacebookHandler_Vantrel.isLoggedIn", loggedIn);
  Probes::RegisterField("Social.loggedIn", loggedIn);
  Probes::RegisterField("Social.activations", [] {
    sdk::SocialSdk* s = sdk::SocialSdks::Find();
    return ProbeText(s ? s->activations() : 0);
  });
  Probes::RegisterField("Social.lastShare", [] {
    if (!H::Instance || H::Instance->lastShare().url.empty()) return std::string();
    return H::Instance->lastShare().url + " " + H::Instance->lastShare().result;
  });
  Probes::RegisterField("Social.dialog", [] {
    sdk::SocialLoginDialog* d = sdk::SocialLoginDialog::Find();
    return ProbeText(d && d->shown());
  });
}

}  // namespace

void RegisterSocialComponents() {
  engine::ComponentRegistry::Register<FacebookHandler_Vantrel>("FacebookHandler_Vantrel");
  RegisterProbes();
}
