#include "sdk/ads/AdNetwork.h"

#include "engine/core/Engine.h"
#include "sdk/ads/DesktopAdNetwork.h"

namespace sdk {

namespace {
AdNetwork*& Overridden() {
  static AdNetwork* network = nullptr;
  return network;
}
}  // namespace

AdNetwork& AdNetwork::Get() {
  if (AdNetwork* o = Overridden()) return *o;
  return engine::Engine::Get().State<DesktopAdNetwork>();
}

void AdNetwork::Override(AdNetwork* network) { Overridden() = network; }

}  // namespace sdk
