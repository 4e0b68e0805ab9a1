/*
 * Drives the kit's back key, native dialogs, shares and web exit page against a scripted native
 * object, and checks both what reaches that object and what the game is asked to do. The fixture
 * puts the kit components on one object, runs a frame so they start, then registers itself as the
 * game, so a press on the bridge shows up in its calls and states. Answers come back in two ways:
 * a direct call of the bridge's callback is checked at once, while one sent through native->Answer
 * is checked after a further frame.
 */
#include <string>
#include <vector>

#include "KitTestEnv.h"
#include "kit/core/BridgeManager_Vantrel.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"
#include "sdk/native/DesktopMainActivity.h"

namespace {

// std::get throws when the argument is not a string, so a call with the wrong argument kind fails
// the test here. The index is not checked, so the caller must know the call carries that many
// arguments.
std::string Arg(const sdk::FakeMainActivity::CallRecord& c, size_t i) { return std::get<std::string>(c.args[i]); }

// The fixture plays the game for the kit: it records what the kit asks of it.
class NativeBridgeTest : public KitTest, public KitGame {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    engine::GameObject* o = engine().CreateObject("PluginManager");
    pm = o->AddComponent<PluginManager>();
    pm->SetEnabled(false);  // no start-up sequence: each test sets the state it needs
    o->AddComponent<ServerDataHandler>();
    bridge = o->AddComponent<VantrelLibHandler_Vantrel>();
    stack = o->AddComponent<StackManager>();
    o->AddComponent<BridgeManager_Vantrel>();
    data = o->AddComponent<GameDataHandler>();
    // The components start in this frame. Tests that run no frame of their own rely on it for the
    // native object, its first call and the bridge's link to the stack.
    Frames(1);
    KitGame::Register(this);
  }
  // Keeps the history in states and the current value in state. Tests that assign state directly
  // play the game changing its own screen, which leaves no entry in states.
  void SetGameState(int s) override {
    states.push_back(s);
    state = s;
  }
  int GameState() override { return state; }
  void PauseTruck() override { calls.push_back("pause"); }
  void ResumeTruck() override { calls.push_back("resume"); }
  bool IsPausePanelActive() override { return pausePanel; }
  // With no backKey set the game declines the press, and the kit goes on to its own exit
  // behaviour.
  bool BackKey() override { return backKey && backKey(); }
  // Makes the level the active scene; the frame lets the load take effect before a test presses
  // back.
  void InLevel() {
    engine().scenes().LoadScene("BrannowTheme");
    Frames(1);
  }
  // Turns the connection on as well as choosing the exit page, so a test that needs a given type
  // while offline must clear the flag after this call.
  void Online(int exitPageAdType) {
    pm->isInternetAvailable = true;
    ServerDataHandler::Instance->BaseData.exitPageAdType = exitPageAdType;
  }

  PluginManager* pm = nullptr;
  VantrelLibHandler_Vantrel* bridge = nullptr;
  StackManager* stack = nullptr;
  GameDataHandler* data = nullptr;
  std::vector<int> states;
  int state = KitGame::kStateGamePlay;  // what the game's state reads
  // Pause and resume requests in the order they came. Tests clear it between a press and its
  // answer to tell the two apart.
  std::vector<std::string> calls;
  bool pausePanel = false;
  std::function<bool()> backKey;
};

TEST_F(NativeBridgeTest, StartCreatesTheNativeObjectAndNamesTheAnsweringObject) {
  EXPECT_EQ(native->instances, 1);
  ASSERT_FALSE(native->calls.empty());
  EXPECT_EQ(native->calls[0].method, "Initilize");
  // The name handed to the native side has to match the object that carries the kit components,
  // since answers are addressed by it.
  EXPECT_EQ(Arg(native->calls[0], 0), "PluginManager");
  EXPECT_EQ(stack, bridge->StackManager);
}

TEST_F(NativeBridgeTest, BackRunsTheTopPageOfTheStackAndLeavesItThere) {
  std::vector<std::string> ran;
  auto first = stack->PushUnlessTop(nullptr, [&] { ran.push_back("first"); });
  // Passing the entry that is already on top returns that entry and drops the new callback, so
  // "dup" never runs and the stack still holds one page.
  auto again = stack->PushUnlessTop(first, [&] { ran.push_back("dup"); });
  EXPECT_EQ(again, first);
  auto param = std::make_shared<CallMethod>();
  param->MethodType = MethodType::PARAMETERIZED;
  param->parameter = 42;
  // any_cast needs the exact stored type, so parameter must hold an int; any other type would
  // throw.
  param->function = [&](std::any p) { ran.push_back("param " + std::to_string(std::any_cast<int>(p))); };
  stack->Push(param);
  bridge->OnBackButton();
  auto scene = std::make_shared<CallMethod>();
  scene->MethodType = MethodType::SCENEOBJECTPARAM;
  // This kind of page is handed a scene object when it runs. The null branch records a missing
  // object as a wrong name in the list below instead of crashing.
  scene->functionSceneObject = [&](engine::GameObject* o) { ran.push_back(o ? o->name : "null"); };
  stack->Push(scene);
  bridge->OnBackButton();
  // The presses ran pages without removing them, so first, param and scene are still stacked. Two
  // pops take off scene and param, and the next press reaches first.
  stack->Pop();
  stack->Pop();
  bridge->OnBackButton();
  EXPECT_EQ(ran, (std::vector<std::string>{"param 42", "BTN_BACK", "first"}));
  EXPECT_EQ(stack->pages.size(), 1u);
  EXPECT_TRUE(native->CallsOf("showAlertDialog").empty());
}

TEST_F(NativeBridgeTest, BackWithNothingStackedFollowsTheExitPageType) {
  engine().scenes().LoadScene("MenuScene");
  Frames(1);
  Online(1);
  // With type 1 the presses toggle the web page: the first shows it and the second hides it, which
  // gives one call of each and no dialog.
  bridge->OnBackButton();
  EXPECT_TRUE(bridge->isWebViewShown);
  bridge->OnBackButton();
  EXPECT_FALSE(bridge->isWebViewShown);
  EXPECT_EQ(native->CallsOf("showWebView").size(), 1u);
  EXPECT_EQ(native->CallsOf("hideWebView").size(), 1u);
  // While online, none of these types brings up the exit dialog; type 0 below does.
  for (int type : {2, 5, -1}) {
    Online(type);
    bridge->OnBackButton();
  }
  EXPECT_TRUE(native->CallsOf("showAlertDialog").empty());
  Online(0);
  bridge->OnBackButton();
  ASSERT_EQ(native->CallsOf("showAlertDialog").size(), 1u);
  pm->isInternetAvailable = false;
  // Type 5 showed no dialog while online. Online() has just set the connection flag again, so it
  // is cleared once more below, and the dialog count goes from 1 to 2.
  Online(5);
  pm->isInternetAvailable = false;  // offline: always the exit dialog
  bridge->OnBackButton();
  EXPECT_EQ(native->CallsOf("showAlertDialog").size(), 2u);
}

TEST_F(NativeBridgeTest, BackInTheLevelPausesAndAsksThenNoResumesAndYesQuits) {
  InLevel();
  bridge->OnBackButton();
  EXPECT_EQ(calls, std::vector<std::string>{"pause"});
  // The press itself moves the game to None, before the player has answered, so nothing of the
  // level runs on behind the prompt's state.
  EXPECT_EQ(states, std::vector<int>{KitGame::kStateNone});
  auto alert = native->CallsOf("showAlertDialog").at(0);
  EXPECT_EQ(Arg(alert, 0), "Hauler");
  EXPECT_EQ(Arg(alert, 1), "Do you want to exit");
  EXPECT_EQ(Arg(alert, 2), "Yes");
  EXPECT_EQ(Arg(alert, 3), "No");
  EXPECT_EQ(std::get<bool>(alert.args[4]), false);
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::EXITPAGE);
  // The answer is matched by the button's label, here "No" as shown in the dialog. It takes effect
  // in the frame that follows.
  native->Answer("AlertCallback", "No");
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_EQ(states.back(), KitGame::kStateGamePlay);
  EXPECT_FALSE(engine().quitRequested());
  // Sent without another press after the "No", and it still quits.
  native->Answer("AlertCallback", "yes");
  Frames(1);
  EXPECT_TRUE(engine().quitRequested());
}

// Each answer follows a back press in the level. Only the four answer strings count, and "no"
// never resumes under the pause page; with the page up the press paused nothing, so no answer
// resumes anything.
TEST_F(NativeBridgeTest, ExitAnswersByTheirExactStrings) {
  InLevel();
  struct Case {
    const char* answer;
    bool panel;
    bool resumes;
    bool logs;
  };
  // For example, "NO" without the pause page resumes and writes the scene's log line, while "no"
  // resumes without logging. "nO" and "YES" match no answer, so they neither resume nor quit.
  const Case cases[] = {{"No", true, false, false}, {"NO", false, true, true},   {"no", false, true, false},
                        {"no", true, false, false}, {"nO", false, false, false}, {"YES", false, false, false}};
  for (const auto& c : cases) {
    // The previous press left the state at None, and the truck resumes only if it was driving, so
    // each round has to start from game play.
    state = KitGame::kStateGamePlay;
    pausePanel = c.panel;
    bridge->OnBackButton();
    EXPECT_EQ(calls.empty(), c.panel) << c.answer << ": the press pauses only without the pause page";
    // Drops the "pause" of the press, so that what is found in calls after the answer can only
    // come from the answer.
    calls.clear();
    engine::Log::ClearHistory();
    bridge->AlertCallback(c.answer);
    EXPECT_EQ(!calls.empty(), c.resumes) << c.answer;
    EXPECT_EQ(engine::Log::Contains("BrannowTheme_2:1"), c.logs) << c.answer;
    EXPECT_FALSE(engine().quitRequested()) << c.answer;
    calls.clear();
  }
}

// "No" gives back the screen the prompt replaced: the truck drives again only if it was driving,
// and a screen whose entry ended while the prompt was up keeps its state.
TEST_F(NativeBridgeTest, NoRestoresTheScreenThatWasShowing) {
  InLevel();
  constexpr int kLevelFail = 9, kLevelComplete = 10, kRetriveLevel = 14;
  struct Case {
    int before;
    int duringPrompt;  // what the game set while the prompt was up; None: nothing
    int after;
    bool resumes;
  };
  // In the second row the state is 10, the press makes it None, and "no" puts 10 back without a
  // resume. In the fifth the game sets 14 while the prompt is up, and "no" leaves 14 instead of
  // going back to game play.
  const Case cases[] = {
      {KitGame::kStateGamePlay, KitGame::kStateNone, KitGame::kStateGamePlay, true},
      {kLevelComplete, KitGame::kStateNone, kLevelComplete, false},
      {kLevelFail, KitGame::kStateNone, kLevelFail, false},
      {kRetriveLevel, KitGame::kStateNone, kRetriveLevel, false},
      {KitGame::kStateGamePlay, kRetriveLevel, kRetriveLevel, false},  // the offer's entry ended
      {KitGame::kStateNone, KitGame::kStateNone, KitGame::kStateNone, false},  // a page moving
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    state = c.before;
    bridge->OnBackButton();
    EXPECT_EQ(state, KitGame::kStateNone);
    // The state is None by now. If this press took it as the screen to restore, the first row
    // would end in None instead of game play.
    bridge->OnBackButton();  // a second press while the prompt is up changes nothing
    if (c.duringPrompt != KitGame::kStateNone) state = c.duringPrompt;
    // The first press may have paused the truck; without this clear that entry would be read as a
    // resume.
    calls.clear();
    native->Answer("AlertCallback", "no");
    Frames(1);
    EXPECT_EQ(state, c.after);
    EXPECT_EQ(!calls.empty(), c.resumes);
  }
}

// The game's own step back comes before any exit behaviour; the page stack before the game.
TEST_F(NativeBridgeTest, TheGameTakesTheBackKeyBeforeTheExitPrompt) {
  InLevel();
  int asked = 0;
  bool takes = true;
  backKey = [&] {
    ++asked;
    return takes;
  };
  bridge->OnBackButton();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(calls.empty()) << "the kit pauses nothing itself";
  EXPECT_TRUE(native->CallsOf("showAlertDialog").empty());
  takes = false;  // the main menu: the game leaves it to the kit
  bridge->OnBackButton();
  EXPECT_EQ(native->CallsOf("showAlertDialog").size(), 1u);
  std::vector<std::string> ran;
  stack->PushUnlessTop(nullptr, [&] { ran.push_back("page"); });
  bridge->OnBackButton();
  EXPECT_EQ(ran, std::vector<std::string>{"page"});
  // There were three presses but two questions: the last press was used up by the stacked page and
  // did not reach the game.
  EXPECT_EQ(asked, 2);
}

TEST_F(NativeBridgeTest, PromptAnswers) {
  pm->isInternetAvailable = true;
  // The dialog type decides what an answer means. Setting it directly stands for a dialog on
  // screen, so the callback can be tested without showing one.
  bridge->nativeDialogType = NativeDialogType::SHAREPOPUP;
  bridge->AlertCallback("no");
  EXPECT_TRUE(native->CallsOf("nativeIntentShare").empty());
  bridge->AlertCallback("yes");
  ASSERT_EQ(native->CallsOf("nativeIntentShare").size(), 1u);
  EXPECT_EQ(Arg(native->CallsOf("nativeIntentShare")[0], 0),
            "https://play.google.com/store/apps/details?id=com.vantrel.hauler");

  bridge->nativeDialogType = NativeDialogType::RATEPOPUP;
  bridge->AlertCallback("yes");
  EXPECT_TRUE(data->GameData->isRated);
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://play.google.com/store/apps/details?id=com.vantrel.hauler");

  bridge->nativeDialogType = NativeDialogType::UPDATEPOPUP;
  // "yes" leaves the update dialog pending and loads nothing. The game moves on with "no", or when
  // the player comes back to it, as the next test checks.
  bridge->AlertCallback("yes");
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::UPDATEPOPUP);
  EXPECT_EQ(pm->nextSceneLoads(), 0);
  bridge->AlertCallback("no");
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::NONE);
  EXPECT_EQ(pm->nextSceneLoads(), 1);
}

TEST_F(NativeBridgeTest, ReturningWithTheUpdateDialogPendingContinuesOnce) {
  bridge->ShowAlertDialog("Please Update The Game To Latest Version", "Update", "Cancel", NativeDialogType::UPDATEPOPUP);
  engine().SendApplicationPause(true);
  EXPECT_EQ(pm->nextSceneLoads(), 0);
  // Coming back, not leaving, is what continues. It also resets the dialog type to NONE, so the
  // second leave and return finds nothing pending and the count stays at 1.
  engine().SendApplicationPause(false);
  engine().SendApplicationPause(true);
  engine().SendApplicationPause(false);
  EXPECT_EQ(pm->nextSceneLoads(), 1);
  EXPECT_EQ(bridge->nativeDialogType, NativeDialogType::NONE);
}

TEST_F(NativeBridgeTest, SharesSendThePackageAndTheConfiguredText) {
  pm->isInternetAvailable = true;
  auto& share = ServerDataHandler::Instance->BaseData.Share;
  // The fields are filled in the order Facebook, WhatsApp, Twitter, which differs from the order
  // of the table below.
  share = {"fb text", "wa text", "tw text"};
  struct Case {
    NativeShare target;
    const char* package;
    const char* text;
  };
  // Instagram has no text of its own and is sent the Facebook one.
  const Case cases[] = {{NativeShare::FACEBOOK, "com.facebook.katana", "fb text"},
                        {NativeShare::TWITTER, "com.twitter.android", "tw text"},
                        {NativeShare::WHATSAPP, "com.whatsapp", "wa text"},
                        {NativeShare::INSTAGRAM, "com.instagram.android", "fb text"}};
  for (const auto& c : cases) {
    pm->NativeShare(c.target);
    auto call = native->CallsOf("nativeShare").back();
    EXPECT_EQ(Arg(call, 0), c.package);
    EXPECT_EQ(Arg(call, 1), c.text);
  }
  pm->isInternetAvailable = false;
  pm->NativeShare(NativeShare::FACEBOOK);
  // The four calls are those of the loop. Offline, the share is replaced by a message and the
  // count does not move.
  EXPECT_EQ(native->CallsOf("nativeShare").size(), 4u);
  EXPECT_EQ(Arg(native->CallsOf("showMessage").back(), 0), "Internet Not Available");
}

TEST_F(NativeBridgeTest, MissingShareAppsAreNamedInAToast) {
  const std::pair<const char*, const char*> cases[] = {{"com.facebook.katana", "Facebook App Not Installed"},
                                                       {"com.whatsapp", "WhatsApp Not Installed"},
                                                       {"com.twitter.android", "Twitter App Not Installed"},
                                                       {"com.instagram.android", "Instagram App Not Installed"}};
  for (const auto& [pkg, text] : cases) {
    native->Answer("OnShareAppNotFound", pkg);
    Frames(1);
    EXPECT_EQ(Arg(native->CallsOf("showMessage").back(), 0), text);
  }
  // Neither a package outside the four nor an operation the kit does not know may show a toast, so
  // the count stays at 4.
  native->Answer("OnShareAppNotFound", "com.other");
  native->Answer("NoSuchOperation", "x");
  Frames(1);
  EXPECT_EQ(native->CallsOf("showMessage").size(), 4u);
}

TEST_F(NativeBridgeTest, WebExitPageAnswers) {
  pm->isInternetAvailable = true;
  bridge->isWebViewShown = true;
  bridge->WebViewCallback("no");
  EXPECT_FALSE(bridge->isWebViewShown);
  // An answer that is not one of the fixed words is taken as a package id, and its store page is
  // opened.
  bridge->WebViewCallback("com.vantrel.citybus");
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://play.google.com/store/apps/details?id=com.vantrel.citybus");
  // The file is removed first so that finding it afterwards proves that "close" saved the game
  // data before quitting.
  std::filesystem::remove(data_ / "GameData.dat");
  bridge->WebViewCallback("close");
  EXPECT_TRUE(std::filesystem::exists(data_ / "GameData.dat"));
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(NativeBridgeTest, CallsCarryTheDeclaredArgumentTypes) {
  bridge->ShowLoading();
  bridge->HideIcon(3, 4);
  bridge->SetLocalNotification(7, 86400000LL, "Come back");
  bridge->CancelNotification(7);
  bridge->CreateNotificationChannel("n", "d", "c");
  native->results["isAppInstalled"] = true;
  EXPECT_TRUE(bridge->IsGameAlreadyInstalled("com.x.y"));
  // The native object keeps calls whose method or argument kinds it does not accept in refused, so
  // this one check covers the calls above. The message reads refused[0] only when the check fails,
  // when the list is not empty.
  EXPECT_TRUE(native->refused.empty()) << native->refused[0].method;
  auto n = native->CallsOf("SetNotification").at(0);
  // The value would fit in 32 bits, so it is the std::get on int64_t that proves the delay went
  // out as a 64-bit argument.
  EXPECT_EQ(std::get<std::int64_t>(n.args[1]), 86400000LL);
  EXPECT_EQ(Arg(n, 6), "com.vantrel.hauler");
  EXPECT_EQ(Arg(native->CallsOf("showLoading").at(0), 1), "Wait");
  native->osArch = "aarch64";
  EXPECT_EQ(VantrelLibHandler_Vantrel::GetArchitecture(), "AAR");
  native->osArch = "x86_64";
  EXPECT_EQ(VantrelLibHandler_Vantrel::GetArchitecture(), "X86");
}

TEST(DesktopMainActivity, RefusesUnknownMethodsAndWrongArgumentKinds) {
  // Used directly, without a kit or a bridge. An empty result (monostate) is how a refused call
  // shows.
  sdk::DesktopMainActivity activity;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(activity.Call("launchRockets", {})));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(activity.Call("isAppInstalled", {std::int32_t{5}})));
  // The first argument is 64 bits wide where hideIcon takes 32; the kinds must match exactly and
  // are not converted.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(activity.Call("hideIcon", {std::int64_t{1}, std::int32_t{2}})));
  // The same method with a string does answer, so the refusal above was due to the argument and
  // not the name.
  EXPECT_TRUE(std::holds_alternative<bool>(activity.Call("isAppInstalled", {std::string("com.x.y")})));
}

}  // namespace
