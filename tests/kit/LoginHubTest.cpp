// The login hub over the scripted social SDK: which events each kind of login raises, what it
// stores, offline, sign-out, and the plugin manager's forwarder.
#include "KitTestEnv.h"
#include "kit/core/PluginManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "kit/social/LoginHandler.h"
#include "sdk/social/FakeSocialSdk.h"
#include "sdk/social/SocialSdks.h"

namespace {

using Outcome = sdk::LoginResult::Outcome;

}  // namespace

// Runs a LoginHandler over a FakeSocialSdk and writes each event it raises into heard as text, so
// tests can compare which events came and in what order. Answers of the fake arrive only through
// Settle.
class LoginHubTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    auto made = std::make_unique<sdk::FakeSocialSdk>();
    // Kept before the ownership moves to SocialSdks. The pointer is good as long as this fake
    // stays installed.
    fake = made.get();
    sdk::SocialSdks::Install(std::move(made));
    engine::GameObject* kit = engine().CreateObject("PluginManager");
    pm = kit->AddComponent<PluginManager>();
    pm->SetEnabled(false);  // no start-up: only its connectivity flag, toasts and forwarder
    pm->isInternetAvailable = true;
    kit->AddComponent<MainThread>();
    kit->AddComponent<VantrelLibHandler_Vantrel>();
    kit->AddComponent<FacebookHandler_Vantrel>();
    hub = kit->AddComponent<LoginHandler>();
    // The subscriptions end with the test's engine.
    LoginHandler::Authenticated.Subscribe([this] { heard.push_back("Authenticated"); });
    LoginHandler::AuthenticateFailed.Subscribe([this] { heard.push_back("AuthenticateFailed"); });
    LoginHandler::LoadName.Subscribe([this](const std::string& n) { heard.push_back("LoadName " + n); });
    LoginHandler::LoadPicture.Subscribe([this](const LoginHandler::Sprite&) { heard.push_back("LoadPicture"); });
    Frames(1);
  }
  // A login can take several requests, for example the name after the login itself. Each round
  // delivers the fake's answers and gives the hub two frames to act on them and ask for more.
  void Settle() {
    for (int i = 0; i < 10; ++i) {
      fake->Deliver();
      Frames(2);
    }
  }
  // Returns an empty text when there was no toast, so a missing one fails the comparison instead
  // of reading past an empty list.
  std::string LastToast() {
    auto calls = native->CallsOf("showMessage");
    return calls.empty() ? std::string() : std::get<std::string>(calls.back().args[0]);
  }
  // The value -1 means nothing is stored. It cannot be mistaken for a login type, as these start
  // at 0 with the guest.
  int Stored() { return engine::Preferences::Instance().GetInt(LoginHandler::kAuthenticationTypeKey, -1); }

  sdk::FakeSocialSdk* fake = nullptr;
  PluginManager* pm = nullptr;
  LoginHandler* hub = nullptr;
  std::vector<std::string> heard;
};

TEST_F(LoginHubTest, AFreshInstallHasNoStoredLoginAndAGuestLoginStoresNone) {
  EXPECT_EQ(hub->getAuthenticatedType(), LoginType::GUEST);
  EXPECT_FALSE(hub->isAuthenticated());
  // No Settle follows, because a guest login needs no answer from the SDK and both events are
  // raised within the call.
  pm->Login(0);
  // A guest has no picture: none is raised, rather than an empty one.
  EXPECT_EQ(heard, (std::vector<std::string>{"Authenticated", "LoadName Guest"}));
  EXPECT_EQ(hub->loginType, LoginType::GUEST);
  EXPECT_FALSE(hub->isAuthenticated());
  // The hub keeps the guest as its player, for screens that open later.
  EXPECT_EQ(hub->playerName, "Guest");
  EXPECT_EQ(hub->playerPicture.texture, "");
}

TEST_F(LoginHubTest, SocialLoginOutcomesRaiseTheirEventAndOnlySuccessIsStored) {
  struct Case {
    Outcome outcome;
    const char* event;
    int stored;
  } cases[] = {{Outcome::Success, "Authenticated", 1}, {Outcome::Cancelled, "AuthenticateFailed", -1},
               {Outcome::Error, "AuthenticateFailed", -1}};
  for (const Case& c : cases) {
    heard.clear();
    // Success comes first in the list, so its logged-in state and stored type have to be cleared,
    // or the cancelled and failed logins would seem to have stored a 1.
    fake->loggedIn = false;
    engine::Preferences::Instance().DeleteKey(LoginHandler::kAuthenticationTypeKey);
    fake->loginOutcome = c.outcome;
    hub->Login(LoginType::FACEBOOK);
    Settle();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), c.event);
    // Only the outcome's own event is counted, since a successful login may also raise the name
    // and the picture after it.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), c.event), 1);
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(LoginHubTest, OfflineTheSocialLoginStartsNothingAndSaysTheNetworkIsMissing) {
  pm->isInternetAvailable = false;
  hub->Login(LoginType::FACEBOOK);
  Settle();
  EXPECT_EQ(LastToast(), "Network Not Available");
  EXPECT_TRUE(fake->loginRequests.empty());
  EXPECT_TRUE(heard.empty());
  hub->Login(LoginType::TWITTER);
  EXPECT_TRUE(heard.empty());
  // The type changes although no event was raised: loginType holds the login last asked for, not
  // one that succeeded.
  EXPECT_EQ(hub->loginType, LoginType::TWITTER);
}

TEST_F(LoginHubTest, SignOutLeavesTheNetworkAndForgetsTheStoredLoginAndName) {
  fake->loggedIn = true;
  fake->graph["me?fields=name"] = {"", 200, nlohmann::json{{"name", "Ann"}}};
  hub->Login(LoginType::FACEBOOK);
  Settle();
  ASSERT_EQ(Stored(), 1);
  EXPECT_EQ(hub->playerName, "Ann");
  // Makes sure a name is stored under the key, so its absence afterwards can only come from
  // SignOut.
  engine::Preferences::Instance().SetString(LoginHandler::kPlayerNameKey, "Bea");
  hub->SignOut();
  EXPECT_EQ(fake->logOuts, 1);
  EXPECT_FALSE(fake->IsLoggedIn());
  EXPECT_FALSE(hub->isAuthenticated());
  EXPECT_FALSE(engine::Preferences::Instance().HasKey(LoginHandler::kPlayerNameKey));
  EXPECT_TRUE(engine::Log::Contains("Sign OUt Successfully"));
  EXPECT_EQ(hub->playerName, "");
  // Without a stored social login the network is left alone.
  fake->loggedIn = true;
  hub->SignOut();
  EXPECT_EQ(fake->logOuts, 1);
}

TEST_F(LoginHubTest, TheForwarderIgnoresValuesThatAreNoLoginType) {
  // The values -1 and 3 lie directly outside the range of login types, and 99 lies far outside it.
  for (int bad : {-1, 3, 99}) pm->Login(bad);
  EXPECT_TRUE(heard.empty());
  // A valid value still gets through, so the silence before it came from the values and not from a
  // dead forwarder.
  pm->Login(1);
  Settle();
  EXPECT_EQ(hub->loginType, LoginType::FACEBOOK);
  EXPECT_EQ(fake->loginRequests.size(), 1u);
}
