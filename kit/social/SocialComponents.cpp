/*
 * Registers the Facebook handler as a component and lets scenario scripts drive it and read its
 * state as text. The probes look up the handler, the SDK or the engine state at each read, so they
 * can be registered before any of these exists. A graph command passes through three places:
 * SocialCommand marks the engine-held state as pending, GraphAnswered overwrites it with the
 * outcome, and the Social.lastGraph probe reads it back.
 */
#include "kit/social/SocialComponents.h"

#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/DynamicTextures.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "sdk/social/SocialLoginDialog.h"
#include "sdk/social/SocialSdks.h"

using engine::ProbeText;
using engine::Probes;

namespace {

// What the last `social graph` command was answered: "ok COUNT" (entries of "data") or
// "error WHY"; "pending" until the answer is in.
struct GraphCommandState : engine::EngineState {
  std::string last;
};


using H = FacebookHandler_Vantrel;

void RegisterProbes() {
  // Empty text means there is no handler, which a script can tell apart from a handler that is not
  // yet initialized.
  Probes::RegisterField("FacebookHandler_Vantrel.isInitialized", [] { return H::Instance ? ProbeText(H::Instance->isInitialized) : std::string(); });
  Probes::RegisterField("FacebookHandler_Vantrel.userName", [] { return H::Instance ? H::Instance->userName : std::string(); });
  // Asks the SDK and not the handler, so it answers without a handler too; a missing SDK reads as
  // not logged in. Two probe names share it.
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
  Probes::RegisterField("Social.picture", [] {
    // Looked up by texture name, so this reports the stored image itself: one 100 wide and 50 high
    // reads "100x50", a missing or empty one reads as empty text.
    const engine::DynamicTextures::Entry* e = engine::DynamicTextures::Find(H::kPictureTexture);
    return e && !e->image.empty() ? std::to_string(e->image.width) + "x" + std::to_string(e->image.height) : std::string();
  });
  Probes::RegisterField("Social.raised", [] {
    if (!H::Instance) return std::string();
    const H::Raised& r = H::Instance->raised();
    return "authenticated=" + std::to_string(r.authenticated) + " failed=" + std::to_string(r.authenticateFailed) +
           " share=" + std::to_string(r.share) + " picture=" + std::to_string(r.loadPicture) + " name=" + std::to_string(r.loadName);
  });
  Probes::RegisterField("Social.lastGraph", [] { return engine::Engine::Get().State<GraphCommandState>().last; });
  Probes::RegisterField("Social.dialog", [] {
    sdk::SocialLoginDialog* d = sdk::SocialLoginDialog::Find();
    return ProbeText(d && d->shown());
  });
}

void GraphAnswered(const sdk::GraphResult& r) {
  std::string& last = engine::Engine::Get().State<GraphCommandState>().last;
  if (!r.ok()) {
    last = "error " + r.error;
    return;
  }
  // An empty list gives "ok 0", while a "data" entry that is absent or not an array counts as an
  // error.
  auto data = r.json.find("data");
  last = data != r.json.end() && data->is_array() ? "ok " + std::to_string(data->size()) : "error no data list";
}

// `social login|signout|share` act as the login hub and a share button would; `social graph
// friends|apprequests` asks the Graph and leaves the outcome in `field Social.lastGraph`.
bool SocialCommand(const std::vector<std::string>& args, std::string& error) {
  const char* usage = "social: expected login, signout, share or graph friends|apprequests";
  H* h = H::Instance.get();
  if (!h) {
    error = "social: no FacebookHandler_Vantrel in this run";
    return false;
  }
  const std::string what = args.empty() ? "" : args[0];
  // The exact argument count is part of each match, so "login now" or a bare "graph" falls through
  // to the usage error. Returning true means only that the call was made; its outcome is read
  // through the probes.
  if (args.size() == 1 && what == "login") h->Login();
  else if (args.size() == 1 && what == "signout") h->SignOut();
  else if (args.size() == 1 && what == "share") h->FacebookshareMainThread();
  else if (args.size() == 2 && what == "graph" && (args[1] == "friends" || args[1] == "apprequests")) {
    // Set before the request goes out: an answer that arrives during the call is not overwritten,
    // and an earlier command's result cannot pass for this one's.
    engine::Engine::Get().State<GraphCommandState>().last = "pending";
    if (args[1] == "friends") h->LoadFriends(GraphAnswered);
    else h->LoadAppRequests(GraphAnswered);
  } else {
    error = usage;
    return false;
  }
  return true;
}

}  // namespace

void RegisterSocialComponents() {
  engine::ComponentRegistry::Register<FacebookHandler_Vantrel>("FacebookHandler_Vantrel");
  RegisterProbes();
  engine::ScenarioRunner::RegisterCommand("social", SocialCommand);
}
