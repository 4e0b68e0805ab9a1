/*
 * Maps the house-ad and exit-page JSON to structs, with one table per struct, built on first use
 * and shared afterwards. Small structs such as Vantrel and GifAd are bound first, and CommonData
 * ties them together as nested objects. Keys are spelled as in the document, so changing a string
 * here changes what is read.
 */
#include "kit/core/CommonData.h"

using engine::JsonRules;

const engine::JsonBinding<Vantrel>& Vantrel::Binding() {
  static const auto b = engine::JsonBinding<Vantrel>(JsonRules::Document())
                            .Add("Landscape_Link", &Vantrel::Landscape_Link)
                            .Add("Portrait_Link", &Vantrel::Portrait_Link)
                            .Add("PackageName", &Vantrel::PackageName);
  return b;
}

const engine::JsonBinding<MenuAd>& MenuAd::Binding() {
  // "VantrelAd" is a nested object whose own keys are in Vantrel's table above.
  static const auto b = engine::JsonBinding<MenuAd>(JsonRules::Document())
                            .Add("excludeMenuAds", &MenuAd::excludeMenuAds)
                            .Add("VantrelAd", &MenuAd::VantrelAd);
  return b;
}

// Uses the same two link keys as Vantrel but has no package name.
const engine::JsonBinding<ExitPage>& ExitPage::Binding() {
  static const auto b = engine::JsonBinding<ExitPage>(JsonRules::Document())
                            .Add("Landscape_Link", &ExitPage::Landscape_Link)
                            .Add("Portrait_Link", &ExitPage::Portrait_Link);
  return b;
}

// "version" is a whole number here, unlike the "version" object in BaseData. Without "isEnabled"
// the slider settings stay disabled.
const engine::JsonBinding<MiniMoreGames>& MiniMoreGames::Binding() {
  static const auto b = engine::JsonBinding<MiniMoreGames>(JsonRules::Document())
                            .Add("isEnabled", &MiniMoreGames::isEnabled)
                            .Add("folderLocation", &MiniMoreGames::folderLocation)
                            .Add("miniGamesPkg", &MiniMoreGames::miniGamesPkg)
                            .Add("version", &MiniMoreGames::version);
  return b;
}

const engine::JsonBinding<GifAd>& GifAd::Binding() {
  static const auto b = engine::JsonBinding<GifAd>(JsonRules::Document())
                            .Add("gameGifLink", &GifAd::gameGifLink)
                            .Add("gamePackage", &GifAd::gamePackage)
                            .Add("gameName", &GifAd::gameName);
  return b;
}

// "MoreGames" is a plain string, while "MiniMoreGames" is an object with its own table.
const engine::JsonBinding<CommonData>& CommonData::Binding() {
  static const auto b = engine::JsonBinding<CommonData>(JsonRules::Document())
                            .Add("MenuAd", &CommonData::MenuAd)
                            .Add("ExitPage", &CommonData::ExitPage)
                            .Add("MoreGames", &CommonData::MoreGames)
                            .Add("MiniMoreGames", &CommonData::MiniMoreGames)
                            .Add("GifAd", &CommonData::GifAd);
  return b;
}
