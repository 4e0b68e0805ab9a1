/*
 * Registers the house-ad components by name and exposes their state as text probes. The component
 * probes look up their object when they are read, so registering needs no live component and a
 * scene change does not tie a probe to a destroyed one. An object that is absent at that moment
 * yields an empty string, while probes of static functions answer without one.
 * RegisterHouseAdsComponents is the entry point and adds the more-games probes first.
 */
#include "kit/houseads/HouseAdsComponents.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Text.h"
#include "kit/houseads/GifAdLoadingHandler.h"
#include "kit/houseads/GifAdShowingHandler.h"
#include "kit/houseads/DownloadMiniGamesTask.h"
#include "kit/houseads/MenuAdHandler_Vantrel.h"
#include "kit/houseads/SliderMenuAdHandler.h"
#include "kit/houseads/SliderView_Item_vantrel.h"
#include "kit/houseads/SliderView_Vantrel.h"
#include "kit/houseads/VantrelAdHandler_Vantrel.h"

using engine::ProbeText;
using engine::Probes;

namespace {

// Wraps fn so that T::Instance is tested at every read; fn gets a reference and need not check for
// null itself. T needs a static member of exactly that name.
template <class T, class Fn>
void Field(const std::string& name, Fn fn) {
  Probes::RegisterField(name, [fn]() -> std::string { return T::Instance ? fn(*T::Instance) : std::string(); });
}

// The clip panel's fields, read through its static (spelt as the kit spells it).
template <class Fn>
void PanelField(const std::string& name, Fn fn) {
  // Field cannot serve here, since it names T::Instance and this class has no such member.
  Probes::RegisterField(name, [fn]() -> std::string {
    return GifAdShowingHandler::Instace ? fn(*GifAdShowingHandler::Instace) : std::string();
  });
}

// The video player on screen: the first active one of the loaded scenes.
engine::VideoPlayer* ShownPlayer() {
  // Engine::Get is reached only after Exists, so a read without an engine gives null here and an
  // empty string in the callers.
  return engine::Engine::Exists() ? engine::Engine::Get().FindObjectOfType<engine::VideoPlayer>() : nullptr;
}

// The more-games icon set, its menu icon and its carousel (the menu's registration knows their
// components, since they sit in the menu scene).
void RegisterMoreGames() {
  // The count is static and belongs to no component, so this probe gives a number with no object
  // in the scene.
  Probes::RegisterField("MiniMoreGames.count", [] { return ProbeText(DownloadMiniGamesTask::count()); });
  Field<SliderMenuAdHandler>("SliderMenuAdHandler.iconIndex", [](SliderMenuAdHandler& h) { return ProbeText(h.iconIndex); });
  // Empty when iconIndex points at no entry of pkgs, for example -1 after LoadIcon found no
  // candidates.
  Field<SliderMenuAdHandler>("SliderMenuAdHandler.iconPkg", [](SliderMenuAdHandler& h) { return h.iconPackage(); });
  // Dumped as a JSON array, which keeps the names apart: entries a and b read as ["a","b"], an
  // empty list as [].
  Field<SliderMenuAdHandler>("SliderMenuAdHandler.pkgs", [](SliderMenuAdHandler& h) { return nlohmann::json(h.pkgs).dump(); });
  Field<SliderView_Vantrel>("SliderView_Vantrel.ShowingItem", [](SliderView_Vantrel& s) { return ProbeText(s.ShowingItem); });
  Field<SliderView_Vantrel>("SliderView_Vantrel.childCount", [](SliderView_Vantrel& s) { return ProbeText(s.childCount); });
  Field<SliderView_Vantrel>("SliderView_Vantrel.isDragging", [](SliderView_Vantrel& s) { return ProbeText(s.isDragging); });
  Field<SliderView_Vantrel>("SliderView_Vantrel.contentX", [](SliderView_Vantrel& s) { return ProbeText(s.contentX()); });
  Field<SliderView_Vantrel>("SliderView_Vantrel.checkedDot", [](SliderView_Vantrel& s) { return ProbeText(s.CheckedDot()); });
  Field<SliderView_Vantrel>("SliderView_Vantrel.pictures", [](SliderView_Vantrel& s) { return ProbeText(s.PicturesShown()); });
  // Two absences give the same empty text: no carousel, or a carousel with no page showing.
  Field<SliderView_Vantrel>("SliderView_Vantrel.showingPkg", [](SliderView_Vantrel& s) {
    SliderView_Item_vantrel* page = s.Showing();
    return page ? page->pkg : std::string();
  });
}

}  // namespace

void RegisterHouseAdsComponents() {
  RegisterMoreGames();
  // The player is looked up again for each of the four probes, so two readings belong together
  // only while the same player stays active.
  Probes::RegisterField("VideoPlayer.state", [] {
    engine::VideoPlayer* p = ShownPlayer();
    return p ? std::string(engine::VideoPlayer::ToString(p->state())) : std::string();
  });
  Probes::RegisterField("VideoPlayer.framesShown", [] {
    engine::VideoPlayer* p = ShownPlayer();
    return p ? ProbeText(p->framesShown()) : std::string();
  });
  Probes::RegisterField("VideoPlayer.audioSeconds", [] {
    engine::VideoPlayer* p = ShownPlayer();
    return p ? ProbeText(p->audioSeconds()) : std::string();
  });
  Probes::RegisterField("VideoPlayer.audioPlaying", [] {
    engine::VideoPlayer* p = ShownPlayer();
    return p ? ProbeText(p->audioPlaying()) : std::string();
  });
  engine::ComponentRegistry::Register<MenuAdHandler_Vantrel>("MenuAdHandler_Vantrel");
  engine::ComponentRegistry::Register<VantrelAdHandler_Vantrel>("VantrelAdHandler_Vantrel");
  // Goes around Field because the flag is kept in the engine's state, not in the component: it
  // still answers when Instance is null.
  Probes::RegisterField("MenuAdHandler_Vantrel.isAdLoaded", [] { return ProbeText(MenuAdHandler_Vantrel::isAdLoaded()); });
  Field<MenuAdHandler_Vantrel>("MenuAdHandler_Vantrel.TotalAdsCount",
                               [](MenuAdHandler_Vantrel& m) { return ProbeText(m.TotalAdsCount); });
  // Both sizes start at 0, so 0x0 means no picture has been read yet; a 1280 by 720 picture reads
  // as 1280x720.
  Field<MenuAdHandler_Vantrel>("MenuAdHandler_Vantrel.menuAdTexture", [](MenuAdHandler_Vantrel& m) {
    return std::to_string(m.menuAdTextureWidth) + "x" + std::to_string(m.menuAdTextureHeight);
  });
  Field<VantrelAdHandler_Vantrel>("VantrelAdHandler_Vantrel.isIntialized",
                                  [](VantrelAdHandler_Vantrel& v) { return ProbeText(v.isIntialized); });
  Field<VantrelAdHandler_Vantrel>("VantrelAdHandler_Vantrel.downloads",
                                  [](VantrelAdHandler_Vantrel& v) { return ProbeText(v.downloadsStarted()); });
  engine::ComponentRegistry::Register<GifAdLoadingHandler>("GifAdLoadingHandler");
  engine::ComponentRegistry::Register<GifAdShowingHandler>("GifAdShowingHandler");
  Field<GifAdLoadingHandler>("GifAdLoadingHandler.isDownloaded", [](GifAdLoadingHandler& g) { return ProbeText(g.isDownloaded); });
  // Counts fetches begun, not fetches that succeeded; an offline or unconfigured attempt is not
  // counted, as the counter is raised after that check.
  Field<GifAdLoadingHandler>("GifAdLoadingHandler.downloads", [](GifAdLoadingHandler& g) { return ProbeText(g.downloadsStarted()); });
  PanelField("GifAdShowingHandler.isLoaded", [](GifAdShowingHandler& g) { return ProbeText(g.isLoaded); });
  // Reads the label, not the configuration, so it shows the text that is on the panel.
  PanelField("GifAdShowingHandler.GameName", [](GifAdShowingHandler& g) { return g.GameName ? g.GameName->text : std::string(); });
  // One axis is enough, since SetPanelScale writes the same value to all three.
  PanelField("GifAdShowingHandler.panelScale", [](GifAdShowingHandler& g) {
    return g.panel() ? ProbeText(g.panel()->transform().localScale.x) : std::string();
  });
}
