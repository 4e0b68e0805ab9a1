#pragma once

// Registers the ad components ("AdmobHandler_Vantrel", "AppOpenAdManager") and the ad probes:
// the network's ("AdNetwork.onScreen", ".requests.<kind>", ".shows.<kind>", ".earned",
// ".bannerVisible.<BannerType>", ".creatives": "packaged" or "server"), the plugin manager's ad state and the handlers' flags.
void RegisterAdsComponents();
