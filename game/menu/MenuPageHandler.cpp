#include "game/menu/MenuPageHandler.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"
#include "game/bridge/ServiceKit.h"
#include "game/menu/ButtonClickAnimation.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/LanguageSelection.h"
#include "game/menu/LevelDetails.h"
#include "game/menu/LevelTexts.h"
#include "game/menu/LevelSelectionAnimationHandler.h"
#include "game/menu/MenuAnimationHandler.h"
#include "game/menu/SoundToggle.h"
#include "game/menu/SoundsHandler.h"
#include "game/menu/SwipeControl.h"
#include "game/menu/TruckSelectionHandler.h"
#include "game/menu/UITextObserver.h"
#include "game/state/StaticVariables.h"

using engine::GameObject;
using S = eGAMESTATE;
using B = eBUTTON_CALL_STATE;

namespace {

std::string Tr(const std::string& key) { return LanguageHandler::GetCurrentLanguageText(key); }

// A translated text with "{0}" replaced by `arg`.
std::string Tr(const std::string& key, const std::string& arg) { return LanguageHandler::Format(Tr(key), {arg}); }

// A translated text that follows later language changes.
void Follow(const engine::Ref<engine::Text>& t, const std::string& key, std::vector<std::string> args = {}) {
  UITextObserver::Follow(t.get(), key, std::move(args));
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}

ExternalInterfaceHandler& Interface() { return *ExternalInterfaceHandler::Instance(); }

}  // namespace

void MenuPageHandler::Load(engine::FieldReader& r) {
  obj_Menu = r.Object("obj_Menu");
  obj_LevelSelection = r.Object("obj_LevelSelection");
  obj_TruckSelection = r.Object("obj_TruckSelection");
  obj_Shop = r.Object("obj_Shop");
  obj_FreeCashPage = r.Object("obj_FreeCashPage");
  obj_Settings = r.Object("obj_Settings");
  obj_DailyBonus = r.Object("obj_DailyBonus");
  obj_Rate1 = r.Object("obj_Rate1");
  obj_Rate2 = r.Object("obj_Rate2");
  obj_PlusButton = r.Object("obj_PlusButton");
  obj_FreeCash = r.Object("obj_FreeCash");
  txt_SignInText = r.Get<engine::Text>("txt_SignInText");
  btn_Rate = r.Object("btn_Rate");
  btn_FC_FB = r.Object("btn_FC_FB");
  btn_FC_INSTA = r.Object("btn_FC_INSTA");
  btn_FC_TWEET = r.Object("btn_FC_TWEET");
  btn_FC_YOUTUBE = r.Object("btn_FC_YOUTUBE");
  for (GameObject* o : r.Objects("_lvlObjects")) {
    LevelDetails* d = o ? o->GetComponent<LevelDetails>() : nullptr;
    if (!d) r.Fail("_lvlObjects", "every card needs LevelDetails");
    _lvlObjects.emplace_back(d);
  }
  txt_levelTitle = r.Get<engine::Text>("txt_levelTitle");
  txt_LevelTime = r.Get<engine::Text>("txt_LevelTime");
  txt_TruckReq = r.Get<engine::Text>("txt_TruckReq");
  txt_Gamehints = r.Get<engine::Text>("txt_Gamehints");
  _ctrl = r.Get<SwipeControl>("_ctrl");
  obj_PlayBtn = r.Object("obj_PlayBtn");
  if (r.Has("LevelHints")) LevelHints = r.StringArray("LevelHints");
  if (r.Has("GameHints")) GameHints = r.StringArray("GameHints");
  txt_RestrictionText = r.Get<engine::Text>("txt_RestrictionText");
  obj_Restrction = r.Object("obj_Restrction");
}

void MenuPageHandler::Awake() {
  pages_ = {
      {PageId::Menu, {obj_Menu, S::Menu, Plus::Show}},
      {PageId::LevelSelection, {obj_LevelSelection, S::LevelSelection, Plus::Show}},
      // The truck and settings pages show the coin counter's plus, so it is back after the coin
      // shop or the free cash page hid it.
      {PageId::TruckSelection, {obj_TruckSelection, S::VehicleSelection, Plus::Show}},
      {PageId::Shop, {obj_Shop, S::Shop, Plus::Hide}},
      {PageId::FreeCash, {obj_FreeCashPage, S::FreeCash, Plus::Hide}},
      {PageId::Settings, {obj_Settings, S::Settings, Plus::Show}},
      {PageId::DailyBonus, {obj_DailyBonus, S::Menu, Plus::Keep}},
      {PageId::Rate1, {obj_Rate1, S::Rate, Plus::Keep}},
      {PageId::Rate2, {obj_Rate2, S::Rate, Plus::Keep}},
  };
  BuildButtonTable();
}

void MenuPageHandler::OnEnable() {
  if (!Instance) Instance = this;
  engine::AudioListener::SetVolume(StaticVariables::MasterVolume());
}

void MenuPageHandler::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void MenuPageHandler::Start() {
  if (auto* language = engine::Engine::Get().FindObjectOfType<LanguageSelection>(true)) languagePage_ = language->gameObject();
  if (SoundsHandler::Instance) SoundsHandler::Instance->OnChangeBGSound(eBGSoundSource::Menu);
  StaticVariables::mGameState = S::None;
  if (StaticVariables::b_isShowLevelSelection) ShowLevelsPage(0.0f);
  else if (StaticVariables::b_isShowCharacterSelection) ShowTrucksPage(0.0f);
  else ShowMenuPage(0.0f);
  // The menu's ad moment: the facade reports the page and preloads a rewarded video.
  ExternalInterfaceHandler::Instance()->OnAdsRelatedCalls(eADS_STATE::Menu, StaticVariables::iSelectedLevel);
  SetSocialButtonVisibility();
  checkForSoundButtons();
}

void MenuPageHandler::Update() {
  // The panel follows the carousel from the moment the level page shows, through the glide of its
  // entry, and not only once the page takes input.
  bool shown = obj_LevelSelection && obj_LevelSelection->activeInHierarchy();
  if (StaticVariables::mGameState == S::LevelSelection || shown) UpdateLevelDetails();
}

// ---- pages ----

MenuPageHandler::Page& MenuPageHandler::PageOf(PageId id) { return pages_.at(id); }

void MenuPageHandler::Show(PageId id, float delay) {
  if (IsPopup(id)) ++pendingPopups_;
  StartCoroutine(ShowSequence(id, delay));
}

bool MenuPageHandler::IsPopup(PageId id) {
  return id == PageId::DailyBonus || id == PageId::Rate1 || id == PageId::Rate2;
}

void MenuPageHandler::Close(PageId id, float delay) {
  if (id == PageId::Menu && current_ == PageId::Menu) leaving_ = true;
  StartCoroutine(CloseSequence(id, delay));
}

void MenuPageHandler::Leave(PageId id, float delay) {
  StaticVariables::mGameState = S::None;
  Close(id, delay);
}

engine::Co MenuPageHandler::ShowSequence(PageId id, float delay) {
  co_await engine::WaitForSeconds(delay);
  bool popup = IsPopup(id);
  if (popup) --pendingPopups_;
  StaticVariables::mGameState = S::None;
  Page& page = PageOf(id);
  if (page.plus != Plus::Keep) SetPlusButtonState(page.plus == Plus::Show);
  if (!popup) {
    current_ = id;
    leaving_ = false;
  }
  GameObject* o = page.object.get();
  if (!o) {
    engine::Log::Error("MenuPageHandler: page object missing; the state stays None");
    co_return;
  }
  o->SetActive(true);
  StartEntry(id);
  if (id != PageId::Menu) co_return;
  SetSocialButtonVisibility();
  co_await DailyBonusCheck(++bonusCheck_);
}

engine::Co MenuPageHandler::DailyBonusCheck(int check) {
  co_await engine::WaitForSeconds(kDailyBonusDelay);
  // One overlay at a time: one the player opened comes first, and the bonus follows it.
  auto clear = engine::WaitUntil([this] { return !OverlayUp(); });
  co_await clear;
  // A later show of the main menu runs its own check.
  if (check != bonusCheck_) co_return;
  if (!DailyBonusScript::isDailyBonusAvaliable || DailyBonusScript::i_DailyBonusClaimedState() != 0) co_return;
  // The popup belongs over the main menu: if the player has moved on meanwhile it waits for the
  // next time the main menu is shown.
  if (!MenuIsCurrentPage()) co_return;
  ShowDailyBonusPage(0.0f);
}

bool MenuPageHandler::MenuIsCurrentPage() const {
  GameObject* menu = obj_Menu.get();
  GameObject* popup = obj_DailyBonus.get();
  return current_ == PageId::Menu && !leaving_ && menu && menu->activeSelf() && !(popup && popup->activeSelf());
}

bool MenuPageHandler::OverlayUp() const {
  if (pendingPopups_ > 0) return true;
  auto up = [](const engine::Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
  return up(obj_DailyBonus) || up(obj_Rate1) || up(obj_Rate2) || up(obj_Restrction) || up(languagePage_);
}

bool MenuPageHandler::BlockedByOverlay(const std::string& btnName) const {
  if (!OverlayUp()) return false;
  struct Row {
    const engine::Ref<GameObject>* overlay;
    std::vector<std::string> buttons;
  };
  const Row rows[] = {{&obj_DailyBonus, {"DailyBonusClose"}},
                      {&obj_Rate1, {"RateYes", "RateNo"}},
                      {&obj_Rate2, {"RateNow", "RateLater"}},
                      {&obj_Restrction, {"OK"}}};
  for (const Row& row : rows) {
    GameObject* o = row.overlay->get();
    if (o && o->activeInHierarchy() && std::find(row.buttons.begin(), row.buttons.end(), btnName) != row.buttons.end())
      return false;
  }
  return true;
}

void MenuPageHandler::StartEntry(PageId id) {
  Page& page = PageOf(id);
  GameObject* o = page.object.get();
  if (auto* a = o->GetComponent<MenuAnimationHandler>()) a->EntryAnimation(0.0f);
  else if (auto* t = o->GetComponent<TruckSelectionHandler>()) t->EntryAnimation(page.endState, 0.0f);
  else if (auto* l = o->GetComponent<LevelSelectionAnimationHandler>()) l->EntryAnimation(page.endState, 0.0f);
  else StaticVariables::mGameState = page.endState;
}

void MenuPageHandler::StartExit(PageId id) {
  GameObject* o = PageOf(id).object.get();
  if (!o) return;
  if (auto* a = o->GetComponent<MenuAnimationHandler>()) a->ExitAnimation();
  else if (auto* t = o->GetComponent<TruckSelectionHandler>()) t->ExitAnimation();
  else if (auto* l = o->GetComponent<LevelSelectionAnimationHandler>()) l->ExitAnimation();
  else o->SetActive(false);
}

engine::Co MenuPageHandler::CloseSequence(PageId id, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (id == PageId::LevelSelection) {
    if (GameObject* o = PageOf(id).object.get()) o->SetActive(false);
    co_return;
  }
  StartExit(id);
  if (id == PageId::Rate2) SetSocialButtonVisibility();
}

void MenuPageHandler::ShowMenuPage(float d) { Show(PageId::Menu, d); }
void MenuPageHandler::CloseMenuPage(float d) { Close(PageId::Menu, d); }
void MenuPageHandler::ShowLevelsPage(float d) { Show(PageId::LevelSelection, d); }
void MenuPageHandler::CloseLevelsPage(float d) { Close(PageId::LevelSelection, d); }
void MenuPageHandler::ShowTrucksPage(float d) { Show(PageId::TruckSelection, d); }
void MenuPageHandler::CloseTrucksPage(float d) { Close(PageId::TruckSelection, d); }
void MenuPageHandler::ShowShopPage(float d) { Show(PageId::Shop, d); }
void MenuPageHandler::CloseShopPage(float d) { Close(PageId::Shop, d); }
void MenuPageHandler::ShowFreeCashPage(float d) { Show(PageId::FreeCash, d); }
void MenuPageHandler::CloseFreeCashPage(float d) { Close(PageId::FreeCash, d); }
void MenuPageHandler::ShowSettingsPage(float d) { Show(PageId::Settings, d); }
void MenuPageHandler::CloseSettingsPage(float d) { Close(PageId::Settings, d); }
void MenuPageHandler::ShowDailyBonusPage(float d) { Show(PageId::DailyBonus, d); }
void MenuPageHandler::CloseDailyBonusPage(float d) { Close(PageId::DailyBonus, d); }
void MenuPageHandler::ShowRate1Page(float d) { Show(PageId::Rate1, d); }
void MenuPageHandler::CloseRate1Page(float d) { Close(PageId::Rate1, d); }
void MenuPageHandler::ShowRate2Page(float d) { Show(PageId::Rate2, d); }
void MenuPageHandler::CloseRate2Page(float d) { Close(PageId::Rate2, d); }

// ---- buttons ----

void MenuPageHandler::BuildButtonTable() {
  auto& b = buttons_;
  b.clear();
  auto video = [this] { RewardedVideoRequest(); };
  auto more = [this] { MoreGames(); };
  // State Menu: the main menu page and the popups over it.
  b[{S::Menu, "Play"}] = [this] { Leave(PageId::Menu, 0.0f); ShowLevelsPage(0.15f); };
  b[{S::Menu, "Settings"}] = [this] {
    mPrevState = static_cast<int>(S::Menu);
    Leave(PageId::Menu, 0.0f);
    ShowSettingsPage(0.15f);
  };
  b[{S::Menu, "CoinShop"}] = [this] {
    mPrevState = static_cast<int>(S::Menu);
    Leave(PageId::Menu, 0.0f);
    ShowShopPage(0.15f);
  };
  b[{S::Menu, "SignIn"}] = [] { Interface().OnPGSRelatedCalls(B::SignIn, 0); };
  b[{S::Menu, "LB"}] = [] { ServiceKit::Current().ShowLeaderboard(); };
  b[{S::Menu, "Ach"}] = [] { ServiceKit::Current().ShowAcheivments(); };
  b[{S::Menu, "FreeCash"}] = video;
  b[{S::Menu, "MoreGames"}] = more;
  b[{S::Menu, "Rate"}] = [this] { ShowRate1Page(0.0f); };
  b[{S::Menu, "DailyBonusClose"}] = [this] { CloseDailyBonusPage(0.25f); };
  // State VehicleSelection: the truck page.
  b[{S::VehicleSelection, "Play"}] = [this] { PlayFromTrucks(); };
  b[{S::VehicleSelection, "CoinShop"}] = [this] {
    mPrevState = static_cast<int>(S::VehicleSelection);
    Leave(PageId::TruckSelection, 0.05f);
    ShowShopPage(0.03f);
  };
  b[{S::VehicleSelection, "FreeCash"}] = video;
  b[{S::VehicleSelection, "VideoPurchase"}] = video;
  b[{S::VehicleSelection, "MoreGames"}] = more;
  b[{S::VehicleSelection, "Back"}] = [this] { Leave(PageId::TruckSelection, 0.05f); ShowLevelsPage(0.02f); };
  b[{S::VehicleSelection, "BuyTruck"}] = [] {
    if (TruckSelectionHandler::Instance) TruckSelectionHandler::Instance->OnBuy();
  };
  b[{S::VehicleSelection, "SharePurchase"}] = [this] {
    engine::Ref<MenuPageHandler> self(this);
    Interface().OnExternalCallFromGame(B::FBShare, [self](B state) {
      if (self) self->OnInAppReturn(static_cast<int>(state));
    });
  };
  b[{S::VehicleSelection, "Next"}] = [] {
    if (TruckSelectionHandler::Instance) TruckSelectionHandler::Instance->OnNextClick();
  };
  b[{S::VehicleSelection, "Prev"}] = [] {
    if (TruckSelectionHandler::Instance) TruckSelectionHandler::Instance->OnPrevClick();
  };
  b[{S::VehicleSelection, "Free"}] = [this] { Leave(PageId::TruckSelection, 0.05f); ShowFreeCashPage(0.03f); };
  b[{S::VehicleSelection, "OK"}] = [this] { CloseRestrction(); };
  // State LevelSelection.
  b[{S::LevelSelection, "Play"}] = [this] { Leave(PageId::LevelSelection, 0.05f); ShowTrucksPage(0.03f); };
  b[{S::LevelSelection, "CoinShop"}] = [this] {
    mPrevState = static_cast<int>(S::LevelSelection);
    Leave(PageId::LevelSelection, 0.05f);
    ShowShopPage(0.03f);
  };
  b[{S::LevelSelection, "FreeCash"}] = video;
  b[{S::LevelSelection, "MoreGames"}] = more;
  b[{S::LevelSelection, "Back"}] = [this] { Leave(PageId::LevelSelection, 0.05f); ShowMenuPage(0.02f); };
  // State Shop.
  b[{S::Shop, "FreeVideo"}] = video;
  b[{S::Shop, "FreeCash"}] = video;
  b[{S::Shop, "MoreGames"}] = more;
  b[{S::Shop, "Back"}] = [this] { ShopBack(); };
  // State Settings.
  b[{S::Settings, "FreeCash"}] = video;
  b[{S::Settings, "MoreGames"}] = more;
  b[{S::Settings, "Back"}] = [this] { Leave(PageId::Settings, 0.05f); ShowMenuPage(0.02f); };
  b[{S::Settings, "CoinShop"}] = [this] {
    mPrevState = static_cast<int>(S::Settings);
    Leave(PageId::Settings, 0.05f);
    ShowShopPage(0.03f);
  };
  b[{S::Settings, "Sounds"}] = [this] {
    if (auto* toggle = gameObject()->GetComponent<SoundToggle>()) toggle->Toggle();
  };
  b[{S::Settings, "Privacy"}] = [] { engine::Application::OpenURL(engine::Settings::GetString("MenuPageHandler.privacyPolicyURL", "")); };
  // State FreeCash.
  b[{S::FreeCash, "FreeCash"}] = video;
  b[{S::FreeCash, "MoreGames"}] = more;
  b[{S::FreeCash, "Back"}] = [this] { Leave(PageId::FreeCash, 0.05f); ShowTrucksPage(0.02f); };
  b[{S::FreeCash, "FreeCashLike"}] = [this] { SocialFreeCash(static_cast<int>(B::FreeCash_FB)); };
  b[{S::FreeCash, "FreeCashInsta"}] = [this] { SocialFreeCash(static_cast<int>(B::FreeCash_Insta)); };
  b[{S::FreeCash, "FreeCashTweet"}] = [this] { SocialFreeCash(static_cast<int>(B::FreeCash_twitter)); };
  b[{S::FreeCash, "FreeCashYoutube"}] = [this] { SocialFreeCash(static_cast<int>(B::FreeCash_Youtube)); };
  b[{S::FreeCash, "FreeCashVideo"}] = [this] {
    engine::Ref<MenuPageHandler> self(this);
    Interface().OnExternalCallFromGame(B::ShopVideoAds, [self](B state) {
      if (self) self->OnInAppReturn(static_cast<int>(state));
    });
  };
  // State Rate: the two rate popups.
  b[{S::Rate, "RateYes"}] = [this] {
    StaticVariables::mGameState = S::None;
    CloseRate1Page(0.0f);
    ShowRate2Page(0.1f);
  };
  b[{S::Rate, "RateNo"}] = [this] { StaticVariables::mGameState = S::Menu; CloseRate1Page(0.0f); };
  b[{S::Rate, "RateNow"}] = [this] {
    StaticVariables::mGameState = S::Menu;
    CloseRate2Page(0.5f);
    Interface().OnExternalCallFromGame(B::Rate);
  };
  b[{S::Rate, "RateLater"}] = [this] { StaticVariables::mGameState = S::Menu; CloseRate2Page(0.0f); };
}

void MenuPageHandler::onButtonClick(const std::string& btnName) {
  if (SoundsHandler::Instance) SoundsHandler::Instance->PlayButtonSound();
  if (BlockedByOverlay(btnName)) return;
  auto it = buttons_.find({StaticVariables::mGameState, btnName});
  if (it == buttons_.end()) return;
  // The action may rebuild nothing, but it may start sequences that outlive this call.
  Action action = it->second;
  action();
}

// Popups and moving pages (no "Back" in their state) keep the key to themselves: they have their
// own buttons, and a prompt over a moving page would strand it.
bool MenuPageHandler::OnBackKey() {
  S state = StaticVariables::mGameState;
  if (state == S::Menu) return false;
  if (buttons_.count({state, "Back"})) onButtonClick("Back");
  return true;
}

void MenuPageHandler::RewardedVideoRequest() {
  ServiceKit::Current().ShowRewardVideoWithCallback([](bool rewarded) {
    if (rewarded && MyAdsManager::myScript) MyAdsManager::myScript->VideoSucces_WatchandEarn();
  });
}

void MenuPageHandler::MoreGames() { Interface().OnExternalCallFromGame(B::MoreGames); }

void MenuPageHandler::SocialFreeCash(int callState) {
  Interface().OnExternalCallFromGame(static_cast<B>(callState));
  Invoke([this] { SetSocialButtonVisibility(); }, 1.0f);
}

void MenuPageHandler::ShopBack() {
  Leave(PageId::Shop, 0.05f);
  switch (static_cast<S>(mPrevState)) {
    case S::Menu: ShowMenuPage(0.02f); break;
    case S::VehicleSelection: ShowTrucksPage(0.03f); break;
    case S::LevelSelection: ShowLevelsPage(0.03f); break;
    case S::Settings: ShowSettingsPage(0.03f); break;
    default:
      // Every way in records the page first; should one not, the main menu is the way out.
      engine::Log::Warning("coin shop closed with no page to return to; showing the main menu");
      ShowMenuPage(0.02f);
      break;
  }
}

LevelDetails* MenuPageHandler::SelectedCard() const {
  int index = StaticVariables::iSelectedLevel - 1;
  if (index < 0 || index >= static_cast<int>(_lvlObjects.size())) return nullptr;
  return _lvlObjects[index].get();
}

void MenuPageHandler::PlayFromTrucks() {
  // A menu opened straight on the truck page (after a retry) has not shown the level panel yet;
  // the level being replayed still sets the requirement.
  if (RequiredTruck < 0)
    if (LevelDetails* card = SelectedCard()) RequiredTruck = card->truckReq;
  if (StaticVariables::iSelectedVehicle < RequiredTruck) {
    ShowRestriction();
    return;
  }
  StaticVariables::mGameState = S::None;
  StaticVariables::sSceneToBeLoaded = "BrannowTheme";
  engine::Engine::Get().scenes().LoadScene("LoadingPage");
}

// ---- buttons kept in line with progress ----

void MenuPageHandler::SetPlusButtonState(bool Visibility) {
  GameObject* plus = obj_PlusButton.get();
  if (!plus) return;
  plus->SetActive(Visibility);
  if (engine::Transform* parent = plus->transform().parent())
    if (auto* bounce = parent->gameObject()->GetComponent<ButtonClickAnimation>()) bounce->SetEnabled(Visibility);
}

void MenuPageHandler::SetSocialButtonVisibility() {
  ExternalInterfaceHandler& ui = Interface();
  const std::pair<B, engine::Ref<GameObject>*> rows[] = {
      {B::FreeCash_FB, &btn_FC_FB}, {B::FreeCash_Insta, &btn_FC_INSTA}, {B::FreeCash_twitter, &btn_FC_TWEET},
      {B::FreeCash_Youtube, &btn_FC_YOUTUBE}, {B::Rate, &btn_Rate}};
  for (const auto& [state, button] : rows)
    if (ui.getSocialButtonStatus(state))
      if (GameObject* o = button->get()) o->SetActive(false);
}

void MenuPageHandler::checkForSoundButtons() {
  if (auto* toggle = gameObject()->GetComponent<SoundToggle>()) toggle->Refresh();
}

void MenuPageHandler::ShowRestriction() {
  LevelDetails* card = SelectedCard();
  Follow(txt_RestrictionText, "Required {0} Truck to play selected Level", {card ? card->truckReqString : "1st"});
  if (GameObject* o = obj_Restrction.get()) o->SetActive(true);
}

void MenuPageHandler::CloseRestrction() {
  if (GameObject* o = obj_Restrction.get()) o->SetActive(false);
}

void MenuPageHandler::CheckSignInState() { (void)Interface().getSocialButtonStatus(B::SignIn); }

void MenuPageHandler::OnInAppReturn(int mState) {
  switch (static_cast<B>(mState)) {
    case B::RewardVideoAds: {
      StaticVariables::iTotalCoins += StaticVariables::iCoin_ShopVideo;
      Interface().ShowToastMsg(Tr("Congratulations, {0} Coins Added successfully!!", std::to_string(StaticVariables::iCoin_ShopVideo)));
      break;
    }
    case B::CharacterUnlockVideoAds:
      if (TruckSelectionHandler::Instance) TruckSelectionHandler::Instance->OnWatchVideoSuccess();
      break;
    case B::FBShare:
      if (TruckSelectionHandler::Instance) TruckSelectionHandler::Instance->onShareSuccess();
      break;
    default: break;
  }
  SetSocialButtonVisibility();
}

// ---- level page details ----

void MenuPageHandler::UpdateLevelDetails() {
  SwipeControl* ctrl = _ctrl.get();
  if (!ctrl) return;
  // Until its set-up the carousel holds the card its first glide starts from; the panel shows the
  // card the set-up sends it to.
  int target = ctrl->isSetUp ? ctrl->currentValue : std::clamp(StaticVariables::iUnlockedLevels - 1, 0, ctrl->maxValue);
  if (target == currentVal) return;
  int count = static_cast<int>(std::min({_lvlObjects.size(), LevelHints.size(), GameHints.size()}));
  if (count == 0) return;
  // The carousel keeps its index on the cards; a stray value still shows a real card.
  int value = std::clamp(target, 0, count - 1);
  currentVal = target;
  StaticVariables::iSelectedLevel = value + 1;
  Follow(txt_levelTitle, "Level {0} Details", {std::to_string(value + 1)});
  LevelDetails* card = _lvlObjects[value].get();
  SetText(txt_LevelTime, LevelTexts::FormatLevelTime(card ? card->TimeToComplete : 0));
  Follow(txt_TruckReq, LevelHints[value]);
  Follow(txt_Gamehints, GameHints[value]);
  RequiredTruck = card ? card->truckReq : 1;
  SetPlayButtonLocked(StaticVariables::iUnlockedLevels < StaticVariables::iSelectedLevel);
}

void MenuPageHandler::SetPlayButtonLocked(bool locked) {
  GameObject* play = obj_PlayBtn.get();
  if (!play) return;
  if (auto* img = play->GetComponent<engine::Image>()) {
    // Our sprites are white and take their hue from the colour, so the tint multiplies the
    // authored colour instead of replacing it.
    if (!playButtonColor_) playButtonColor_ = img->color;
    img->color = *playButtonColor_ * (locked ? glm::vec4(0.5f, 0.5f, 0.5f, 0.5f) : glm::vec4(1.0f));
    img->raycastTarget = !locked;
  }
  if (auto* button = play->GetComponent<engine::Button>()) {
    button->SetEnabled(!locked);
    button->interactable = !locked;
  }
  if (auto* bounce = play->GetComponent<ButtonClickAnimation>()) bounce->SetEnabled(!locked);
  // Its label and icon grey out with it, or a locked level's Play would still read as ready.
  DimGraphicsUnder(play, locked ? glm::vec4(0.5f, 0.5f, 0.5f, 0.5f) : glm::vec4(1.0f));
}

void MenuPageHandler::DimGraphicsUnder(GameObject* parent, glm::vec4 tint) {
  for (engine::Transform* child : parent->transform().children()) {
    if (auto* g = child->gameObject()->GetComponent<engine::Graphic>()) g->tint = tint;
    DimGraphicsUnder(child->gameObject(), tint);
  }
}
