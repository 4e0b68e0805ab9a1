/*
 * Makes the game state readable from outside by name, through small functions handed to the probe
 * registry. They capture nothing and read StaticVariables when asked, so an answer shows the value
 * of that moment, not the one at registration.
 */
#include "game/state/StateProbes.h"

#include "engine/automation/Probes.h"
#include "game/state/StaticVariables.h"

using engine::ProbeText;
using engine::Probes;

void RegisterStateProbes() {
  Probes::Register("state", false, [](const std::string&) -> std::optional<std::string> {
    return ToString(StaticVariables::mGameState);
  });
  Probes::Register("coins", false, [](const std::string&) -> std::optional<std::string> {
    // get() takes the plain int out of the stored-value wrapper, which asks the preferences store
    // on the spot.
    return ProbeText(StaticVariables::iTotalCoins.get());
  });
  Probes::RegisterField("StaticVariables.iUnlockedLevels", [] { return ProbeText(StaticVariables::iUnlockedLevels.get()); });
  Probes::RegisterField("StaticVariables.iSelectedVehicle", [] { return ProbeText(StaticVariables::iSelectedVehicle.get()); });
  Probes::RegisterField("StaticVariables.iTotalCoins", [] { return ProbeText(StaticVariables::iTotalCoins.get()); });
  // Passes through NormalisedUnlocks, so a stored "11" is reported as "11000000", which may differ
  // from the raw text in the store.
  Probes::RegisterField("StaticVariables.strUnlockedVehicles", [] { return StaticVariables::strUnlockedVehicles.get(); });
  Probes::RegisterField("StaticVariables.iSoundStatus", [] { return ProbeText(StaticVariables::iSoundStatus.get()); });
  Probes::RegisterField("StaticVariables.sSceneToBeLoaded", [] { return StaticVariables::sSceneToBeLoaded.get(); });
  Probes::RegisterField("StaticVariables.iSelectedLevel", [] { return ProbeText(StaticVariables::iSelectedLevel.get()); });
  Probes::RegisterField("StaticVariables.b_isShowLevelSelection", [] { return ProbeText(StaticVariables::b_isShowLevelSelection.get()); });
  Probes::RegisterField("StaticVariables.b_isShowCharacterSelection", [] { return ProbeText(StaticVariables::b_isShowCharacterSelection.get()); });
  Probes::RegisterField("StaticVariables.T2ndVehicleClaimed", [] { return ProbeText(StaticVariables::T2ndVehicleClaimed.get()); });
}
