/*
 * Enters seven component types in the registry under their names and publishes nine values of the
 * in-game screens as text probes. A probe keeps no value of its own: on each read it goes through
 * the static reference of its handler to the instance current at that moment, and turns one field
 * into text. Registration therefore needs no screen to exist, and the probes go on working when a
 * handler is replaced by another.
 */
#include "game/level/InGameScreenComponents.h"

#include <functional>
#include <string>

#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/AchievementsHandler.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelClear.h"
#include "game/level/WatchReplayButton.h"
#include "game/level/LevelCompleteAnimationHandler.h"
#include "game/level/LevelFailAnimationHandler.h"
#include "game/level/ParkingGuide.h"
#include "game/level/Speedometer.h"

using engine::ProbeText;
using engine::Probes;

namespace {

// A field of a component that may not exist, read through its static reference (`Instance`);
// empty text when there is none.
template <class T, class Reference>
void Field(const std::string& name, const Reference& instance, std::function<std::string(T&)> read) {
  // The reference is captured by address and must outlive the probe, which the static members
  // passed below do; a local one would dangle. The reader function is copied, since the parameter
  // ends with this call. The null test belongs inside the lambda because the handler can come and
  // go between reads.
  Probes::RegisterField(name, [&instance, read] {
    T* t = instance.get();
    return t ? read(*t) : std::string();
  });
}

void RegisterProbes() {
  // Only the component type is spelled out; the type of the reference is deduced, so differently
  // typed static references can share the helper. The probe's name is a plain string, so renaming
  // the member does not rename the probe.
  Field<InGameUIHandler>("InGameUIHandler.isTimerResume", InGameUIHandler::Instance,
                         [](InGameUIHandler& u) { return ProbeText(u.isTimerResume); });
  Field<InGameUIHandler>("InGameUIHandler.isInsAvaliable", InGameUIHandler::Instance,
                         [](InGameUIHandler& u) { return ProbeText(u.isInsAvaliable); });
  Field<LevelCompleteAnimationHandler>("LevelCompleteAnimationHandler.rewardVal",
                                       LevelCompleteAnimationHandler::instance,
                                       [](LevelCompleteAnimationHandler& h) { return ProbeText(h.rewardVal); });
  // Two things can be absent here, the handler and its text element; both read as empty text, so a
  // reader cannot tell them apart.
  Field<LevelCompleteAnimationHandler>("LevelCompleteAnimationHandler.txt_TimeVal",
                                       LevelCompleteAnimationHandler::instance,
                                       [](LevelCompleteAnimationHandler& h) { return h.txt_TimeVal ? h.txt_TimeVal->text : std::string(); });
  Field<LevelCompleteAnimationHandler>("LevelCompleteAnimationHandler.txt_RewardVal",
                                       LevelCompleteAnimationHandler::instance,
                                       [](LevelCompleteAnimationHandler& h) { return h.txt_RewardVal ? h.txt_RewardVal->text : std::string(); });
  Field<LevelFailAnimationHandler>("LevelFailAnimationHandler.rewardVal", LevelFailAnimationHandler::Instance,
                                   [](LevelFailAnimationHandler& h) { return ProbeText(h.rewardVal); });
  Field<LevelFailAnimationHandler>("LevelFailAnimationHandler.txt_TimeVal", LevelFailAnimationHandler::Instance,
                                   [](LevelFailAnimationHandler& h) { return h.txt_TimeVal ? h.txt_TimeVal->text : std::string(); });
  // Speed and gear come from the component's own text functions, not from a raw field as with the
  // reward values.
  Field<Speedometer>("Speedometer.speed", Speedometer::Instance, [](Speedometer& s) { return s.speedText(); });
  Field<Speedometer>("Speedometer.gear", Speedometer::Instance, [](Speedometer& s) { return s.gearText(); });
}

}  // namespace

// Ties each name to its C++ type. The strings are independent of the class names, so after
// renaming a class the string must stay as it is for lookups by the old name to succeed.
void RegisterInGameScreenComponents() {
  engine::ComponentRegistry::Register<LevelClear>("LevelClear");
  engine::ComponentRegistry::Register<WatchReplayButton>("WatchReplayButton");
  engine::ComponentRegistry::Register<LevelCompleteAnimationHandler>("LevelCompleteAnimationHandler");
  engine::ComponentRegistry::Register<LevelFailAnimationHandler>("LevelFailAnimationHandler");
  engine::ComponentRegistry::Register<AchievementsHandler>("AchievementsHandler");
  engine::ComponentRegistry::Register<ParkingGuide>("ParkingGuide");
  engine::ComponentRegistry::Register<Speedometer>("Speedometer");
  RegisterProbes();
}
