/*
 * Registers the exit and rating pages' component types and the probes that expose their state.
 * Each probe looks up its source at read time, so pages may come and go after registration; the
 * page and rating probes answer with empty text while theirs is missing.
 */
#include "kit/core/KitPages.h"

#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "kit/core/ExitGamePage.h"
#include "kit/core/OnClickRate.h"
#include "kit/core/RatePopHandler.h"
#include "kit/core/RatePopUp_Vantrel.h"
#include "kit/core/SocialButtonEvents.h"
#include "kit/social/GameDataHandler.h"

using engine::ProbeText;
using engine::Probes;

void RegisterKitPages() {
  engine::ComponentRegistry::Register<ExitGamePage>("ExitGamePage");
  engine::ComponentRegistry::Register<RatePopUp_Vantrel>("RatePopUp_Vantrel");
  engine::ComponentRegistry::Register<OnClickRate>("OnClickRate");
  engine::ComponentRegistry::Register<RatePopHandler>("RatePopHandler");

  Probes::RegisterField("RatePopUp_Vantrel.selectedStars", [] {
    return RatePopUp_Vantrel::Instance ? ProbeText(RatePopUp_Vantrel::Instance->selectedStars) : std::string();
  });
  Probes::RegisterField("GameData.isRated", [] {
    const auto* h = GameDataHandler::Instance.get();
    // Needs both the handler and its loaded data, so an empty answer means not known yet, not
    // unrated.
    return h && h->GameData ? ProbeText(h->GameData->isRated) : std::string();
  });
  Probes::RegisterField("ExitGamePage.hasPicture", [] {
    // The exit page has no static Instance, so it is searched for on each read.
    auto* page = engine::Engine::Get().FindObjectOfType<ExitGamePage>(true);
    return page ? ProbeText(page->hasPicture()) : std::string();
  });
  for (const char* key : SocialButtonEvents::socialButtonStatus) {
    // The lambda copies the pointer, not the characters, so the key strings must live as long as
    // the probes.
    Probes::RegisterField(std::string("SocialButtonEvents.status.") + key,
                          [key] { return engine::Preferences::Instance().GetString(key, ""); });
  }
}
