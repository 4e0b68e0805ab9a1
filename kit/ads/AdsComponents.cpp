/*
 * Registers the ad components by name and publishes the ad state as named text probes.
 * Registration stores only a name and a small function; the state is looked up anew on each read,
 * so probes may be registered before a component or the network exists. Network probes read the ad
 * SDK's counters and overlay, while placement probes go through the Instance references of the
 * plugin manager and the ad handlers.
 */
#include "kit/ads/AdsComponents.h"

#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "kit/ads/AdmobHandler_Vantrel.h"
#include "kit/ads/AppOpenAdManager.h"
#include "kit/core/PluginManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/DesktopAdNetwork.h"

using engine::ProbeText;
using engine::Probes;

namespace {

// fn runs only while T::Instance is set; otherwise the probe reads as empty text. It is captured
// by value because the stored probe outlives this call.
template <class T, class Fn>
void Field(const std::string& name, Fn fn) {
  Probes::RegisterField(name, [fn]() -> std::string { return T::Instance ? fn(*T::Instance) : std::string(); });
}

template <class Fn>
void Network(const std::string& name, Fn fn) {
  Probes::RegisterField("AdNetwork." + name, [fn]() -> std::string {
    // Without an engine the network is not asked for at all, and the probe reads as empty.
    return engine::Engine::Exists() ? fn(sdk::AdNetwork::Get()) : std::string();
  });
}

void RegisterNetworkProbes() {
  Network("onScreen", [](sdk::AdNetwork& n) { return n.onScreen(); });
  Network("earned", [](sdk::AdNetwork& n) { return ProbeText(n.stats.earned); });
  Network("creatives", [](sdk::AdNetwork& n) {
    // With a network other than the desktop one the cast gives null and the probe reads as empty.
    auto* desktop = dynamic_cast<sdk::DesktopAdNetwork*>(&n);
    return desktop ? desktop->creatives().source() : std::string();
  });
  // The creative of the full-screen ad on screen, and how much of its clip has been shown.
  Probes::RegisterField("AdNetwork.creative", [] {
    const sdk::AdOverlay* overlay = sdk::AdOverlay::Find();
    return overlay ? overlay->creativeOnScreen() : std::string();
  });
  Probes::RegisterField("AdNetwork.clipFrames", [] {
    const sdk::AdOverlay* overlay = sdk::AdOverlay::Find();
    return ProbeText(overlay ? overlay->clipFrames() : 0);
  });
  for (int k = 0; k < sdk::kAdKinds; ++k) {
    // The cast relies on the kinds being numbered from 0 to kAdKinds - 1, the same numbers that
    // index the stats arrays below.
    std::string kind = sdk::ToString(static_cast<sdk::AdKind>(k));
    Network("requests." + kind, [k](sdk::AdNetwork& n) { return ProbeText(n.stats.requests[k]); });
    Network("shows." + kind, [k](sdk::AdNetwork& n) { return ProbeText(n.stats.shows[k]); });
  }
  using B = AdmobHandler_Vantrel::BannerType;
  // The first element spells out std::pair to fix the element type for the braced ones after it.
  // The capture type = type copies the value, as a structured binding cannot be captured by its
  // plain name before C++20.
  for (auto [type, name] : {std::pair{B::Banner, "Banner"}, {B::MiniBanner, "MiniBanner"}, {B::AdaptiveBanner, "AdaptiveBanner"}})
    Probes::RegisterField(std::string("AdNetwork.bannerVisible.") + name, [type = type] {
      // Unlike the Field probes, a missing handler reads as false here, not as empty.
      return ProbeText(AdmobHandler_Vantrel::Instance && AdmobHandler_Vantrel::Instance->BannerVisible(type));
    });
}

void RegisterPlacementProbes() {
  Field<PluginManager>("PluginManager.LoadedAd", [](PluginManager& p) { return ToString(p.LoadedAd); });
  Field<PluginManager>("PluginManager.LoadedRewardedAd", [](PluginManager& p) { return ToString(p.LoadedRewardedAd); });
  Field<PluginManager>("PluginManager.RequestInterstitialIndex", [](PluginManager& p) { return ProbeText(p.RequestInterstitialIndex); });
  Field<PluginManager>("PluginManager.RewardedVideoAdIndex", [](PluginManager& p) { return ProbeText(p.RewardedVideoAdIndex); });
  // A static needs no object, but going through Field keeps the probe empty while there is no
  // plugin manager.
  Field<PluginManager>("PluginManager.RotationInterstitialAdsPreference",
                       [](PluginManager&) { return ProbeText(PluginManager::RotationInterstitialAdsPreference); });
  Field<PluginManager>("PluginManager.RotationRewardedAdsPreference",
                       [](PluginManager&) { return ProbeText(PluginManager::RotationRewardedAdsPreference); });
  Field<PluginManager>("PluginManager.LevelFailCount", [](PluginManager&) { return ProbeText(PluginManager::LevelFailCount); });
  Field<PluginManager>("PluginManager.hasRewardCallback", [](PluginManager& p) { return ProbeText(static_cast<bool>(p.RewardSuccessEvent)); });
  Field<PluginManager>("PluginManager.RewardPlacement", [](PluginManager& p) { return ToString(p.RewardPlacement); });
  Field<AdmobHandler_Vantrel>("AdmobHandler_Vantrel.isIntialized", [](AdmobHandler_Vantrel& h) { return ProbeText(h.isIntialized); });
  Field<AppOpenAdManager>("AppOpenAdManager.isShowingAd", [](AppOpenAdManager& m) { return ProbeText(m.isShowingAd); });
  // Worked out on each read, so it can turn false through the ad's age alone, with no event in
  // between.
  Field<AppOpenAdManager>("AppOpenAdManager.IsAdAvailable", [](AppOpenAdManager& m) { return ProbeText(m.IsAdAvailable()); });
}

}  // namespace

void RegisterAdsComponents() {
  engine::ComponentRegistry::Register<AdmobHandler_Vantrel>("AdmobHandler_Vantrel");
  engine::ComponentRegistry::Register<AppOpenAdManager>("AppOpenAdManager");
  RegisterNetworkProbes();
  RegisterPlacementProbes();
}
