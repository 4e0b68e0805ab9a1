#include "kit/core/BaseData.h"

#include "kit/core/JsonFields.h"

namespace {

template <class E>
nlohmann::ordered_json EnumList(const std::vector<E>& v) {
  auto a = nlohmann::ordered_json::array();
  for (E e : v) a.push_back(static_cast<int>(e));
  return a;
}

void FillShare(const JsonFields& f, Share& s) {
  f.Read("FacebookShare", s.FacebookShare);
  f.Read("WhatsAppShare", s.WhatsAppShare);
  f.Read("TwitterShare", s.TwitterShare);
}

void FillRate(const JsonFields& f, RatePopUp& r) {
  f.Read("isEnabled", r.isEnabled);
  f.Read("levelNumbers", r.levelNumbers);
  f.Read("message", r.message);
  f.Read("Coins", r.Coins);
  f.Read("isNotNowButton", r.isNotNowButton);
}

void FillSharePopUp(const JsonFields& f, SharePopUp& s) {
  f.Read("levelNumbers", s.levelNumbers);
  f.Read("message", s.message);
  f.Read("Coins", s.Coins);
}

void FillDelay(const JsonFields& f, AdsDelay& d) {
  f.Read("AdToAdDelay", d.AdToAdDelay);
  f.Read("LevelCompletedDelay", d.LevelCompletedDelay);
  f.Read("LevelFailedDelay", d.LevelFailedDelay);
}

void FillVersion(const JsonFields& f, Version& v) {
  f.Read("armv7", v.armv7);
  f.Read("x86", v.x86);
}

void FillExitGame(const JsonFields& f, ExitGame& e) {
  f.Read("gameLink", e.gameLink);
  f.Read("gamePackage", e.gamePackage);
}

}  // namespace

BaseData BaseData::FromJson(const nlohmann::json& doc) {
  BaseData b;
  JsonFields f(doc, "");
  f.ReadEnum("InterstitialAdsShowingType", b.InterstitialAdsShowingType);
  f.ReadEnum("RewardedAdsShowingType", b.RewardedAdsShowingType);
  f.Read("BackupRotationalInterstitialAdsCount", b.BackupRotationalInterstitialAdsCount);
  f.Read("BackupRotationalRewardedAdsCount", b.BackupRotationalRewardedAdsCount);
  f.ReadEnumList("MenuAds", b.MenuAds);
  f.ReadEnumList("VideoAds", b.VideoAds);
  f.ReadEnumList("RewardVideoAds", b.RewardVideoAds);
  f.ReadEnumList("InterstitialAds", b.InterstitialAds);
  f.ReadRecord("Share", b.Share, FillShare);
  f.ReadRecord("RatePopUp", b.RatePopUp, FillRate);
  f.ReadRecord("SharePopUp", b.SharePopUp, FillSharePopUp);
  f.ReadRecord("AdsDelay", b.AdsDelay, FillDelay);
  f.Read("isBannerAdAvailable", b.isBannerAdAvailable);
  f.Read("isMiniBannerAdAvailable", b.isMiniBannerAdAvailable);
  f.Read("isAdaptiveBannerAdAvailable", b.isAdaptiveBannerAdAvailable);
  f.ReadRecord("version", b.version, FillVersion);
  f.Read("isalterAds", b.isalterAds);
  f.ReadRecord("ExitGame", b.ExitGame, FillExitGame);
  f.Read("exitPageAdType", b.exitPageAdType);
  f.Read("Vehicle2UnlockTime", b.Vehicle2UnlockTime);
  f.Read("MoreGames", b.MoreGames);
  return b;
}

std::optional<BaseData> BaseData::Parse(const std::string& text, std::string* error) {
  try {
    return FromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("not JSON: ") + e.what();
  } catch (const JsonShapeError& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

nlohmann::ordered_json BaseData::ToJson() const {
  nlohmann::ordered_json j;
  j["InterstitialAdsShowingType"] = static_cast<int>(InterstitialAdsShowingType);
  j["RewardedAdsShowingType"] = static_cast<int>(RewardedAdsShowingType);
  j["BackupRotationalInterstitialAdsCount"] = BackupRotationalInterstitialAdsCount;
  j["BackupRotationalRewardedAdsCount"] = BackupRotationalRewardedAdsCount;
  j["MenuAds"] = EnumList(MenuAds);
  j["VideoAds"] = EnumList(VideoAds);
  j["RewardVideoAds"] = EnumList(RewardVideoAds);
  j["InterstitialAds"] = EnumList(InterstitialAds);
  j["Share"] = {{"FacebookShare", Share.FacebookShare}, {"WhatsAppShare", Share.WhatsAppShare},
                {"TwitterShare", Share.TwitterShare}};
  j["RatePopUp"] = {{"isEnabled", RatePopUp.isEnabled}, {"levelNumbers", RatePopUp.levelNumbers},
                    {"message", RatePopUp.message}, {"Coins", RatePopUp.Coins},
                    {"isNotNowButton", RatePopUp.isNotNowButton}};
  j["SharePopUp"] = {{"levelNumbers", SharePopUp.levelNumbers}, {"message", SharePopUp.message},
                     {"Coins", SharePopUp.Coins}};
  j["AdsDelay"] = {{"AdToAdDelay", AdsDelay.AdToAdDelay}, {"LevelCompletedDelay", AdsDelay.LevelCompletedDelay},
                   {"LevelFailedDelay", AdsDelay.LevelFailedDelay}};
  j["isBannerAdAvailable"] = isBannerAdAvailable;
  j["isMiniBannerAdAvailable"] = isMiniBannerAdAvailable;
  j["isAdaptiveBannerAdAvailable"] = isAdaptiveBannerAdAvailable;
  j["version"] = {{"armv7", version.armv7}, {"x86", version.x86}};
  j["isalterAds"] = isalterAds;
  j["ExitGame"] = {{"gameLink", ExitGame.gameLink}, {"gamePackage", ExitGame.gamePackage}};
  j["exitPageAdType"] = exitPageAdType;
  j["Vehicle2UnlockTime"] = Vehicle2UnlockTime;
  j["MoreGames"] = MoreGames;
  return j;
}
