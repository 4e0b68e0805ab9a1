/*
 * Chooses the ad network afresh on each call: one placed in the engine's slot wins, otherwise the
 * engine's DesktopAdNetwork state serves.
 */
#include "sdk/ads/AdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "sdk/ads/DesktopAdNetwork.h"

namespace sdk {

AdNetwork& AdNetwork::Get() {
  if (AdNetwork* o = engine::Engine::FindSlotted<AdNetwork>()) return *o;
  return engine::Engine::Get().State<DesktopAdNetwork>();
}

void AdNetwork::Override(AdNetwork* network) { engine::Engine::Get().SetSlot<AdNetwork>(network); }

}  // namespace sdk
