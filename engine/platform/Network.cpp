#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Engine.h"

namespace engine {

// Reachable when some interface other than loopback is up with an address, as a phone reports a
// carrier or Wi-Fi link; whether the internet answers is for the caller's probe to find out.
struct Network::State : EngineState {
  std::optional<bool> reachable;
};

void Network::Override(std::optional<bool> reachable) { Engine::Get().State<State>().reachable = reachable; }

bool Network::IsReachable() {
  if (const State* s = Engine::FindCurrent<State>(); s && s->reachable) return *s->reachable;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    int family = a->ifa_addr->sa_family;
    up = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return up;
}

}  // namespace engine
