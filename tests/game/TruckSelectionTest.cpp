/*
 * Runs the truck selection page from a fresh install through browsing, buying, the countdown for
 * truck 2, video and share unlocks, and its entry and exit animations. The fixture fixes the
 * clock, supplies server settings and a blank player record, and builds the page hidden with its
 * references wired by hand. Tests then call Make, set any stored state the page should find, call
 * Show, and press its buttons through the handler. Results are read from the visible panels, the
 * saved StaticVariables and the stored countdown end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTestEnv.h"
#include "game/bridge/MyAdsManager.h"
#include "game/menu/DateText.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/TruckSelectionHandler.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/social/GameDataHandler.h"

using engine::DateTime;
using engine::GameObject;

namespace {

// A fixed noon start makes the expected ends exact: 24 hours later is 2026-05-02T12:00:00.
const DateTime kNow = DateTime::Make(2026, 5, 1, 12, 0, 0);

struct TruckSelectionTest : GameTest {
  void SetUp() override {
    GameTest::SetUp();
    engine::Clock::Set(kNow);
    MyAdsManager::EnsureExists();
    GameObject* kit = engine().CreateObject("Kit");
    server_ = kit->AddComponent<ServerDataHandler>();
    server_->BaseData.Vehicle2UnlockTime = 24;
    data_ = kit->AddComponent<GameDataHandler>();
    Frames(1);  // the data handler's start loads (here: makes) the record
    // Replaces the loaded record with a blank one, so each test starts without a countdown end
    // unless it stores one.
    data_->GameData = ::GameData{};
    // Engine frames move this clock on, so it is set back after the frame above.
    engine::Clock::Set(kNow);
  }
  // Parents the object to page_, so call it after Make has created the page.
  GameObject* Child(const std::string& name) {
    GameObject* o = engine().CreateObject(name, page_);
    o->AddComponent<engine::RectTransform>();
    return o;
  }
  engine::Text* TextChild(const std::string& name) { return Child(name)->AddComponent<engine::Text>(); }
  // The page, built hidden; Show() opens it as the menu would.
  TruckSelectionHandler* Make() {
    page_ = engine().CreateObject("TruckSelection");
    // Hidden before the handler is added, so that its start waits until the references below are
    // filled in.
    page_->SetActive(false);
    auto* t = page_->AddComponent<TruckSelectionHandler>();
    GameObject* stage = engine().CreateObject("Stage");
    // The models hang under the stage and not under the page, so hiding the page alone does not
    // hide them.
    for (int i = 1; i <= 8; ++i) t->Trucks.emplace_back(engine().CreateObject("Truck" + std::to_string(i), stage));
    t->obj_TruckStage = stage;
    // In order: speed, capacity, videos needed and price. Truck 6 is i = 5, which gives 65, 90, 7
    // videos and 5000 coins.
    for (int i = 0; i < 8; ++i) t->_TruckDetails.push_back({60 + i * 5, 40 + i * 10, 2 + i, i * 1000});
    t->obj_Next = Child("Next");
    t->obj_Prev = Child("Prev");
    t->obj_Play = Child("Play");
    t->obj_lock = Child("Lock");
    t->obj_Buy = Child("Buy");
    t->txt_TruckCost = TextChild("Cost");
    t->obj_VideoToUnlock = Child("VideoToUnlock");
    t->TimerText = TextChild("Timer");
    t->obj_FbShare = Child("Share");
    t->txt_TruckSpeed = TextChild("Speed");
    t->txt_TruckCapacity = TextChild("Capacity");
    return handler_ = t;
  }
  void Show() {
    // The frame after activation lets the page's start and first update run before anything is
    // checked.
    page_->SetActive(true);
    Frames(1);
  }
  // Which panels show: lock, play, buy, countdown, share.
  std::string Panels() {
    // One digit per panel in the order given above, so "10010" means lock and countdown are
    // showing and the other three are hidden.
    std::string s;
    for (auto* o : {handler_->obj_lock.get(), handler_->obj_Play.get(), handler_->obj_Buy.get(),
                    handler_->obj_VideoToUnlock.get(), handler_->obj_FbShare.get()})
      s += o->activeSelf() ? "1" : "0";
    return s;
  }
  // Returns the number of the one visible truck, 0 when none shows and -1 when several do, so a
  // model left switched on fails the comparison.
  int ActiveTruck() {
    int n = 0;
    for (size_t i = 0; i < handler_->Trucks.size(); ++i)
      if (handler_->Trucks[i]->activeSelf()) n = n ? -1 : static_cast<int>(i) + 1;
    return n;
  }
  std::string End() { return data_->GameData->TimerVehicleUnlock; }

  ServerDataHandler* server_ = nullptr;
  GameDataHandler* data_ = nullptr;
  GameObject* page_ = nullptr;
  TruckSelectionHandler* handler_ = nullptr;
};

TEST_F(TruckSelectionTest, AFreshInstallShowsTruckOneAndOffersEachLockedTruckItsWayIn) {
  Make();
  Show();
  EXPECT_EQ(handler_->iSelectedTruck, 1);
  EXPECT_EQ(ActiveTruck(), 1);
  EXPECT_EQ(Panels(), "01000") << "unlocked: play only";
  EXPECT_EQ(handler_->txt_TruckSpeed->text, "60 kmph");
  EXPECT_EQ(handler_->txt_TruckCapacity->text, "40 gallons");
  EXPECT_FALSE(handler_->obj_Prev->activeSelf());
  EXPECT_TRUE(handler_->obj_Next->activeSelf());
  EXPECT_EQ(StaticVariables::iTotalCoins, 100);

  handler_->OnNextClick();
  EXPECT_EQ(ActiveTruck(), 2);
  EXPECT_EQ(Panels(), "10010") << "truck 2: lock and countdown";
  engine::Clock::Advance(1);
  // Leaving truck 2 and coming back redraws its countdown without running a frame. One second off
  // 24 hours reads 23:59:59.
  handler_->OnPrevClick();
  handler_->OnNextClick();
  EXPECT_EQ(handler_->TimerText->text, "23:59:59");
  for (int truck = 3; truck <= 8; ++truck) {
    handler_->OnNextClick();
    EXPECT_EQ(ActiveTruck(), truck);
    EXPECT_EQ(Panels(), "10100") << truck << ": lock and price";
    EXPECT_EQ(handler_->txt_TruckCost->text, std::to_string((truck - 1) * 1000));
    EXPECT_TRUE(handler_->obj_Prev->activeSelf());
    EXPECT_EQ(handler_->obj_Next->activeSelf(), truck < 8);
  }
  EXPECT_EQ(StaticVariables::iSelectedVehicle, 1) << "looking at locked trucks keeps the selection";
  page_->SetActive(false);
  // Reopening has to go back to truck 1, although truck 8 was on screen when the page closed.
  Show();
  EXPECT_EQ(handler_->iSelectedTruck, 1) << "the page opens on the stored selection";
}

TEST_F(TruckSelectionTest, BuyingWithExactlyThePriceLeavesNothingAndSelectsTheTruck) {
  // Also when the stored unlock string is shorter than one character per truck.
  const char* stored[] = {nullptr, "1", "10"};
  Make();
  for (const char* unlocks : stored) {
    SCOPED_TRACE(unlocks ? unlocks : "(none stored)");
    // Wipes all saved values between cases, coins included, so the balance must be set afterwards.
    // The unlock string must be stored before Show, as the page reads it on opening.
    engine::Preferences::Instance().DeleteAll();
    if (unlocks) engine::Preferences::Instance().SetString("PRAX_VehiclesUnlocked", unlocks);
    // Without this the toast count below would add up over the cases and exceed one.
    kit.calls.clear();
    StaticVariables::iTotalCoins = 2000;
    page_->SetActive(false);
    Show();
    handler_->OnNextClick();
    handler_->OnNextClick();  // truck 3, 2000 coins
    handler_->OnBuy();
    Frames(2);
    EXPECT_EQ(StaticVariables::iTotalCoins, 0);
    EXPECT_EQ(StaticVariables::strUnlockedVehicles.get(), "10100000");
    EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(3));
    EXPECT_EQ(StaticVariables::iSelectedVehicle, 3);
    EXPECT_EQ(Panels(), "01000");
    EXPECT_EQ(kit.Count("ShowToast(Congratulations, Selected Truck is Unlocked..!!)"), 1);
  }
}

TEST_F(TruckSelectionTest, ShortOfCoinsOpensTheShopAndTakesNothing) {
  GameObject* menu = engine().CreateObject("MenuPageHandler");
  // The purchase needs a page handler to switch to the shop, and the handler is also where the
  // return page is recorded.
  auto* pages = menu->AddComponent<MenuPageHandler>();
  Make();
  // One coin below the price of truck 3, the counterpart of the exact 2000 in the test above.
  StaticVariables::iTotalCoins = 1999;
  Show();
  StaticVariables::mGameState = eGAMESTATE::VehicleSelection;
  handler_->OnNextClick();
  handler_->OnNextClick();
  handler_->OnBuy();
  EXPECT_EQ(StaticVariables::iTotalCoins, 1999);
  EXPECT_EQ(StaticVariables::strUnlockedVehicles.get(), "10000000");
  EXPECT_EQ(pages->mPrevState, static_cast<int>(eGAMESTATE::VehicleSelection)) << "the shop will return here";
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None) << "the truck page is being left";
}

TEST_F(TruckSelectionTest, TruckTwosCountdownEndIsFixedOnceAndCountsTimeSpentElsewhere) {
  Make();
  Show();
  EXPECT_EQ(End(), "2026-05-02T12:00:00") << "now + 24 hours, the first time";
  // Computed again after the three hours, the end would now be 16:00 on the same day. Keeping the
  // old one leaves 24 - 3 = 21 hours.
  server_->BaseData.Vehicle2UnlockTime = 1;
  page_->SetActive(false);
  engine::Clock::Advance(3 * 3600);
  Show();
  handler_->OnNextClick();
  EXPECT_EQ(End(), "2026-05-02T12:00:00") << "never recomputed";
  EXPECT_EQ(handler_->TimerText->text, "21:00:00");
  Seconds(1.5);
  EXPECT_EQ(handler_->TimerText->text, "20:59:58");
}

TEST_F(TruckSelectionTest, ACountdownThatEndedWhileClosedUnlocksOnTheFirstFrameShown) {
  // 28 hours before the fixture's clock, so the countdown is over before the page first opens.
  data_->GameData->TimerVehicleUnlock = "2026-04-30T08:00:00";
  Make();
  Show();
  handler_->OnNextClick();
  // The expiry is noticed in the per-frame update, not in the click, so a frame has to pass. The
  // unlock also makes truck 2 the stored selection.
  Frames(1);
  EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(2));
  EXPECT_EQ(StaticVariables::iSelectedVehicle, 2);
  EXPECT_EQ(Panels(), "01000");
}

TEST_F(TruckSelectionTest, TheCountdownShowsHoursOfTheDayAndUnlocksWhenItRunsOut) {
  // 25 hours is one day and one hour, and whole days are dropped from the display.
  data_->GameData->TimerVehicleUnlock = DateText::Format(kNow.AddSeconds(25 * 3600));
  Make();
  Show();
  handler_->OnNextClick();
  EXPECT_EQ(handler_->TimerText->text, "01:00:00") << "a day and an hour shows the hour only";
  EXPECT_EQ(TruckSelectionHandler::FormatCountdown(3 * 3600 + 4 * 60 + 5), "03:04:05");
  data_->GameData->TimerVehicleUnlock = DateText::Format(kNow.AddSeconds(2));
  // Going away and back makes the page pick up the end time just stored in the record.
  handler_->OnPrevClick();
  handler_->OnNextClick();
  // One second is still inside the two-second countdown; the 1.1 s that follow take it past the
  // end.
  Seconds(1.0);
  EXPECT_FALSE(StaticVariables::IsVehicleUnlocked(2));
  Seconds(1.1);
  EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(2));
  EXPECT_EQ(Panels(), "01000");
}

TEST_F(TruckSelectionTest, AnUnreadableOrMissingEndStartsTheCountdownAfresh) {
  // The last string has the right shape but names a day that does not exist, so it must be
  // rejected like the others.
  for (const char* stored : {"", "not a date", "2026-02-31T00:00:00"}) {
    data_->GameData->TimerVehicleUnlock = stored;
    // A bare handler with no game object is enough, because the method works on the shared record,
    // the server settings and the clock. No frames run here, so the clock stays at noon for each
    // case.
    TruckSelectionHandler fresh;
    fresh.setDefualtTimerToUnlock();
    EXPECT_EQ(End(), "2026-05-02T12:00:00") << stored;
  }
  data_->GameData->TimerVehicleUnlock = "5/3/2026 6:00:00 PM";
  TruckSelectionHandler fresh;
  fresh.setDefualtTimerToUnlock();
  // The text is compared character for character: a valid end is neither moved nor rewritten in
  // the newer format.
  EXPECT_EQ(End(), "5/3/2026 6:00:00 PM") << "a readable older form is kept";
}

TEST_F(TruckSelectionTest, WithNoUnlockTimeTruckTwoOpensTheFirstTimeItIsShown) {
  // With zero hours the end equals the moment it is set, so the countdown has already run out by
  // the first frame that shows truck 2.
  server_->BaseData.Vehicle2UnlockTime = 0;
  Make();
  Show();
  handler_->OnNextClick();
  Frames(1);
  EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(2));
}

TEST_F(TruckSelectionTest, TheSecondTruckClaimShowsTruckTwoOnceThenTheStoredSelection) {
  StaticVariables::strUnlockedVehicles = "11000000";
  // Set before Show because opening the page uses up the flag: it shows truck 2, stores it as the
  // selection and clears the flag.
  StaticVariables::T2ndVehicleClaimed = true;
  Make();
  Show();
  EXPECT_EQ(handler_->iSelectedTruck, 2);
  EXPECT_FALSE(StaticVariables::T2ndVehicleClaimed);
  EXPECT_EQ(StaticVariables::iSelectedVehicle, 2);
  // Truck 1 is unlocked, so stepping back to it stores it as the selection, unlike browsing past
  // locked trucks. The second opening therefore shows truck 1.
  handler_->OnPrevClick();
  page_->SetActive(false);
  Show();
  EXPECT_EQ(handler_->iSelectedTruck, 1);
}

TEST_F(TruckSelectionTest, VideosCountPerTruckAndShareAlwaysUnlocksTruckThree) {
  Make();
  Show();
  for (int i = 0; i < 5; ++i) handler_->OnNextClick();  // truck 6 needs 7 videos
  // Each reward adds one to a counter saved under the truck's own number. Six leave truck 6
  // locked, the seventh opens it, and the counter of truck 5 stays at zero.
  for (int n = 1; n <= 6; ++n) {
    handler_->OnWatchVideoSuccess();
    EXPECT_EQ(engine::Preferences::Instance().GetInt("Video_6", 0), n);
    EXPECT_FALSE(StaticVariables::IsVehicleUnlocked(6));
  }
  handler_->OnWatchVideoSuccess();
  EXPECT_TRUE(StaticVariables::IsVehicleUnlocked(6));
  EXPECT_EQ(engine::Preferences::Instance().GetInt("Video_5", 0), 0);
  // Truck 6 is still on screen here, which shows that the share reward goes to truck 3 whatever is
  // being viewed.
  handler_->onShareSuccess();
  EXPECT_EQ(StaticVariables::strUnlockedVehicles.get(), "10100100");
}

TEST_F(TruckSelectionTest, AStoredSelectionOutsideTheTrucksStillShowsARealTruck) {
  // 12 is beyond the eight trucks and is brought down to the last one, which keeps the index into
  // Trucks valid.
  StaticVariables::iSelectedVehicle = 12;
  Make();
  Show();
  EXPECT_EQ(handler_->iSelectedTruck, 8);
  EXPECT_EQ(ActiveTruck(), 8);
}

TEST_F(TruckSelectionTest, TheEntrySlidesThePartsInAndOnlyThenSetsTheState) {
  Make();
  GameObject* details = Child("Details");
  GameObject* free = Child("FreeCashBtn");
  handler_->obj_TruckDetailsUI = details;
  handler_->obj_FreeCashBtn = free;
  handler_->obj_ScalingButtons = {handler_->obj_Next, handler_->obj_Prev};
  Show();
  // Cleared so that the later change of state can come from the entry animation alone.
  StaticVariables::mGameState = eGAMESTATE::None;
  handler_->EntryAnimation(eGAMESTATE::VehicleSelection, 0.0f);
  Frames(1);
  // Both parts start away from their resting places, at -275 and 350, and end at 120 and 38.
  EXPECT_EQ(details->GetComponent<engine::RectTransform>()->anchoredPosition().x, -275.0f);
  EXPECT_EQ(free->GetComponent<engine::RectTransform>()->anchoredPosition().x, 350.0f);
  // Fade 0.15 + 0.25, two buttons 0.3, details 0.35, free cash 0.15.
  Seconds(1.1);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  Seconds(0.2);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::VehicleSelection);
  Seconds(0.3);
  EXPECT_NEAR(details->GetComponent<engine::RectTransform>()->anchoredPosition().x, 120.0f, 0.5f);
  EXPECT_NEAR(free->GetComponent<engine::RectTransform>()->anchoredPosition().x, 38.0f, 0.5f);
  handler_->ExitAnimation();
  Seconds(0.12);
  EXPECT_FALSE(page_->activeSelf());
  EXPECT_FALSE(handler_->obj_TruckStage->activeSelf()) << "the models leave with the page";
}

}  // namespace
