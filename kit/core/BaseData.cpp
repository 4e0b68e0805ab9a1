/*
 * Maps the remote configuration's JSON keys to struct fields, one table per struct. Each Binding()
 * builds its table on the first call and returns the same object from then on. The string in an
 * Add call is the key in the document and the member pointer is where the value lands, so a field
 * can be renamed freely in C++ as long as its string stays the same. The structs nested in
 * BaseData have their own tables, which come before it.
 */
#include "kit/core/BaseData.h"

using engine::JsonRules;

const engine::JsonBinding<Share>& Share::Binding() {
  // Plain auto stores the chain's result by value; a reference here could be left pointing into
  // the temporary that starts the chain.
  static const auto b = engine::JsonBinding<Share>(JsonRules::Document())
                            .Add("FacebookShare", &Share::FacebookShare)
                            .Add("WhatsAppShare", &Share::WhatsAppShare)
                            .Add("TwitterShare", &Share::TwitterShare);
  return b;
}

// A prompt without "isEnabled" in the document stays disabled, since the field starts as false.
const engine::JsonBinding<RatePopUp>& RatePopUp::Binding() {
  static const auto b = engine::JsonBinding<RatePopUp>(JsonRules::Document())
                            .Add("isEnabled", &RatePopUp::isEnabled)
                            .Add("levelNumbers", &RatePopUp::levelNumbers)
                            .Add("message", &RatePopUp::message)
                            .Add("Coins", &RatePopUp::Coins)
                            .Add("isNotNowButton", &RatePopUp::isNotNowButton);
  return b;
}

// Shares the keys "levelNumbers", "message" and "Coins" with the rate prompt; they do not clash
// because each prompt is its own object in the document. There is no "isEnabled" here.
const engine::JsonBinding<SharePopUp>& SharePopUp::Binding() {
  static const auto b = engine::JsonBinding<SharePopUp>(JsonRules::Document())
                            .Add("levelNumbers", &SharePopUp::levelNumbers)
                            .Add("message", &SharePopUp::message)
                            .Add("Coins", &SharePopUp::Coins);
  return b;
}

// A delay the document leaves out stays at 0 seconds.
const engine::JsonBinding<AdsDelay>& AdsDelay::Binding() {
  static const auto b = engine::JsonBinding<AdsDelay>(JsonRules::Document())
                            .Add("AdToAdDelay", &AdsDelay::AdToAdDelay)
                            .Add("LevelCompletedDelay", &AdsDelay::LevelCompletedDelay)
                            .Add("LevelFailedDelay", &AdsDelay::LevelFailedDelay);
  return b;
}

const engine::JsonBinding<Version>& Version::Binding() {
  static const auto b =
      engine::JsonBinding<Version>(JsonRules::Document()).Add("armv7", &Version::armv7).Add("x86", &Version::x86);
  return b;
}

const engine::JsonBinding<ExitGame>& ExitGame::Binding() {
  static const auto b = engine::JsonBinding<ExitGame>(JsonRules::Document())
                            .Add("gameLink", &ExitGame::gameLink)
                            .Add("gamePackage", &ExitGame::gamePackage);
  return b;
}

// A new setting needs both a field in BaseData and an Add line here; with the field alone the
// document's value is ignored. Showing types the document omits stay ROTATIONAL, and omitted
// network lists stay empty.
const engine::JsonBinding<BaseData>& BaseData::Binding() {
  static const auto b = engine::JsonBinding<BaseData>(JsonRules::Document())
                            .Add("InterstitialAdsShowingType", &BaseData::InterstitialAdsShowingType)
                            .Add("RewardedAdsShowingType", &BaseData::RewardedAdsShowingType)
                            .Add("BackupRotationalInterstitialAdsCount", &BaseData::BackupRotationalInterstitialAdsCount)
                            .Add("BackupRotationalRewardedAdsCount", &BaseData::BackupRotationalRewardedAdsCount)
                            .Add("MenuAds", &BaseData::MenuAds)
                            .Add("VideoAds", &BaseData::VideoAds)
                            .Add("RewardVideoAds", &BaseData::RewardVideoAds)
                            .Add("InterstitialAds", &BaseData::InterstitialAds)
                            .Add("Share", &BaseData::Share)
                            .Add("RatePopUp", &BaseData::RatePopUp)
                            .Add("SharePopUp", &BaseData::SharePopUp)
                            .Add("AdsDelay", &BaseData::AdsDelay)
                            .Add("isBannerAdAvailable", &BaseData::isBannerAdAvailable)
                            .Add("isMiniBannerAdAvailable", &BaseData::isMiniBannerAdAvailable)
                            .Add("isAdaptiveBannerAdAvailable", &BaseData::isAdaptiveBannerAdAvailable)
                            .Add("version", &BaseData::version)
                            .Add("isalterAds", &BaseData::isalterAds)
                            .Add("ExitGame", &BaseData::ExitGame)
                            .Add("exitPageAdType", &BaseData::exitPageAdType)
                            .Add("Vehicle2UnlockTime", &BaseData::Vehicle2UnlockTime)
                            .Add("MoreGames", &BaseData::MoreGames);
  return b;
}
