#include "game/bridge/ServiceKit.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "game/bridge/PluginManagerKit.h"

namespace {

// The kit of one engine: the real one, or a test's replacement.
struct KitSlot : engine::EngineState {
  PluginManagerKit real;
  ServiceKit* overridden = nullptr;
};

}  // namespace

ServiceKit& ServiceKit::Current() {
  KitSlot& slot = engine::Engine::Get().State<KitSlot>();
  return slot.overridden ? *slot.overridden : slot.real;
}

void ServiceKit::Override(ServiceKit* kit) { engine::Engine::Get().State<KitSlot>().overridden = kit; }
