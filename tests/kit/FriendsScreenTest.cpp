// The friends screen as shipped in the menu scene, over the scripted social SDK: the login state,
// the rows built from the friends list, the requests grouped by sender, the selection, asking
// and receiving.
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "KitTestEnv.h"
#include "app/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/core/BridgeManager_Vantrel.h"
#include "kit/core/PluginManager.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/FacebookFriendsHandler.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "kit/social/FacebookRequestFriendsHandler.h"
#include "kit/social/LoginHandler.h"
#include "kit/social/UserItem.h"
#include "sdk/social/FakeSocialSdk.h"
#include "sdk/social/SocialSdks.h"

using nlohmann::json;

namespace {

const std::string kFriendsPath = FacebookHandler_Vantrel::kFriendsPath;
const std::string kRequestsPath = FacebookHandler_Vantrel::kAppRequestsPath;

// Builds one request as the Graph lists it. A null sender leaves out "from", and the kind "-"
// leaves out "data", while an empty kind keeps "data" with an empty text; the grouping test needs
// both forms.
json Request(const std::string& id, const char* from, const std::string& kind) {
  json r = {{"id", id}, {"to", {{"id", "1001"}, {"name", "Me"}}}, {"message", "m"}};
  if (from) r["from"] = {{"id", from}, {"name", std::string("Friend ") + from}};
  if (kind != "-") r["data"] = kind;
  return r;
}

// The menu scene's friends screen and the main menu's button that opens it, alone under a canvas
// of the menu's name (the button is wired to "MenuCanvas/FriendsPage").
json FriendsPageScene() {
  // Read from the shipped content, so a renamed object or a lost button wiring in the menu scene
  // fails these tests.
  std::ifstream in(std::filesystem::path(HAULER_SOURCE_DIR) / "content/scenes/MenuScene.json");
  json menu = json::parse(in);
  json parts = json::array();
  for (const json& root : menu["objects"])
    if (root["name"] == "MenuCanvas")
      for (const json& page : root["children"]) {
        if (page["name"] == "FriendsPage") parts.push_back(page);
        if (page["name"] == "MainMenu")
          for (const json& part : page["children"])
            if (part["name"] == "Friends") parts.push_back(part);
      }
  // Null unless exactly the page and its button were found; SetUp turns that into a failure before
  // a test runs.
  if (parts.size() != 2) return json();
  return {{"objects", json::array({{{"name", "MenuCanvas"}, {"components", json::array({{{"type", "Canvas"}}})},
                                    {"children", parts}}})}};
}

// The game as far as the friends screen asks: the main menu is up (or, when not, another screen).
struct MenuGame : KitGame {
  // Tests change this to place the player on another screen.
  int state = kStateMenu;
  int GameState() override { return state; }
};

}  // namespace

// Builds the kit's components by hand, then loads a cut-down scene holding the real friends page,
// so clicks go through the wiring that ships. Scripted SDK answers wait until Settle hands them
// over.
class FriendsScreenTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    RegisterAll();
    KitGame::Register(&game);
    auto made = std::make_unique<sdk::FakeSocialSdk>();
    fake = made.get();
    sdk::SocialSdks::Install(std::move(made));
    engine::GameObject* kit = engine().CreateObject("PluginManager");
    // Loading the scene below would otherwise take the kit's object, and the handlers on it, away.
    engine().DontDestroyOnLoad(kit);
    // The plugin manager without its start-up: only its toasts and its connectivity flag.
    pm = kit->AddComponent<PluginManager>();
    pm->SetEnabled(false);
    pm->isInternetAvailable = true;
    kit->AddComponent<MainThread>();
    kit->AddComponent<VantrelLibHandler_Vantrel>();
    kit->AddComponent<StackManager>();
    kit->AddComponent<BridgeManager_Vantrel>();
    kit->AddComponent<FacebookHandler_Vantrel>();
    hub = kit->AddComponent<LoginHandler>();
    json scene = FriendsPageScene();
    ASSERT_FALSE(scene.is_null()) << "no FriendsPage in the menu scene";
    std::filesystem::path file = data_ / "FriendsScene.json";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the scene is loaded from it.
    std::ofstream(file) << scene.dump();
    engine().scenes().Register("FriendsScene", file);
    engine().scenes().LoadSceneNow("FriendsScene");
    Frames(1);
  }

  // Sets both answers as successes; a test wanting a failure overwrites the entry for that path.
  void Script(const json& friends, const json& requests) {
    fake->graph[kFriendsPath] = sdk::GraphResult{"", 200, friends};
    fake->graph[kRequestsPath] = sdk::GraphResult{"", 200, requests};
  }
  // Runs the held SDK answers and the frames that hand them over until nothing is left.
  void Settle() {
    // At least two rounds run even with nothing waiting, because a page that has just opened may
    // ask only in a later frame. Twenty rounds is the limit if requests never stop.
    for (int i = 0; i < 20 && (fake->pending() > 0 || MainThread::PendingCount() > 0 || i < 2); ++i) {
      fake->Deliver();
      Frames(2);
    }
  }
  // Clicks by object name as a player would, so a missing or switched-off button gives false, with
  // the reason on the error stream. The frame afterwards lets the click take effect.
  bool Click(const std::string& name) {
    std::string error;
    bool ok = engine::EventSystem::ClickByName(name, error);
    if (!ok) std::cerr << "click " << name << ": " << error << "\n";
    Frames(1);
    return ok;
  }
  FacebookRequestFriendsHandler& screen() { return *FacebookRequestFriendsHandler::Instance; }
  engine::Button* Find(const std::string& name) {
    engine::GameObject* o = engine().Find(name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  // Relies on Find passing over inactive objects: a hidden panel is still in the scene but counts
  // as absent here.
  bool Active(const std::string& name) { return engine().Find(name) != nullptr; }
  const std::vector<engine::Ref<UserItem>>& Rows() { return FacebookFriendsHandler::Instance->rows(); }
  // The last toast (no toast panel here: toasts go to the native class).
  std::string Toast() {
    auto calls = native->CallsOf("showMessage");
    return calls.empty() ? std::string() : std::get<std::string>(calls.back().args[0]);
  }

  void TearDown() override {
    // The registered game is a member of this fixture, so the pointer has to be withdrawn before
    // the fixture is destroyed.
    KitGame::Register(nullptr);
    KitTest::TearDown();
  }

  MenuGame game;
  sdk::FakeSocialSdk* fake = nullptr;
  PluginManager* pm = nullptr;
  LoginHandler* hub = nullptr;
};

TEST_F(FriendsScreenTest, AStoredLoginListsTheFriendsOnceWithTheirRequestsAfterEveryDelivery) {
  // Bea has two asks and a gift, Cal one gift, Dee nothing. The fifth request has no sender and so
  // must not light any button.
  Script({{"data", json::array({{{"id", "1002"}, {"name", "Bea"}}, {{"id", "1003"}, {"name", "Cal"}},
                                {{"id", "1004"}, {"name", "Dee"}}})}},
         {{"data", json::array({Request("r1", "1002", "ask"), Request("r2", "1002", "ask"), Request("r3", "1002", "give"),
                                Request("r4", "1003", "give"), Request("r5", nullptr, "give")})}});
  fake->loggedIn = true;
  // 1 is the value a successful Facebook login stores, as the failed-login test checks; with it
  // the page goes straight to the list.
  engine::Preferences::Instance().SetInt(LoginHandler::kAuthenticationTypeKey, 1);
  ASSERT_TRUE(Click("Friends"));
  Settle();
  EXPECT_FALSE(Active("FriendsLoginPanel"));
  EXPECT_TRUE(Active("FriendsRequestPanel"));
  ASSERT_EQ(Rows().size(), 3u);
  struct Row {
    const char* name;
    bool send, receive;
  } expected[] = {{"Bea", true, true}, {"Cal", false, true}, {"Dee", false, false}};
  for (size_t i = 0; i < 3; ++i) {
    UserItem* row = Rows()[i].get();
    // The index also ends the names of the row's controls, such as "CheckBox_1" and "Receive_0",
    // which other tests click.
    EXPECT_EQ(row->itemIndex, static_cast<int>(i));
    EXPECT_EQ(row->Name->text, expected[i].name);
    EXPECT_EQ(row->SendButton->interactable, expected[i].send) << expected[i].name;
    EXPECT_EQ(row->ReceiveButton->interactable, expected[i].receive) << expected[i].name;
  }
  EXPECT_TRUE(screen().SelectAll->interactable);
  EXPECT_TRUE(screen().AskSelectedButton->interactable);
  // A second delivery (another login answer) rebuilds the list instead of adding to it.
  hub->Login(LoginHandler::LoginType::FACEBOOK);
  Settle();
  EXPECT_EQ(Rows().size(), 3u);
  // The requests are replaced along with the rows: two asks again, not four.
  EXPECT_EQ(screen().AppRequestsByFriend.at("1002").asks.size(), 2u);
  // Gives the objects of the replaced rows time to be destroyed before the count.
  Frames(2);
  int listed = 0;
  // Counts rows in the whole scene, since the handler's own list could be right while old rows
  // still stood on the screen.
  engine().ForEachObject([&](engine::GameObject* o) { listed += o->activeInHierarchy() && o->GetComponent<UserItem>(); });
  EXPECT_EQ(listed, 3);
}

TEST_F(FriendsScreenTest, TicksListEachFriendOnceAndSelectAllTicksAndClearsEveryRow) {
  Script({{"data", json::array({{{"id", "1002"}, {"name", "Bea"}}, {{"id", "1003"}, {"name", "Cal"}}})}},
         {{"data", json::array()}});
  fake->loggedIn = true;
  engine::Preferences::Instance().SetInt(LoginHandler::kAuthenticationTypeKey, 1);
  Click("Friends");
  Settle();
  ASSERT_EQ(Rows().size(), 2u);
  // With nobody ticked the press stops at the hint, before the question whether requests are
  // available.
  ASSERT_TRUE(Click("AskSelected"));
  EXPECT_EQ(Toast(), "Please Select At Least One Friend");
  ASSERT_TRUE(Click("CheckBox_1"));
  EXPECT_EQ(screen().selectedFriends, (std::vector<std::string>{"1003"}));
  // Select-all after a manual tick: every friend once.
  ASSERT_TRUE(Click("SelectAll"));
  // The list keeps the order of ticking: 1003 was there already and stays in front, and 1002 is
  // added behind it.
  EXPECT_EQ(screen().selectedFriends, (std::vector<std::string>{"1003", "1002"}));
  ASSERT_TRUE(Click("AskSelected"));
  // With friends selected, asking gets past the first check and ends at this message.
  EXPECT_EQ(Toast(), "Game Requests Not Available");
  // Clearing row 0 takes out 1002 alone. It does not switch select-all off, which is why the next
  // click on select-all clears instead of ticking.
  ASSERT_TRUE(Click("CheckBox_0"));
  EXPECT_EQ(screen().selectedFriends, (std::vector<std::string>{"1003"}));
  ASSERT_TRUE(Click("SelectAll"));  // off: nobody
  EXPECT_TRUE(screen().selectedFriends.empty());
  for (const auto& row : Rows()) EXPECT_FALSE(row->checkBox->isOn());
  ASSERT_TRUE(Click("SelectAll"));  // on: everybody, in list order
  EXPECT_EQ(screen().selectedFriends, (std::vector<std::string>{"1002", "1003"}));
}

TEST_F(FriendsScreenTest, AFailedLoginKeepsTheLoginButtonAndASecondTryGetsIn) {
  Script({{"data", json::array({{{"id", "1002"}, {"name", "Bea"}}})}}, {{"data", json::array()}});
  // Nothing is stored and the SDK is logged out, so the page opens on its login panel.
  Click("Friends");
  Settle();
  EXPECT_TRUE(Active("FriendsLoginPanel"));
  fake->loginOutcome = sdk::LoginResult::Outcome::Cancelled;
  ASSERT_TRUE(Click("FriendsLogin"));
  Settle();
  EXPECT_EQ(Toast(), "Authentication Failed");
  // The button must still be there, or the second try below could not be made.
  ASSERT_TRUE(Active("FriendsLogin"));
  EXPECT_FALSE(Active("FriendsRequestPanel"));
  fake->loginOutcome = sdk::LoginResult::Outcome::Success;
  ASSERT_TRUE(Click("FriendsLogin"));
  Settle();
  EXPECT_FALSE(Active("FriendsLoginPanel"));
  EXPECT_EQ(Rows().size(), 1u);
  // The login type is stored on success, so the next opening can skip the login panel.
  EXPECT_EQ(engine::Preferences::Instance().GetInt(LoginHandler::kAuthenticationTypeKey, 0), 1);
}

TEST_F(FriendsScreenTest, ReceivingLogsTheGiftsOfThatFriendAndTurnsTheButtonOff) {
  Script({{"data", json::array({{{"id", "1002"}, {"name", "Bea"}}})}},
         {{"data", json::array({Request("g1", "1002", "give"), Request("g2", "1002", "give"), Request("a1", "1002", "ask")})}});
  fake->loggedIn = true;
  engine::Preferences::Instance().SetInt(LoginHandler::kAuthenticationTypeKey, 1);
  Click("Friends");
  Settle();
  // Row 0 is Bea's, the only friend. Both gifts are taken by one press, while the ask stays out of
  // the log.
  ASSERT_TRUE(Click("Receive_0"));
  EXPECT_TRUE(engine::Log::Contains("received request g1 from 1002"));
  EXPECT_TRUE(engine::Log::Contains("received request g2 from 1002"));
  EXPECT_FALSE(engine::Log::Contains("received request a1"));
  EXPECT_FALSE(Rows()[0]->ReceiveButton->interactable);
  // A button that is not interactable refuses the click, so the same gifts cannot be received
  // twice.
  EXPECT_FALSE(Click("Receive_0"));
}

TEST_F(FriendsScreenTest, AFailedFriendsAnswerSaysSoAndSigningOutEmptiesTheList) {
  Script({{"data", json::array({{{"id", "1002"}, {"name", "Bea"}}})}}, {{"data", json::array()}});
  fake->loggedIn = true;
  engine::Preferences::Instance().SetInt(LoginHandler::kAuthenticationTypeKey, 1);
  Click("Friends");
  Settle();
  ASSERT_EQ(Rows().size(), 1u);
  ASSERT_TRUE(Click("FriendsSignOut"));
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(fake->IsLoggedIn());
  // The stored type has to go with the session, or the page would take the player for logged in at
  // the next opening.
  EXPECT_FALSE(engine::Preferences::Instance().HasKey(LoginHandler::kAuthenticationTypeKey));
  EXPECT_TRUE(Active("FriendsLogin"));
  // Only the friends answer fails; the login before it succeeds, so the message comes from the
  // list and not from the login.
  fake->graph[kFriendsPath] = sdk::GraphResult{"HTTP 500", 500, {}};
  Click("FriendsLogin");
  Settle();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(screen().txt_Status->text, "Friends Could Not Be Loaded");
}

TEST_F(FriendsScreenTest, OpensOnlyOverTheMainMenuAndClosesByItsButtonOrTheBackKey) {
  game.state = KitGame::kStateNone;  // a page on its way in or out, or another page over the menu
  // The click itself succeeds, since the button is live; it is the page that stays closed.
  ASSERT_TRUE(Click("Friends"));
  EXPECT_FALSE(Active("FriendsPage"));
  game.state = KitGame::kStateMenu;
  Click("Friends");
  EXPECT_TRUE(Active("FriendsPage"));
  ASSERT_TRUE(Click("FriendsClose"));
  EXPECT_FALSE(Active("FriendsPage"));
  Click("Friends");
  StackManager* stack = VantrelLibHandler_Vantrel::Instance->StackManager;
  // Stops the test here, because back() on an empty vector is undefined.
  ASSERT_FALSE(stack->pages.empty());
  // Stands for the back key: the newest entry holds the function that closes its page.
  stack->pages.back()->fun();
  Frames(1);
  EXPECT_FALSE(Active("FriendsPage"));
  // Empty after two openings, so neither way of closing leaves an entry behind for a later back
  // press.
  EXPECT_TRUE(stack->pages.empty());
}

// Grouping by sender: kinds by "data", a request without a sender (or without its id) left out.
TEST(AppRequestGroupingTest, GroupsBySenderIntoAsksGivesAndEmpty) {
  // Requests 7, 8 and 9 lack a usable sender: none at all, one without an id, and one that is
  // plain text. The bare string is no request at all. For B an empty kind and a missing one count
  // alike.
  json doc = {{"data", json::array({Request("1", "A", "ask"), Request("2", "A", "ask"), Request("3", "A", "give"),
                                    Request("4", "B", ""), Request("5", "B", "-"), Request("6", "C", "poke"),
                                    Request("7", nullptr, "give"), "not an object",
                                    {{"id", "8"}, {"from", {{"name", "no id"}}}, {"data", "ask"}},
                                    {{"id", "9"}, {"from", "A"}, {"data", "ask"}}})}};
  auto grouped = GroupAppRequestsBySender(ReadAppRequests(doc));
  struct Want {
    const char* sender;
    size_t asks, gives, empty;
  } want[] = {{"A", 2, 1, 0}, {"B", 0, 0, 2}, {"C", 0, 0, 0}};
  ASSERT_EQ(grouped.size(), std::size(want));
  for (const Want& w : want) {
    // Checked before the lookups below, because operator[] would add a missing sender with empty
    // lists and C would pass wrongly.
    ASSERT_TRUE(grouped.count(w.sender)) << w.sender;
    EXPECT_EQ(grouped[w.sender].asks.size(), w.asks) << w.sender;
    EXPECT_EQ(grouped[w.sender].gives.size(), w.gives) << w.sender;
    EXPECT_EQ(grouped[w.sender].empty.size(), w.empty) << w.sender;
  }
  EXPECT_EQ(grouped["A"].gives[0].id, "3");
}

TEST(AppRequestGroupingTest, OddAnswersReadAsEmptyListsOrEmptyMembers) {
  // None of these holds an array of entries at "data", and both readers must give an empty list
  // instead of throwing.
  for (const json& doc : {json(), json::array(), json{{"data", "x"}}, json{{"data", json::object()}}, json{{"other", 1}}}) {
    EXPECT_TRUE(ReadAppRequests(doc).data.empty()) << doc;
    EXPECT_TRUE(ReadFacebookFriends(doc).data.empty()) << doc;
  }
  // An entry that is not an object is skipped, but an object with a bad member is kept with that
  // member empty. The number 7 is not turned into text, so of three entries two remain.
  auto friends = ReadFacebookFriends({{"data", json::array({{{"id", 7}, {"name", "Seven"}}, 3, {{"id", "8"}}})}});
  ASSERT_EQ(friends.data.size(), 2u);
  EXPECT_EQ(friends.data[0].id, "");
  EXPECT_EQ(friends.data[1].id, "8");
  EXPECT_EQ(friends.data[1].name, "");
}
