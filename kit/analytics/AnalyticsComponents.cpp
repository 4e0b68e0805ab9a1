/*
 * Makes the analytics components known to the registry and gives automation two ways in: probes
 * that read the event pipeline and scenario commands that drive it. The analytics command goes
 * through the page fan-out, so its effect can be followed in the per-service counters, while the
 * firebase command hands a message straight to the messaging SDK. Both commands need their
 * component's Instance at the time they run and report an error through the error text and a false
 * result.
 */
#include "kit/analytics/AnalyticsComponents.h"

#include <charconv>

#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "kit/analytics/AnalyticsHandler_Vantrel.h"
#include "kit/analytics/AppsFlyerHandler.h"
#include "kit/analytics/CrashlyticsHandler_Vantrel.h"
#include "kit/analytics/FirebaseAnalyticsHandler_Vantrel.h"
#include "kit/analytics/GameAnalytics_Handler_Vantrel.h"
#include "kit/analytics/OneSignalHandler_Vantrel.h"
#include "kit/analytics/WhatWeSendPage.h"
#include "sdk/analytics/AnalyticsPipeline.h"

using engine::ProbeText;
using engine::Probes;

namespace {

void RegisterTypes() {
  engine::ComponentRegistry::Register<AnalyticsHandler_Vantrel>("AnalyticsHandler_Vantrel");
  engine::ComponentRegistry::Register<AppsFlyerHandler>("AppsFlyerHandler");
  engine::ComponentRegistry::Register<GameAnalytics_Handler_Vantrel>("GameAnalytics_Handler_Vantrel");
  engine::ComponentRegistry::Register<FirebaseAnalyticsHandler_Vantrel>("FirebaseAnalyticsHandler_Vantrel");
  engine::ComponentRegistry::Register<OneSignalHandler_Vantrel>("OneSignalHandler_Vantrel");
  engine::ComponentRegistry::Register<CrashlyticsHandler_Vantrel>("CrashlyticsHandler_Vantrel");
  engine::ComponentRegistry::Register<WhatWeSendPage>("WhatWeSendPage");
}

void RegisterProbes() {
  // The pipeline is fetched on each read, not here, so registering the probes does not itself call
  // Get.
  auto pipeline = [] { return &sdk::AnalyticsPipeline::Get(); };
  Probes::RegisterField("Analytics.queued", [pipeline] { return ProbeText(pipeline()->queued()); });
  Probes::RegisterField("Analytics.sent", [pipeline] { return ProbeText(pipeline()->sent()); });
  Probes::RegisterField("Analytics.dropped", [pipeline] { return ProbeText(pipeline()->dropped()); });
  for (std::string service : {"social", "design", "inapp", "firebase"}) {
    // The service name is captured by value, because the probe is read long after the loop
    // variable is gone.
    Probes::RegisterField("Analytics." + service + ".count", [pipeline, service] { return ProbeText(pipeline()->stats(service).count); });
    Probes::RegisterField("Analytics." + service + ".last", [pipeline, service] {
      const auto last = pipeline()->stats(service).last;
      // A service with no last event reads as empty text instead of the word null that dump would
      // give.
      return last.is_null() ? std::string() : last.dump();
    });
  }
}

// Takes the arguments after the word page: a name and an optional count, which is 1 when left out.
// {"LC_page", "3"} reports LC_page three times. All checks come before the first report, so a
// refused command sends nothing.
bool PageCommand(const std::vector<std::string>& args, std::string& error) {
  int count = 1;
  if (args.size() == 2) {
    auto [end, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), count);
    // The whole text must be a number: for "3x" parsing stops at the x and for an overflowing
    // number ec is set. Both force count to 0, so the check below refuses them together with typed
    // zeros and negatives.
    if (ec != std::errc() || end != args[1].data() + args[1].size()) count = 0;
  }
  if (args.empty() || args.size() > 2 || count < 1) {
    error = "analytics: expected page NAME [COUNT]";
    return false;
  }
  if (!AnalyticsHandler_Vantrel::Instance) {
    error = "analytics: no AnalyticsHandler_Vantrel in this run";
    return false;
  }
  for (int i = 0; i < count; ++i) AnalyticsHandler_Vantrel::Instance->SetReachedPage(args[0]);
  return true;
}

void RegisterCommands() {
  engine::ScenarioRunner::RegisterCommand("analytics", [](const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args[0] != "page") {
      error = "analytics: expected page NAME [COUNT]";
      return false;
    }
    // The leading word is cut off: page LC_page 3 reaches PageCommand as LC_page 3. The empty
    // check above makes begin() + 1 valid.
    return PageCommand({args.begin() + 1, args.end()}, error);
  });
  engine::ScenarioRunner::RegisterCommand("firebase", [](const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 2 || args[0] != "message") {
      error = "firebase: expected message SENDER";
      return false;
    }
    if (!FirebaseAnalyticsHandler_Vantrel::Instance) {
      error = "firebase: no FirebaseAnalyticsHandler_Vantrel in this run";
      return false;
    }
    // Delivered through the handler's own SDK object, so the message reaches whatever that object
    // has subscribed.
    FirebaseAnalyticsHandler_Vantrel::Instance->sdk().DeliverMessage(args[1]);
    return true;
  });
}

}  // namespace

void RegisterAnalyticsComponents() {
  RegisterTypes();
  RegisterProbes();
  RegisterCommands();
}
