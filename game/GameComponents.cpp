#include "game/GameComponents.h"

#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"

using engine::ComponentRegistry;
using engine::ProbeText;
using engine::Probes;

namespace {

void RegisterBridge() {
  ComponentRegistry::Register<MyAdsManager>("MyAdsManager");
  // Reading the probe must not make the interface, so it answers false until something used it.
  Probes::RegisterField("ExternalInterfaceHandler.hasCallback", [] {
    ExternalInterfaceHandler* ui = ExternalInterfaceHandler::Existing();
    return ProbeText(ui && ui->hasCallback());
  });
}

}  // namespace

void RegisterGameComponents() {
  RegisterBridge();
}
