/*
 * Connects the level scene to the engine: component types under their names, probe fields that
 * expose live values as text, and a scenario command for the autopilot. RegisterLevelComponents
 * does all three. The probes look their component up at the moment of reading, so they can be
 * registered before a level exists and give empty text while there is none. ConfigureAutopilot is
 * separate and applies the startup switches.
 */
#include "game/level/LevelComponents.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LookupRef.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/level/ArrowUVAnimation.h"
#include "game/level/Autopilot.h"
#include "game/level/AutopilotRoute.h"
#include "game/level/CameraRenderingScript.h"
#include "game/level/ColliderForParking.h"
#include "game/level/EndTriggerScript.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelDataHandler.h"
#include "game/level/LevelManager.h"
#include "game/level/Replay.h"
#include "game/level/RotateObject.h"
#include "game/level/TruckBuilder.h"
#include "game/level/TruckController.h"

using engine::ComponentRegistry;
using engine::ProbeText;
using engine::Probes;

namespace {

// The string is the key a type is registered under, so a class can be renamed freely, while a
// changed string breaks whatever asks for the type by that name.
void RegisterTypes() {
  ComponentRegistry::Register<LevelManager>("LevelManager");
  ComponentRegistry::Register<LevelDataHandler>("LevelDataHandler");
  ComponentRegistry::Register<TruckController>("TruckController");
  ComponentRegistry::Register<EndTriggerScript>("EndTriggerScript");
  ComponentRegistry::Register<ColliderForParking>("ColliderForParking");
  ComponentRegistry::Register<RotateObject>("RotateObject");
  ComponentRegistry::Register<ArrowUVAnimation>("ArrowUVAnimation");
  ComponentRegistry::Register<CameraRenderingScript>("CameraRenderingScript");
  ComponentRegistry::Register<GameTimerHandler>("GameTimerHandler");
  ComponentRegistry::Register<InGameUIHandler>("InGameUIHandler");
  ComponentRegistry::Register<LevelBuilder>("LevelBuilder");
  ComponentRegistry::Register<TruckBuilder>("TruckBuilder");
  ComponentRegistry::Register<AutopilotRoute>("AutopilotRoute");
  ComponentRegistry::Register<Autopilot>("Autopilot");
}

// A field of a component that may not exist, read through its static reference (`Instance`);
// empty text when there is none.
template <class T, class Reference>
void Field(const std::string& name, const Reference& instance, std::function<std::string(T&)> read) {
  // Keeps `instance` by reference, so that object must outlive the probe: pass a static or
  // namespace-scope reference, not a temporary. `read` is copied because the parameter ends with
  // this call.
  Probes::RegisterField(name, [&instance, read] {
    T* t = instance.get();
    return t ? read(*t) : std::string();
  });
}

// Either step can be empty: there may be no level manager, or a manager without level data. Both
// come out as null, which the probe turns into empty text.
LevelDataHandler* ActiveLevelData() {
  LevelManager* m = LevelManager::Instance.get();
  return m ? m->scr_LevelData.get() : nullptr;
}
// The level manager's level data, read like the components' `Instance`.
const engine::LookupRef<LevelDataHandler> activeLevelData{&ActiveLevelData};

// Rounds each channel to the nearest of 256 steps and drops alpha. A channel of 0.5 gives 127.5 +
// 0.5 = 128, printed as 80, so (1, 0.5, 0) becomes #FF8000. Channels are expected in 0..1; a
// larger one prints more than two digits, and snprintf cuts the text to fit the buffer.
std::string Hex(glm::vec4 c) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f));
  return buf;
}

void RegisterProbes() {
  Field<LevelManager>("LevelManager.levelNo", LevelManager::Instance, [](LevelManager& m) { return ProbeText(m.levelNo); });
  Field<LevelManager>("LevelManager.reachPoint", LevelManager::Instance, [](LevelManager& m) { return ProbeText(m.reachPoint); });
  // Goes through the level manager, so the value belongs to the level data the manager currently
  // holds.
  Field<LevelDataHandler>("LevelDataHandler.i_TotalEndPoints", activeLevelData,
                          [](LevelDataHandler& d) { return ProbeText(d.i_TotalEndPoints); });
  Field<GameTimerHandler>("GameTimerHandler.mf_LevelCompleteTimer", GameTimerHandler::Instance,
                          [](GameTimerHandler& t) { return ProbeText(t.mf_LevelCompleteTimer); });
  Field<GameTimerHandler>("GameTimerHandler.iLevelTime", GameTimerHandler::Instance,
                          [](GameTimerHandler& t) { return ProbeText(t.iLevelTime); });
  Field<GameTimerHandler>("GameTimerHandler.isTimerUpdate", GameTimerHandler::Instance,
                          [](GameTimerHandler& t) { return ProbeText(t.isTimerUpdate); });
  Field<GameTimerHandler>("GameTimerHandler.txt_TimerText", GameTimerHandler::Instance,
                          [](GameTimerHandler& t) { return t.shownText(); });
  Field<GameTimerHandler>("GameTimerHandler.color", GameTimerHandler::Instance,
                          [](GameTimerHandler& t) { return Hex(t.shownColor()); });
  Field<TruckController>("TruckController.speed", TruckController::Instance,
                         [](TruckController& t) { return ProbeText(t.speed()); });
  // Where the truck is on the ground, as the level files put it: x, z and the heading in degrees
  // (0 along +Z, 90 along +X), so a script can steer by what a player sees.
  Field<TruckController>("TruckController.x", TruckController::Instance,
                         [](TruckController& t) { return ProbeText(t.transform().position().x); });
  Field<TruckController>("TruckController.z", TruckController::Instance,
                         [](TruckController& t) { return ProbeText(t.transform().position().z); });
  Field<TruckController>("TruckController.heading", TruckController::Instance, [](TruckController& t) {
    // The arguments are x then z, not the usual y then x, which puts zero along +Z. A forward of
    // (1, 0, 0) gives 90 and (-1, 0, 0) gives -90, so headings run from -180 to 180 and a script
    // comparing two of them must allow for the jump at the ends.
    glm::vec3 f = t.transform().forward();
    return ProbeText(glm::degrees(std::atan2(f.x, f.z)));
  });
  Field<TruckController>("TruckController.wheelGap", TruckController::Instance,
                         [](TruckController& t) { return ProbeText(t.wheelGap()); });
  Field<TruckController>("TruckController.failReason", TruckController::Instance,
                         [](TruckController& t) { return std::string(TruckController::FailReasonName(t.failReason())); });
  // The camera is reached through the level manager, which is why the instance does not match the
  // probe's name. A missing manager or camera reads as empty text, and a view other than Top reads
  // as "behind".
  Field<LevelManager>("FollowCamera.view", LevelManager::Instance, [](LevelManager& m) -> std::string {
    engine::FollowCamera* cam = m.scr_Camera.get();
    if (!cam) return "";
    return cam->view() == engine::FollowCamera::View::Top ? "top" : "behind";
  });
  // The replay's state and result come from static functions, so there is no instance to test and
  // the Field helper is not needed.
  Probes::RegisterField("Replay.state", [] { return Replay::state(); });
  Probes::RegisterField("Replay.result", [] { return Replay::result(); });
  Field<InGameUIHandler>("InGameUIHandler.isResumed", InGameUIHandler::Instance,
                         [](InGameUIHandler& u) { return ProbeText(u.isResumed); });
  Field<InGameUIHandler>("InGameUIHandler.txt_ResumeDescrption", InGameUIHandler::Instance,
                         [](InGameUIHandler& u) { return u.resumeDescription; });
  // Reports the name of the recreation point's parent object, not of the point itself. A point
  // that is unset or has no parent gives empty text.
  Field<InGameUIHandler>("InGameUIHandler.trans_RecreationPoint", InGameUIHandler::Instance, [](InGameUIHandler& u) -> std::string {
    engine::GameObject* p = u.trans_RecreationPoint.get();
    return p && p->transform().parent() ? p->transform().parent()->gameObject()->name : std::string();
  });
}

// Accepts exactly one argument, "on" or "off", in lower case. Anything else fills `error` and
// returns false before the autopilot is touched, so a mistyped command leaves its state as it was.
bool AutopilotCommand(const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
    error = "autopilot: expected on or off";
    return false;
  }
  Autopilot::SetEnabled(args[0] == "on");
  return true;
}

}  // namespace

void RegisterLevelComponents() {
  RegisterTypes();
  RegisterProbes();
  engine::ScenarioRunner::RegisterCommand("autopilot", AutopilotCommand);
}

void ConfigureAutopilot(bool on, bool report) {
  Autopilot::SetEnabled(on);
  // Reporting counts only together with driving: (false, true) switches both off, so a game that
  // is not on autopilot does not wait to report a result.
  Autopilot::SetReportWhenDone(on && report);
}
