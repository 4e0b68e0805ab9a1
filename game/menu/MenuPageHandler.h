#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/menu/MenuPageTransitions.h"
#include "game/state/eGAMESTATE.h"

namespace engine {
class Image;
class Text;
}
class LevelDetails;
class LevelDetailsPanel;

// The menu scene's controller: shows and hides every menu page (through MenuPageTransitions),
// picks the first page, routes every menu button by its name (a button acts only in the state
// of the page that owns it, and the state is None while pages move), and keeps the sound, plus
// and social buttons in line with the stored progress. The level page's details panel is the
// LevelDetailsPanel beside it.
class MenuPageHandler : public engine::Component, public engine::ButtonClickHandler {
 public:
  // The controller while it is enabled.
  static inline engine::Ref<MenuPageHandler> Instance;

  // Pages.
  engine::Ref<engine::GameObject> obj_Menu, obj_LevelSelection, obj_TruckSelection, obj_Shop, obj_FreeCashPage,
      obj_Settings, obj_DailyBonus, obj_Rate1, obj_Rate2;
  engine::Ref<engine::GameObject> obj_PlusButton;
  // Present on the controller; no logic reads them.
  engine::Ref<engine::GameObject> obj_FreeCash;
  engine::Ref<engine::Text> txt_SignInText;
  // The page the coin shop returns to.
  int mPrevState = static_cast<int>(eGAMESTATE::Menu);
  engine::Ref<engine::GameObject> btn_Rate, btn_FC_FB, btn_FC_INSTA, btn_FC_TWEET, btn_FC_YOUTUBE;
  // The truck restriction popup.
  engine::Ref<engine::Text> txt_RestrictionText;
  engine::Ref<engine::GameObject> obj_Restrction;

  // The only entry for menu buttons (scene buttons pass their fixed name).
  void onButtonClick(const std::string& btnName);
  void OnButtonClick(const std::string& buttonName) override { onButtonClick(buttonName); }
  // The back key: a page with a "Back" button goes back as that button does. False on the main
  // menu, where the kit asks whether to leave the game.
  bool OnBackKey();

  // Page sequences: each waits `delay` seconds first.
  void ShowMenuPage(float delay) { Show(PageId::Menu, delay); }
  void CloseMenuPage(float delay) { Close(PageId::Menu, delay); }
  void ShowLevelsPage(float delay) { Show(PageId::LevelSelection, delay); }
  void CloseLevelsPage(float delay) { Close(PageId::LevelSelection, delay); }
  void ShowTrucksPage(float delay) { Show(PageId::TruckSelection, delay); }
  void CloseTrucksPage(float delay) { Close(PageId::TruckSelection, delay); }
  void ShowShopPage(float delay) { Show(PageId::Shop, delay); }
  void CloseShopPage(float delay) { Close(PageId::Shop, delay); }
  void ShowFreeCashPage(float delay) { Show(PageId::FreeCash, delay); }
  void CloseFreeCashPage(float delay) { Close(PageId::FreeCash, delay); }
  void ShowSettingsPage(float delay) { Show(PageId::Settings, delay); }
  void CloseSettingsPage(float delay) { Close(PageId::Settings, delay); }
  void ShowDailyBonusPage(float delay) { Show(PageId::DailyBonus, delay); }
  void CloseDailyBonusPage(float delay) { Close(PageId::DailyBonus, delay); }
  void ShowRate1Page(float delay) { Show(PageId::Rate1, delay); }
  void CloseRate1Page(float delay) { Close(PageId::Rate1, delay); }
  void ShowRate2Page(float delay) { Show(PageId::Rate2, delay); }
  void CloseRate2Page(float delay) { Close(PageId::Rate2, delay); }

  void SetPlusButtonState(bool Visibility);
  // Hides the social reward and rate buttons whose reward was taken; never shows one again.
  void SetSocialButtonVisibility();
  void checkForSoundButtons();
  void ShowRestriction();
  void CloseRestrction();
  // Result of an interface request (an eBUTTON_CALL_STATE value).
  void OnInAppReturn(int mState);
  void OnSignedInResponse() {}
  void OnSignedOutResponse() {}
  void CheckSignInState();
  // Fills the details panel (LevelDetailsPanel) when the carousel's card changed.
  void UpdateLevelDetails();

  // Seconds after the main menu is shown before the daily bonus popup may open.
  static constexpr float kDailyBonusDelay = MenuPageTransitions::kDailyBonusDelay;

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  using PageId = MenuPageTransitions::PageId;
  using Action = std::function<void()>;

  void RewardedVideoRequest();
  void MoreGames();
  void SocialFreeCash(int callState);
  void ShopBack();
  void PlayFromTrucks();
  void BuildButtonTable();
  // The card of the selected level, or null without a details panel.
  LevelDetails* SelectedCard() const;
  // Starts a page move (the transitions are made in Awake).
  void Show(PageId id, float delay) { transitions_->Show(id, delay); }
  void Close(PageId id, float delay) { transitions_->Close(id, delay); }
  void Leave(PageId id, float delay) { transitions_->Leave(id, delay); }

  engine::Ref<MenuPageTransitions> transitions_;
  engine::Ref<LevelDetailsPanel> panel_;
  std::map<std::pair<eGAMESTATE, std::string>, Action> buttons_;
};
