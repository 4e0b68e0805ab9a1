// The designed rate pop-up, the exit page and the follow rewards.
#include "KitTestEnv.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "kit/analytics/AnalyticsHandler_Vantrel.h"
#include "kit/analytics/GameAnalytics_Handler_Vantrel.h"
#include "kit/core/ExitGamePage.h"
#include "kit/core/KitGame.h"
#include "kit/core/OnClickRate.h"
#include "kit/core/PluginManager.h"
#include "kit/core/RatePopHandler.h"
#include "kit/core/RatePopUp_Vantrel.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/SocialButtonEvents.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"
#include "sdk/analytics/AnalyticsPipeline.h"
#include "sdk/native/WebLinks.h"

namespace {

// Records the coins the kit pays.
struct CoinGame : KitGame {
  // Sums the coins of each payment instead of keeping the last one, so a reward paid twice shows
  // up as 2000 where 1000 is due.
  int paid = 0;
  void AddCoins(int coins, bool) override { paid += coins; }
};

}  // namespace

// Puts the kit's components on one object and registers a CoinGame to receive the payments. The
// pop-up, the exit page and the menus are not built here, so each test makes the ones it needs,
// after the kit's instances exist.
class KitPromptsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The kit is given the address of a fixture member. That holds because TearDown ends the
    // engine before the fixture's members are destroyed.
    KitGame::Register(&game);
    kit = engine().CreateObject("PluginManager");
    kit->AddComponent<MainThread>();
    // Disabled so that its own start-up flow does not run in the middle of a test.
    // PluginManager::Instance still works, and the link tests press its buttons.
    kit->AddComponent<PluginManager>()->SetEnabled(false);
    kit->AddComponent<ServerDataHandler>();
    kit->AddComponent<VantrelLibHandler_Vantrel>();
    kit->AddComponent<StackManager>();
    kit->AddComponent<AnalyticsHandler_Vantrel>();
    kit->AddComponent<GameAnalytics_Handler_Vantrel>();
    auto* data = kit->AddComponent<GameDataHandler>();
    // The tests write isRated straight through GameData, so a default record has to be in place
    // first.
    data->GameData.emplace();
    ServerDataHandler::Instance->BaseData.RatePopUp.isEnabled = true;
    // Level 7 serves below as a listed level and 5 as an unlisted one.
    ServerDataHandler::Instance->BaseData.RatePopUp.levelNumbers = {3, 7};
    Frames(1);
  }
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) { return engine().CreateObject(name, parent); }
  // An inactive exit page laid out as the shipped one: the picture and its stand-in text sit in
  // the page's box.
  engine::GameObject* InactiveExitPage() {
    engine::GameObject* page = engine().CreateObject("ExitGamePage");
    // Switched off before any component is added, so the page opens for the first time when a test
    // activates it.
    page->SetActive(false);
    engine::GameObject* game = Child(Child(page, "Box"), "ExitGame");
    Child(game, "ExitPicture");
    Child(game, "ExitNoPicture");
    return page;
  }
  // The pop-up as the first scene lays it out: Box/Stars/"0".."4" (each with its filled image),
  // Box/RateButton, Box/ThankYouButton, Box/LaterButton.
  RatePopUp_Vantrel* MakePopUp() {
    engine::GameObject* holder = engine().CreateObject("KitCanvas");
    engine::GameObject* popup = Child(holder, "RatePopUp");
    // The pop-up starts closed, while its holder stays active and carries the RatePopHandler that
    // opens it.
    popup->SetActive(false);
    engine::GameObject* box = Child(popup, "Box");
    engine::GameObject* stars = Child(box, "Stars");
    for (int i = 0; i < 5; ++i) {
      // Star names count from zero and selectedStars counts from one: tapping "2" selects three
      // stars.
      engine::GameObject* star = Child(stars, std::to_string(i));
      Child(star, "Filled");
      star->AddComponent<engine::Button>()->reportName = false;
      star->AddComponent<OnClickRate>();
    }
    for (const char* name : {"RateButton", "ThankYouButton", "LaterButton"}) Child(box, name);
    // The whole layout exists by the time these two components are added, so either can look up
    // its children at once.
    auto* component = popup->AddComponent<RatePopUp_Vantrel>();
    holder->AddComponent<RatePopHandler>();
    return component;
  }
  engine::GameObject* Find(const std::string& path) { return engine().Find(path); }
  // Find passes over inactive objects, so a null result means hidden. While the pop-up is closed,
  // every star therefore reads as not filled; the same holds for Shown.
  bool Filled(int star) { return Find("KitCanvas/RatePopUp/Box/Stars/" + std::to_string(star) + "/Filled") != nullptr; }
  // Goes through the button's own click, as a player's tap does. The pop-up must be open, because
  // otherwise Find returns null here.
  void Tap(int star) { Find("KitCanvas/RatePopUp/Box/Stars/" + std::to_string(star))->GetComponent<engine::Button>()->Click(); }
  bool Shown(const char* name) { return Find(std::string("KitCanvas/RatePopUp/Box/") + name) != nullptr; }

  CoinGame game;
  engine::GameObject* kit = nullptr;
};

// Only the first case meets all three conditions. Each of the others breaks exactly one of them:
// the level is not listed, the pop-up is disabled, or the player has already rated.
TEST_F(KitPromptsTest, OpensOnlyAfterAListedLevelWhileNotRated) {
  MakePopUp();
  struct Case {
    int level;
    bool enabled, rated, opens;
  };
  for (Case c : {Case{7, true, false, true}, Case{5, true, false, false}, Case{7, false, false, false}, Case{7, true, true, false}}) {
    SCOPED_TRACE(c.level);
    ServerDataHandler::Instance->BaseData.RatePopUp.isEnabled = c.enabled;
    GameDataHandler::Instance->GameData->isRated = c.rated;
    // Closed before each case, or the pop-up opened by the first case would still be active and
    // pass for an opening in the next ones.
    RatePopHandler::Instance->RatePopObj->SetActive(false);
    RatePopHandler::Instance->ShowRatePopUp(c.level);
    EXPECT_EQ(RatePopHandler::Instance->RatePopObj->activeSelf(), c.opens);
  }
}

TEST_F(KitPromptsTest, StarsChooseBetweenThanksAndTheStore) {
  MakePopUp();
  RatePopHandler::Instance->ShowRatePopUp(7);
  auto* popup = RatePopUp_Vantrel::Instance.get();
  EXPECT_EQ(popup->selectedStars, 0);
  // The later button depends on isNotNowButton, which is turned on only for the second opening
  // below.
  EXPECT_FALSE(Shown("LaterButton"));
  // The third star gives a selection of 3, which fills stars 0 to 2 and offers thanks. The tap on
  // the fourth star further down gives 4 and swaps that button for the store one, so the boundary
  // lies between three and four stars.
  Tap(2);
  EXPECT_EQ(popup->selectedStars, 3);
  EXPECT_TRUE(Filled(0) && Filled(1) && Filled(2));
  EXPECT_FALSE(Filled(3) || Filled(4));
  EXPECT_TRUE(Shown("ThankYouButton"));
  EXPECT_FALSE(Shown("RateButton"));
  Tap(3);
  EXPECT_EQ(popup->selectedStars, 4);
  EXPECT_TRUE(Filled(3));
  EXPECT_FALSE(Shown("ThankYouButton"));
  EXPECT_TRUE(Shown("RateButton"));
  // Reopening starts over.
  RatePopHandler::Instance->RatePopObj->SetActive(false);
  // Changed while the pop-up is closed, so it is the next opening that has to pick the flag up.
  ServerDataHandler::Instance->BaseData.RatePopUp.isNotNowButton = true;
  RatePopHandler::Instance->ShowRatePopUp(7);
  EXPECT_EQ(popup->selectedStars, 0);
  EXPECT_FALSE(Filled(0));
  EXPECT_TRUE(Shown("LaterButton"));
}

// Rating and thanking are kept at once (a crash afterwards keeps them); later keeps nothing.
TEST_F(KitPromptsTest, AnswersAreSavedAtOnceAndRatingOpensTheStoreOnce) {
  // The flag rated is expected both in memory and in the saved file, store tells whether a link is
  // opened, and page is the name expected in the last design event.
  struct Case {
    const char* button;
    bool rated, store;
    const char* page;
  };
  for (Case c : {Case{"LaterButton", false, false, "New_RatePop_later_Button_Clicked"},
                 Case{"ThankYouButton", true, false, "New_RatePop_Thankyou_Button_Clicked"},
                 Case{"RateButton", true, true, "New_RatePop_Rate_Button_Clicked"}}) {
    SCOPED_TRACE(c.button);
    GameDataHandler::Instance->GameData->isRated = false;
    // Puts the unrated state on disk before the click. Without it the true saved by the thanks
    // case would still be in the file and would hide a rate button that saves nothing.
    GameDataHandler::Instance->CheckInItSave();
    // The first case builds the pop-up and the later ones reuse it. A second build would leave two
    // objects under the same KitCanvas path.
    if (!RatePopUp_Vantrel::Instance) MakePopUp();
    RatePopHandler::Instance->RatePopObj->SetActive(true);
    // The list of opened links grows over the whole test, so each case compares only what its own
    // click added.
    const size_t opened = engine::Application::openedUrls().size();
    // Called by name without any star tapped, so this checks what an answer does and not which
    // button is on offer.
    RatePopUp_Vantrel::Instance->OnButtonClick(c.button);
    EXPECT_FALSE(RatePopHandler::Instance->RatePopObj->activeSelf());
    EXPECT_EQ(GameDataHandler::Instance->GameData->isRated, c.rated);
    EXPECT_EQ(engine::Application::openedUrls().size() - opened, c.store ? 1u : 0u);
    EXPECT_EQ(sdk::AnalyticsPipeline::Get().stats("design").last["name"], c.page);
    // What is on disk now is what a killed program would find on its next start.
    const std::string saved = GameDataHandler::getLocalGameData((data_ / "GameData.dat").string());
    EXPECT_NE(saved.find(c.rated ? "\"isRated\":true" : "\"isRated\":false"), std::string::npos) << saved;
  }
  // Counted over all three cases together: exactly one of the answers shows a toast.
  const auto toasts = native->CallsOf("showMessage");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(std::get<std::string>(toasts[0].args[0]), "Thank You for Your Feedback");
}

// Every link ends in the application's opener, started for real here (not headless): one that
// does not open shows why, through whichever kit button asked for it.
TEST_F(KitPromptsTest, ALinkThatDoesNotOpenSaysWhy) {
  engine::Application::SetHeadless(false);
  ServerDataHandler::Instance->BaseData.MoreGames = "com.vantrel.cargo";
  struct Case {
    const char* what;
    std::string opener;
    std::function<void()> press;
    const char* toast;  // nullptr: none
  };
  // A path inside the test's fresh data folder, where no such program exists, so starting it fails
  // on every machine.
  const std::string missing = (data_ / "no-such-opener").string();
  const Case cases[] = {
      {"more games without an opener", missing, [] { PluginManager::Instance->MoreGames(); }, "No Web Browser Available"},
      {"rate us without an opener", missing, [] { PluginManager::Instance->RateUS(); }, "No Web Browser Available"},
      {"a store link with no valid package", "true", [] { sdk::WebLinks::Open("market://details?id=not a package"); },
       "Link Not Available"},
      {"an address of another scheme", "true", [] { engine::Application::OpenURL("file:///etc/passwd"); }, "Link Not Available"},
      {"more games with a working opener", "true", [] { PluginManager::Instance->MoreGames(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The command "true" ends with success and does nothing, so links given to it count as opened
    // without a browser. A toast in those cases must therefore come from the check of the address,
    // not from the opener.
    engine::Settings::Set("Application.openUrlCommand", c.opener);
    const size_t before = native->CallsOf("showMessage").size();
    c.press();
    const auto toasts = native->CallsOf("showMessage");
    // This has to be an assertion that stops the test, because the next line reads the last toast
    // and needs one to exist.
    ASSERT_EQ(toasts.size() - before, c.toast ? 1u : 0u);
    if (c.toast) EXPECT_EQ(std::get<std::string>(toasts.back().args[0]), c.toast);
  }
}

TEST_F(KitPromptsTest, ExitPageHoldsOneStackEntryAndClosingRemovesItsOwn) {
  engine::GameObject* page = InactiveExitPage();
  auto* exit = page->AddComponent<ExitGamePage>();
  auto& pages = VantrelLibHandler_Vantrel::Instance->StackManager->pages;
  // Opened, closed and opened again: a page that added an entry at each opening and removed none
  // would leave two on the stack.
  page->SetActive(true);
  page->SetActive(false);
  page->SetActive(true);
  ASSERT_EQ(pages.size(), 1u);
  // Without a decodable picture the page shows its own text instead.
  EXPECT_FALSE(exit->hasPicture());
  EXPECT_NE(engine().Find("ExitGamePage/Box/ExitGame/ExitNoPicture"), nullptr);
  // Another page registers on top; closing the exit page leaves that entry alone.
  auto other = std::make_shared<CallMethod>();
  pages.push_back(other);
  // The stack now holds the exit page's entry with the other one above it. Closing must take out
  // its own entry from below; simply popping the top would remove the other page's.
  exit->cancleQuit();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages.back(), other);
  EXPECT_FALSE(page->activeSelf());
}

// Decoded at four bytes a pixel, this picture would take 100000 x 100000 x 4 bytes, or 40 GB. The
// page has to give it up and show its text, just as it does without a picture.
TEST_F(KitPromptsTest, APictureTooLargeIsNotDecoded) {
  // A PNG header that claims 100000 x 100000 pixels.
  const unsigned char header[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  // The length is passed explicitly because the header contains zero bytes, which would end a
  // plain C string early.
  PluginManager::Instance->gameExitTexture.assign(reinterpret_cast<const char*>(header), sizeof header);
  engine::GameObject* page = InactiveExitPage();
  auto* exit = page->AddComponent<ExitGamePage>();
  page->SetActive(true);
  EXPECT_FALSE(exit->hasPicture());
  EXPECT_EQ(engine().Find("ExitGamePage/Box/ExitGame/ExitPicture"), nullptr);
  EXPECT_NE(engine().Find("ExitGamePage/Box/ExitGame/ExitNoPicture"), nullptr);
}

// A second tap before the buttons refresh, or a second route in, pays nothing more.
TEST_F(KitPromptsTest, EachFollowRewardIsPaidOnce) {
  auto* social = engine().CreateObject("Menu")->AddComponent<SocialButtonEvents>();
  Frames(1);
  // No frame runs between the two calls, so the second one arrives while the first reward is still
  // waiting to be paid.
  social->LikeGame();
  social->LikeGame();
  // The mark is stored before any coins arrive, which is what lets the second call see that the
  // reward is already taken.
  EXPECT_EQ(engine::Preferences::Instance().GetString("liked", ""), "True");
  // 40 frames of 1/60 s are about 0.67 s, enough to outlast the half-second wait before the coins
  // are paid.
  Frames(40);
  EXPECT_EQ(game.paid, 1000);
  social->Follow();
  Frames(40);
  // Here the second call comes after the payment instead of during the wait. The total grows by
  // 1000 once, from 1000 to 2000.
  social->Follow();
  Frames(40);
  EXPECT_EQ(game.paid, 2000);
  EXPECT_TRUE(SocialButtonEvents::getSocialButtonsStatus(2));
  EXPECT_FALSE(SocialButtonEvents::getSocialButtonsStatus(3));
  // Storing the text "False" still turns this status to true, so the status does not follow the
  // wording of the stored value.
  engine::Preferences::Instance().SetString("instafollow", "False");
  EXPECT_TRUE(SocialButtonEvents::getSocialButtonsStatus(3));
}

// The wait dies inside the half second (here with the menu that ran it, as after a quit): the
// bonus stays due and the next menu pays it, once.
TEST_F(KitPromptsTest, ABonusCutOffInItsWaitIsPaidOnceByTheNextMenu) {
  engine::GameObject* menu = engine().CreateObject("Menu");
  auto* social = menu->AddComponent<SocialButtonEvents>();
  Frames(1);
  social->Subscribe();
  // Destroyed in the same frame as the call, so the wait has no chance to finish. The frames after
  // it show that nothing else pays in the meantime.
  engine().Destroy(menu);
  Frames(40);
  EXPECT_EQ(game.paid, 0);
  // Nobody calls Subscribe on this menu: adding the component and running frames is enough to pay
  // what is due. The third menu then finds nothing left.
  engine().CreateObject("Menu2")->AddComponent<SocialButtonEvents>();
  Frames(40);
  EXPECT_EQ(game.paid, 1000);
  engine().CreateObject("Menu3")->AddComponent<SocialButtonEvents>();
  Frames(40);
  EXPECT_EQ(game.paid, 1000);
}
