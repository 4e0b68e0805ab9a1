#include "game/bridge/ServiceKit.h"

#include "game/bridge/PluginManagerKit.h"

namespace {
ServiceKit* overridden = nullptr;
}

ServiceKit& ServiceKit::Current() {
  static PluginManagerKit real;
  return overridden ? *overridden : real;
}

void ServiceKit::Override(ServiceKit* kit) { overridden = kit; }
