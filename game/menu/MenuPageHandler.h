#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/menu/LevelTexts.h"
#include "game/state/eGAMESTATE.h"

namespace engine {
class Image;
class Text;
}
class LevelDetails;
class SwipeControl;

// The menu scene's controller: shows and hides every menu page with short step sequences,
// picks the first page, routes every menu button by its name (a button acts only in the state
// of the page that owns it, and the state is None while pages move), keeps the sound, plus and
// social buttons in line with the stored progress, and fills the level page's details panel.
class MenuPageHandler : public engine::Component, public engine::ButtonClickHandler {
 public:
  // The controller while it is enabled.
  static inline MenuPageHandler* Instance = nullptr;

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
  // Level page: the cards, the details panel, the carousel, the play button and their texts.
  std::vector<engine::Ref<LevelDetails>> _lvlObjects;
  engine::Ref<engine::Text> txt_levelTitle, txt_LevelTime, txt_TruckReq, txt_Gamehints;
  engine::Ref<SwipeControl> _ctrl;
  engine::Ref<engine::GameObject> obj_PlayBtn;
  std::vector<std::string> LevelHints = LevelTexts::TruckRequirements();
  std::vector<std::string> GameHints = LevelTexts::DrivingHints();
  int currentVal = -1;
  int RequiredTruck = -1;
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
  void ShowMenuPage(float delay);
  void CloseMenuPage(float delay);
  void ShowLevelsPage(float delay);
  void CloseLevelsPage(float delay);
  void ShowTrucksPage(float delay);
  void CloseTrucksPage(float delay);
  void ShowShopPage(float delay);
  void CloseShopPage(float delay);
  void ShowFreeCashPage(float delay);
  void CloseFreeCashPage(float delay);
  void ShowSettingsPage(float delay);
  void CloseSettingsPage(float delay);
  void ShowDailyBonusPage(float delay);
  void CloseDailyBonusPage(float delay);
  void ShowRate1Page(float delay);
  void CloseRate1Page(float delay);
  void ShowRate2Page(float delay);
  void CloseRate2Page(float delay);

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
  // Fills the details panel when the carousel's card changed.
  void UpdateLevelDetails();

  // Seconds after the main menu is shown before the daily bonus popup may open.
  static constexpr float kDailyBonusDelay = 3.0f;

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  enum class PageId { Menu, LevelSelection, TruckSelection, Shop, FreeCash, Settings, DailyBonus, Rate1, Rate2 };
  enum class Plus { Show, Hide, Keep };
  struct Page {
    engine::Ref<engine::GameObject> object;
    eGAMESTATE endState;
    Plus plus;
  };
  using Action = std::function<void()>;

  Page& PageOf(PageId id);
  void Show(PageId id, float delay);
  void Close(PageId id, float delay);
  // Sets the state to None and closes the page.
  void Leave(PageId id, float delay);
  engine::Co ShowSequence(PageId id, float delay);
  engine::Co CloseSequence(PageId id, float delay);
  engine::Co DailyBonusCheck(int check);
  void StartEntry(PageId id);
  void StartExit(PageId id);
  bool MenuIsCurrentPage() const;
  static bool IsPopup(PageId id);
  // Whether a popup or the language page is up, or a popup's show is scheduled.
  bool OverlayUp() const;
  // While an overlay is up only its own buttons act: the top bar above it, and anything a
  // script reaches beneath it, stay inert.
  bool BlockedByOverlay(const std::string& btnName) const;
  void RewardedVideoRequest();
  void MoreGames();
  void SocialFreeCash(int callState);
  void ShopBack();
  void PlayFromTrucks();
  void BuildButtonTable();
  void SetPlayButtonLocked(bool locked);
  // Multiplies `tint` into every graphic below `parent`.
  static void DimGraphicsUnder(engine::GameObject* parent, glm::vec4 tint);
  // The card of StaticVariables::iSelectedLevel, or null.
  LevelDetails* SelectedCard() const;

  std::map<PageId, Page> pages_;
  std::map<std::pair<eGAMESTATE, std::string>, Action> buttons_;
  // The full page last shown (popups excluded), and whether it is being left.
  PageId current_ = PageId::Menu;
  bool leaving_ = false;
  // Popup shows scheduled but not yet on screen.
  int pendingPopups_ = 0;
  // Only the latest daily bonus check may open the popup.
  int bonusCheck_ = 0;
  // The language page of the scene (an overlay the controller does not show itself).
  engine::Ref<engine::GameObject> languagePage_;
  // The play button's authored colour, which the lock tint multiplies.
  std::optional<glm::vec4> playButtonColor_;
};
