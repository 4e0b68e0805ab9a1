/*
 * Turns a button's name and the current game state into an action, and runs the menu's pages
 * through it. Awake makes the transitions and the action table, so it has to run before Start and
 * before the first press. A press enters at onButtonClick, passes the overlay test and is looked
 * up under StaticVariables::mGameState, which the transitions also write. A page move sets that
 * state to None, which has no rows, so presses find nothing until the next page's entry sets its
 * own state. Requests to the external interface may answer later, and their results arrive in
 * OnInAppReturn.
 */
#include "game/menu/MenuPageHandler.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"
#include "game/bridge/ServiceKit.h"
#include "game/menu/ButtonClickAnimation.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/LanguageSelection.h"
#include "game/menu/LevelDetails.h"
#include "game/menu/LevelDetailsPanel.h"
#include "game/menu/SoundToggle.h"
#include "game/menu/SoundsHandler.h"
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

// Dereferences the instance untested, so an ExternalInterfaceHandler must exist before Start and
// before a button that uses it.
ExternalInterfaceHandler& Interface() { return *ExternalInterfaceHandler::Instance; }

}  // namespace

// The quoted names are the lookup keys in the data being read, so even the spelling of
// obj_Restrction has to match it.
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
  txt_RestrictionText = r.Get<engine::Text>("txt_RestrictionText");
  obj_Restrction = r.Object("obj_Restrction");
}

void MenuPageHandler::Awake() {
  using Plus = MenuPageTransitions::Plus;
  // May be null: UpdateLevelDetails, SelectedCard and PlayFromTrucks each test it before use.
  panel_ = gameObject()->GetComponent<LevelDetailsPanel>();
  transitions_ = gameObject()->AddComponent<MenuPageTransitions>();
  // The state in a row decides which buttons work once the page has settled. The daily bonus ends
  // in Menu because its close button is filed there, while both rate popups end in Rate. Popups
  // keep the plus as the page beneath them left it.
  transitions_->SetPages({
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
  });
  // The callbacks hold this Ref and test it, so a move that finishes after the controller is gone
  // calls nothing here.
  engine::Ref<MenuPageHandler> self(this);
  transitions_->onPlusButton = [self](bool visible) {
    if (self) self->SetPlusButtonState(visible);
  };
  transitions_->onShown = [self](PageId id) {
    if (self && id == PageId::Menu) self->SetSocialButtonVisibility();
  };
  transitions_->onClosed = [self](PageId id) {
    if (self && id == PageId::Rate2) self->SetSocialButtonVisibility();
  };
  BuildButtonTable();
}

// The first enabled controller keeps Instance; a second one does not replace it.
void MenuPageHandler::OnEnable() {
  if (!Instance) Instance = this;
  engine::AudioListener::SetVolume(StaticVariables::MasterVolume());
}

void MenuPageHandler::OnDisable() {
  // Clears Instance only for its owner, so disabling a second controller leaves the first one
  // reachable.
  if (Instance == this) Instance = nullptr;
}

void MenuPageHandler::Start() {
  // The language page is an overlay the controller does not show itself; no button of ours acts
  // over it.
  auto* language = engine::Engine::Get().FindObjectOfType<LanguageSelection>(true);
  // Names listed here pass while their overlay is up and others are dropped: over the daily bonus,
  // "DailyBonusClose" acts and "Play" does not. An empty list blocks every button. A null object
  // never counts as up, so a scene without a language page needs no special case.
  transitions_->SetOverlays({{obj_DailyBonus, {"DailyBonusClose"}},
                             {obj_Rate1, {"RateYes", "RateNo"}},
                             {obj_Rate2, {"RateNow", "RateLater"}},
                             {obj_Restrction, {"OK"}},
                             {language ? language->gameObject() : nullptr, {}}});
  if (SoundsHandler::Instance) SoundsHandler::Instance->OnChangeBGSound(eBGSoundSource::Menu);
  // Stays None until the first page's entry ends, so an early press does nothing.
  StaticVariables::mGameState = S::None;
  // The level page wins when both flags are set; with neither set the main menu opens.
  if (StaticVariables::b_isShowLevelSelection) ShowLevelsPage(0.0f);
  else if (StaticVariables::b_isShowCharacterSelection) ShowTrucksPage(0.0f);
  else ShowMenuPage(0.0f);
  // The menu's ad moment: the facade reports the page and preloads a rewarded video.
  ExternalInterfaceHandler::Instance->OnAdsRelatedCalls(eADS_STATE::Menu, StaticVariables::iSelectedLevel);
  // The transitions refresh these buttons only when the main menu shows or the second rate popup
  // closes, so a start on the level or truck page needs this call.
  SetSocialButtonVisibility();
  checkForSoundButtons();
}

void MenuPageHandler::Update() {
  // The panel follows the carousel from the moment the level page shows, through the glide of its
  // entry, and not only once the page takes input.
  bool shown = obj_LevelSelection && obj_LevelSelection->activeInHierarchy();
  if (StaticVariables::mGameState == S::LevelSelection || shown) UpdateLevelDetails();
}

void MenuPageHandler::UpdateLevelDetails() {
  if (LevelDetailsPanel* panel = panel_.get()) panel->UpdateLevelDetails();
}

// ---- buttons ----

void MenuPageHandler::BuildButtonTable() {
  // One name can mean different things by state: "Play" leads from the main menu to the levels,
  // from the levels to the trucks, and from the trucks to the loading page.
  auto& b = buttons_;
  b.clear();
  auto video = [this] { RewardedVideoRequest(); };
  auto more = [this] { MoreGames(); };
  // Leaves one page and shows the next; the coin shop and the settings page note where they
  // were opened from.
  auto move = [this](PageId from, float leave, PageId to, float show, bool record = false) -> Action {
    return [this, from, leave, to, show, record] {
      // Has to come before Leave, which sets the state to None; recorded afterwards, the coin shop
      // would have no page to return to.
      if (record) mPrevState = static_cast<int>(StaticVariables::mGameState.get());
      // Both delays count from the press, not one after the other. From the main menu to the
      // levels the old page exits at 0 s and the new one shows at 0.15 s; from the trucks back to
      // the levels the new page shows at 0.02 s, before the old one exits at 0.05 s.
      Leave(from, leave);
      Show(to, show);
    };
  };
  // An interface request whose result comes back to OnInAppReturn.
  auto request = [this](B state) -> Action {
    // The Ref is tested when the result arrives, since that may be after the menu scene has been
    // left.
    return [this, state] {
      engine::Ref<MenuPageHandler> self(this);
      Interface().OnExternalCallFromGame(state, [self](B result) {
        if (self) self->OnInAppReturn(static_cast<int>(result));
      });
    };
  };
  // Looks the truck page up at the press rather than here, so the table can be built before that
  // page exists, and the press does nothing without it.
  auto trucks = [](void (TruckSelectionHandler::*fn)()) -> Action {
    return [fn] {
      if (TruckSelectionHandler::Instance) (TruckSelectionHandler::Instance.get()->*fn)();
    };
  };
  // State Menu: the main menu page and the popups over it.
  b[{S::Menu, "Play"}] = move(PageId::Menu, 0.0f, PageId::LevelSelection, 0.15f);
  b[{S::Menu, "Settings"}] = move(PageId::Menu, 0.0f, PageId::Settings, 0.15f, true);
  b[{S::Menu, "CoinShop"}] = move(PageId::Menu, 0.0f, PageId::Shop, 0.15f, true);
  b[{S::Menu, "SignIn"}] = [] { Interface().OnPGSRelatedCalls(B::SignIn, 0); };
  b[{S::Menu, "LB"}] = [] { ServiceKit::Current().ShowLeaderboard(); };
  b[{S::Menu, "Ach"}] = [] { ServiceKit::Current().ShowAcheivments(); };
  b[{S::Menu, "FreeCash"}] = video;
  b[{S::Menu, "MoreGames"}] = more;
  b[{S::Menu, "Rate"}] = [this] { ShowRate1Page(0.0f); };
  // Filed under Menu because the daily bonus popup's entry ends in that state.
  b[{S::Menu, "DailyBonusClose"}] = [this] { CloseDailyBonusPage(0.25f); };
  // State VehicleSelection: the truck page.
  b[{S::VehicleSelection, "Play"}] = [this] { PlayFromTrucks(); };
  b[{S::VehicleSelection, "CoinShop"}] = move(PageId::TruckSelection, 0.05f, PageId::Shop, 0.03f, true);
  b[{S::VehicleSelection, "FreeCash"}] = video;
  b[{S::VehicleSelection, "VideoPurchase"}] = video;
  b[{S::VehicleSelection, "MoreGames"}] = more;
  b[{S::VehicleSelection, "Back"}] = move(PageId::TruckSelection, 0.05f, PageId::LevelSelection, 0.02f);
  b[{S::VehicleSelection, "BuyTruck"}] = trucks(&TruckSelectionHandler::OnBuy);
  b[{S::VehicleSelection, "SharePurchase"}] = request(B::FBShare);
  b[{S::VehicleSelection, "Next"}] = trucks(&TruckSelectionHandler::OnNextClick);
  b[{S::VehicleSelection, "Prev"}] = trucks(&TruckSelectionHandler::OnPrevClick);
  b[{S::VehicleSelection, "Free"}] = move(PageId::TruckSelection, 0.05f, PageId::FreeCash, 0.03f);
  // The restriction popup opens without changing the state, so its button belongs to the truck
  // page's rows.
  b[{S::VehicleSelection, "OK"}] = [this] { CloseRestrction(); };
  // State LevelSelection.
  b[{S::LevelSelection, "Play"}] = move(PageId::LevelSelection, 0.05f, PageId::TruckSelection, 0.03f);
  b[{S::LevelSelection, "CoinShop"}] = move(PageId::LevelSelection, 0.05f, PageId::Shop, 0.03f, true);
  b[{S::LevelSelection, "FreeCash"}] = video;
  b[{S::LevelSelection, "MoreGames"}] = more;
  b[{S::LevelSelection, "Back"}] = move(PageId::LevelSelection, 0.05f, PageId::Menu, 0.02f);
  // State Shop.
  b[{S::Shop, "FreeVideo"}] = video;
  b[{S::Shop, "FreeCash"}] = video;
  b[{S::Shop, "MoreGames"}] = more;
  b[{S::Shop, "Back"}] = [this] { ShopBack(); };
  // State Settings.
  b[{S::Settings, "FreeCash"}] = video;
  b[{S::Settings, "MoreGames"}] = more;
  b[{S::Settings, "Back"}] = move(PageId::Settings, 0.05f, PageId::Menu, 0.02f);
  b[{S::Settings, "CoinShop"}] = move(PageId::Settings, 0.05f, PageId::Shop, 0.03f, true);
  b[{S::Settings, "Sounds"}] = [this] {
    if (auto* toggle = gameObject()->GetComponent<SoundToggle>()) toggle->Toggle();
  };
  b[{S::Settings, "Privacy"}] = [] { engine::Application::OpenURL(engine::Settings::GetString("MenuPageHandler.privacyPolicyURL", "")); };
  // State FreeCash.
  b[{S::FreeCash, "FreeCash"}] = video;
  b[{S::FreeCash, "MoreGames"}] = more;
  // In this table the free cash page opens only from the truck page, so the way back is fixed and
  // nothing is recorded.
  b[{S::FreeCash, "Back"}] = move(PageId::FreeCash, 0.05f, PageId::TruckSelection, 0.02f);
  b[{S::FreeCash, "FreeCashLike"}] = [this] { SocialFreeCash(static_cast<int>(B::FreeCash_FB)); };
  b[{S::FreeCash, "FreeCashInsta"}] = [this] { SocialFreeCash(static_cast<int>(B::FreeCash_Insta)); };
  b[{S::FreeCash, "FreeCashTweet"}] = [this] { SocialFreeCash(static_cast<int>(B::FreeCash_twitter)); };
  b[{S::FreeCash, "FreeCashYoutube"}] = [this] { SocialFreeCash(static_cast<int>(B::FreeCash_Youtube)); };
  b[{S::FreeCash, "FreeCashVideo"}] = request(B::ShopVideoAds);
  // State Rate: the two rate popups.
  b[{S::Rate, "RateYes"}] = [this] {
    // None covers the gap between the popups, so a second press of "RateYes" finds no row.
    StaticVariables::mGameState = S::None;
    CloseRate1Page(0.0f);
    // Counts as a scheduled popup from this call on, so the daily bonus cannot open during the 0.1
    // s gap.
    ShowRate2Page(0.1f);
  };
  // The main menu stayed active beneath the popup and is not shown again, so no entry will restore
  // its state; the row does so itself.
  b[{S::Rate, "RateNo"}] = [this] { StaticVariables::mGameState = S::Menu; CloseRate1Page(0.0f); };
  b[{S::Rate, "RateNow"}] = [this] {
    StaticVariables::mGameState = S::Menu;
    // The exit waits half a second, so the rate request below goes out first and the refresh in
    // onClosed reads the button statuses after it.
    CloseRate2Page(0.5f);
    Interface().OnExternalCallFromGame(B::Rate);
  };
  b[{S::Rate, "RateLater"}] = [this] { StaticVariables::mGameState = S::Menu; CloseRate2Page(0.0f); };
}

void MenuPageHandler::onButtonClick(const std::string& btnName) {
  // Plays before the checks, so a blocked or unknown button still clicks audibly.
  if (SoundsHandler::Instance) SoundsHandler::Instance->PlayButtonSound();
  if (transitions_->BlockedByOverlay(btnName)) return;
  auto it = buttons_.find({StaticVariables::mGameState, btnName});
  // A name with no row in the current state is ignored, which is also how presses during a page
  // move end.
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
  // Goes through the normal press path, so an overlay still blocks it: with the restriction popup
  // over the truck page the key is used up but the page stays.
  if (buttons_.count({state, "Back"})) onButtonClick("Back");
  return true;
}

void MenuPageHandler::RewardedVideoRequest() {
  // Captures nothing from the controller, so the answer may arrive after the menu is gone. Coins
  // are left to MyAdsManager, and a video that was not rewarded gives none.
  ServiceKit::Current().ShowRewardVideoWithCallback([](bool rewarded) {
    if (rewarded && MyAdsManager::myScript) MyAdsManager::myScript->VideoSucces_WatchandEarn();
  });
}

void MenuPageHandler::MoreGames() { Interface().OnExternalCallFromGame(B::MoreGames); }

void MenuPageHandler::SocialFreeCash(int callState) {
  Interface().OnExternalCallFromGame(static_cast<B>(callState));
  // Reads the statuses a second after the request, so a reward recorded within that time hides its
  // button; a later one waits for the next refresh.
  Invoke([this] { SetSocialButtonVisibility(); }, 1.0f);
}

// Leave sets the state to None, but mPrevState still holds the page the shop was opened from.
// Opened from the trucks, the shop starts its exit at 0.05 s and the truck page shows at 0.03 s.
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
  LevelDetailsPanel* panel = panel_.get();
  return panel ? panel->SelectedCard() : nullptr;
}

void MenuPageHandler::PlayFromTrucks() {
  LevelDetailsPanel* panel = panel_.get();
  // With a required value of 2, a selected truck of 1 brings up the popup while 2 or 3 goes on to
  // the level. Without a details panel there is no requirement to compare, and play goes ahead.
  if (panel && StaticVariables::iSelectedVehicle < panel->TruckRequired()) {
    ShowRestriction();
    return;
  }
  // No row exists for None, so further presses do nothing while the scene changes.
  StaticVariables::mGameState = S::None;
  // Only the loading page is opened directly; the scene meant to follow it is handed over here, so
  // it must be set before LoadScene.
  StaticVariables::sSceneToBeLoaded = "BrannowTheme";
  engine::Engine::Get().scenes().LoadScene("LoadingPage");
}

// ---- buttons kept in line with progress ----

void MenuPageHandler::SetPlusButtonState(bool Visibility) {
  GameObject* plus = obj_PlusButton.get();
  if (!plus) return;
  plus->SetActive(Visibility);
  // The click animation sits on the plus button's parent, which deactivating the plus does not
  // reach, so it is switched separately.
  if (engine::Transform* parent = plus->transform().parent())
    if (auto* bounce = parent->gameObject()->GetComponent<ButtonClickAnimation>()) bounce->SetEnabled(Visibility);
}

void MenuPageHandler::SetSocialButtonVisibility() {
  ExternalInterfaceHandler& ui = Interface();
  // Pairs each status with the button it governs. A true status hides the button, a false one
  // leaves it as it is, and a button missing from the scene is skipped.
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
  // The argument fills "{0}": "3rd" gives "Required 3rd Truck to play selected Level" in English.
  // Without a card the text falls back to "1st". The text is set before the popup appears.
  UITextObserver::Follow(txt_RestrictionText.get(), "Required {0} Truck to play selected Level", {card ? card->truckReqString : "1st"});
  if (GameObject* o = obj_Restrction.get()) o->SetActive(true);
}

void MenuPageHandler::CloseRestrction() {
  if (GameObject* o = obj_Restrction.get()) o->SetActive(false);
}

void MenuPageHandler::CheckSignInState() { (void)Interface().getSocialButtonStatus(B::SignIn); }

void MenuPageHandler::OnInAppReturn(int mState) {
  switch (static_cast<B>(mState)) {
    case B::RewardVideoAds: {
      // With a reward of 500 and 1200 coins held, the total becomes 1700 and the toast names 500.
      StaticVariables::iTotalCoins += StaticVariables::iCoin_ShopVideo;
      Interface().ShowToastMsg(Tr("Congratulations, {0} Coins Added successfully!!", std::to_string(StaticVariables::iCoin_ShopVideo)));
      break;
    }
    case B::CharacterUnlockVideoAds:
      // Truck results are dropped quietly when there is no truck page to receive them.
      if (TruckSelectionHandler::Instance) TruckSelectionHandler::Instance->OnWatchVideoSuccess();
      break;
    case B::FBShare:
      if (TruckSelectionHandler::Instance) TruckSelectionHandler::Instance->onShareSuccess();
      break;
    default: break;
  }
  // Runs for every result, including those without a case above, because any request may have
  // changed a social button's status.
  SetSocialButtonVisibility();
}
