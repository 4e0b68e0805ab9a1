#pragma once

// Registers the house-ad components and their probes (`field MenuAdHandler_Vantrel.isAdLoaded`,
// `.TotalAdsCount`, `.menuAdTexture` as "WxH", `VantrelAdHandler_Vantrel.isIntialized`,
// `.downloads`, `GifAdLoadingHandler.isDownloaded`, `.downloads`, `GifAdShowingHandler.isLoaded`,
// `.GameName`, `.panelScale`, and of the video player on screen `VideoPlayer.state`, `VideoPlayer.framesShown`,
// `VideoPlayer.audioSeconds`, `VideoPlayer.audioPlaying`).
void RegisterHouseAdsComponents();
