#include "kit/core/CommonData.h"

#include "kit/core/JsonFields.h"

namespace {

void FillVantrel(const JsonFields& f, Vantrel& v) {
  f.Read("Landscape_Link", v.Landscape_Link);
  f.Read("Portrait_Link", v.Portrait_Link);
  f.Read("PackageName", v.PackageName);
}

void FillMenuAd(const JsonFields& f, MenuAd& m) {
  f.Read("excludeMenuAds", m.excludeMenuAds);
  f.ReadRecord("VantrelAd", m.VantrelAd, FillVantrel);
}

void FillExitPage(const JsonFields& f, ExitPage& e) {
  f.Read("Landscape_Link", e.Landscape_Link);
  f.Read("Portrait_Link", e.Portrait_Link);
}

void FillMini(const JsonFields& f, MiniMoreGames& m) {
  f.Read("isEnabled", m.isEnabled);
  f.Read("folderLocation", m.folderLocation);
  f.Read("miniGamesPkg", m.miniGamesPkg);
  f.Read("version", m.version);
}

void FillGif(const JsonFields& f, GifAd& g) {
  f.Read("gameGifLink", g.gameGifLink);
  f.Read("gamePackage", g.gamePackage);
  f.Read("gameName", g.gameName);
}

}  // namespace

CommonData CommonData::FromJson(const nlohmann::json& doc) {
  CommonData c;
  JsonFields f(doc, "");
  f.ReadRecord("MenuAd", c.MenuAd, FillMenuAd);
  f.ReadRecord("ExitPage", c.ExitPage, FillExitPage);
  f.Read("MoreGames", c.MoreGames);
  f.ReadRecord("MiniMoreGames", c.MiniMoreGames, FillMini);
  f.ReadRecord("GifAd", c.GifAd, FillGif);
  return c;
}

nlohmann::ordered_json CommonData::ToJson() const {
  nlohmann::ordered_json j;
  j["MenuAd"] = {{"excludeMenuAds", MenuAd.excludeMenuAds},
                 {"VantrelAd",
                  {{"Landscape_Link", MenuAd.VantrelAd.Landscape_Link},
                   {"Portrait_Link", MenuAd.VantrelAd.Portrait_Link},
                   {"PackageName", MenuAd.VantrelAd.PackageName}}}};
  j["ExitPage"] = {{"Landscape_Link", ExitPage.Landscape_Link}, {"Portrait_Link", ExitPage.Portrait_Link}};
  j["MoreGames"] = MoreGames;
  j["MiniMoreGames"] = {{"isEnabled", MiniMoreGames.isEnabled}, {"folderLocation", MiniMoreGames.folderLocation},
                        {"miniGamesPkg", MiniMoreGames.miniGamesPkg}, {"version", MiniMoreGames.version}};
  j["GifAd"] = {{"gameGifLink", GifAd.gameGifLink}, {"gamePackage", GifAd.gamePackage}, {"gameName", GifAd.gameName}};
  return j;
}
