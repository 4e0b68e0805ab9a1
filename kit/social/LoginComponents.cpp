/*
 * Registers the components of the login and friends screens under their names, then publishes
 * their state as named text probes. Each probe is a callback that reads the state when it is
 * asked, not when it is registered, so registration can come before the components exist. Probes
 * that read a component answer with empty text while it has no instance.
 */
#include "kit/social/LoginComponents.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Preferences.h"
#include "kit/social/FacebookFriendsHandler.h"
#include "kit/social/FacebookRequestFriendsHandler.h"
#include "kit/social/LoginHandler.h"
#include "kit/social/LoginSceneCalls.h"
#include "kit/social/PlayerProfileView.h"
#include "kit/social/UserItem.h"

using engine::ProbeText;
using engine::Probes;

namespace {

// The stored login type by member name, read without the hub's log line.
std::string StoredLoginType() {
  int stored = engine::Preferences::Instance().GetInt(LoginHandler::kAuthenticationTypeKey, 0);
  // The check keeps the cast within 0 to 2: a stored 7 or -1 is read as 0, the same value as a
  // missing key.
  return ToString(static_cast<LoginType>(stored >= 0 && stored <= 2 ? stored : 0));
}

void RegisterProbes() {
  using Friends = FacebookRequestFriendsHandler;
  Probes::RegisterField("LoginScene.authenticatedType", StoredLoginType);
  Probes::RegisterField("LoginScene.nextSceneLoads", [] { return ProbeText(LoginSceneCalls::nextSceneLoads()); });
  Probes::RegisterField("LoginHandler.playerName", [] { return LoginHandler::Instance ? LoginHandler::Instance->playerName : std::string(); });
  Probes::RegisterField("LoginHandler.loginType", [] {
    return LoginHandler::Instance ? std::string(ToString(LoginHandler::Instance->loginType)) : std::string();
  });
  Probes::RegisterField("Friends.count", [] {
    return FacebookFriendsHandler::Instance ? ProbeText(static_cast<int>(FacebookFriendsHandler::Instance->rows().size()))
                                            : std::string();
  });
  // The ticked friends' ids as a JSON list.
  Probes::RegisterField("Friends.selected", [] {
    // With nobody ticked this gives "[]", which differs from the empty text of a missing screen.
    return Friends::Instance ? nlohmann::json(Friends::Instance->selectedFriends).dump() : std::string();
  });
  // The requests by sender: {"ID": {"asks": N, "gives": N, "empty": N}}.
  Probes::RegisterField("Friends.requests", [] {
    if (!Friends::Instance) return std::string();
    // Made an object explicitly because a default JSON value is null: without requests the probe
    // then answers "{}" and not "null".
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [id, r] : Friends::Instance->AppRequestsByFriend)
      out[id] = {{"asks", r.asks.size()}, {"gives", r.gives.size()}, {"empty", r.empty.size()}};
    return out.dump();
  });
}

}  // namespace

void RegisterLoginComponents() {
  engine::ComponentRegistry::Register<LoginHandler>("LoginHandler");
  engine::ComponentRegistry::Register<LoginSceneCalls>("LoginSceneCalls");
  engine::ComponentRegistry::Register<FacebookRequestFriendsHandler>("FacebookRequestFriendsHandler");
  engine::ComponentRegistry::Register<FacebookFriendsHandler>("FacebookFriendsHandler");
  engine::ComponentRegistry::Register<UserItem>("UserItem");
  engine::ComponentRegistry::Register<PlayerProfileView>("PlayerProfileView");
  RegisterProbes();
}
