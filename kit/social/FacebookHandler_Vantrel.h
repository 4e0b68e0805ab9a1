#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/render/PixelImage.h"
#include "kit/social/LoginType.h"
#include "kit/social/SocialEvent.h"
#include "sdk/social/SocialSdk.h"

// The kit's contact with the social network: initialises its SDK once (when the plugin manager
// leaves the first scene online), logs the player in with read permissions, fetches the player's
// name and profile picture after a login, shares the game's link, sends app events for the
// analytics fan-out and logs the player out. It reports back through five static events, raised
// on the main thread. Lives in the first scene with the kit. Every SDK answer is handed to the
// main thread through MainThread and dropped when the handler is gone by then.
class FacebookHandler_Vantrel : public engine::Component {
 public:
  // Passed along with a successful share; stays NONE.
  enum class SignIn { NONE = 0, Authenticattion = 1, SHARE = 2, SHAREPOPUP = 3 };
  // A picture as the events hand it out: a run-time texture ("dyn:NAME", for RawImage.texture or
  // Image), its size, and the pivot (the bottom-left corner).
  struct Sprite {
    std::string texture;
    int width = 0;
    int height = 0;
    glm::vec2 pivot{0.0f, 0.0f};
  };
  // How often each event was raised in this run, in the events' order.
  struct Raised {
    int authenticated = 0, authenticateFailed = 0, share = 0, loadPicture = 0, loadName = 0;
  };
  // The last share: the link and how it ended ("pending", "Success", "Cancelled", "Error").
  struct LastShare {
    std::string url;
    std::string result;
  };

  static inline engine::Ref<FacebookHandler_Vantrel> Instance;
  // The lists behind the static events below: the live engine's, so a new engine starts with none.
  struct Events : engine::EngineState {
    engine::Event<LoginType> FacebookAuthenticated;
    engine::Event<> FacebookAuthenticateFailed;
    engine::Event<> FacebookShare;
    engine::Event<const Sprite&> FacebookLoadPicture;
    engine::Event<const std::string&> FacebookLoadName;
  };
  // After a login succeeded, with FACEBOOK.
  static inline SocialEvent<Events, LoginType> FacebookAuthenticated{&Events::FacebookAuthenticated};
  // After a login did not succeed (refused, cancelled, failed).
  static inline SocialEvent<Events> FacebookAuthenticateFailed{&Events::FacebookAuthenticateFailed};
  // After a share succeeded (never after a login: a subscriber may reward it).
  static inline SocialEvent<Events> FacebookShare{&Events::FacebookShare};
  // With the player's profile picture (never an empty one).
  static inline SocialEvent<Events, const Sprite&> FacebookLoadPicture{&Events::FacebookLoadPicture};
  // With the player's name (never after an error answer).
  static inline SocialEvent<Events, const std::string&> FacebookLoadName{&Events::FacebookLoadName};

  // Read permissions asked at login, in this order.
  static inline const std::vector<std::string> kReadPermissions = {"public_profile", "email", "user_friends"};
  static constexpr const char* kPicturePath = "/me/picture?g&width=128&height=128&redirect=false";
  static constexpr const char* kNamePath = "me?fields=name";
  static constexpr const char* kFriendsPath = "/me/friends?fields=id,name";
  static constexpr const char* kAppRequestsPath = "/me/apprequests";
  static constexpr const char* kAppPackage = "com.facebook.katana";
  static constexpr const char* kPictureTexture = "FacebookProfilePicture";
  // Largest profile picture shown, a side (pictures are asked for at 128).
  static constexpr int kMaxPictureSide = 512;

  // True once the SDK is initialised and the app activated.
  bool isInitialized = false;
  // The last fetched player name.
  std::string userName;
  SignIn signIn = SignIn::NONE;

  // Initialises the SDK and activates the app, once per run; later calls do nothing.
  void Initialize();
  // Logs in (no dialog when already logged in); see the events. Offline: a toast, no event.
  void Login();
  // After a login answer: the SDK's logged-in state decides which event is raised.
  void AuthCallback(const sdk::LoginResult& result);
  void LoadProfilePicture();
  void LoadName();
  void NameCallBack(const sdk::GraphResult& result);
  // The picture address of a picture answer ("data" -> "url"); "" when there is none.
  static std::string DeserializePictureUrl(const sdk::GraphResult& result);
  // Fetches url (http or https only, capped in bytes and pixels, kept only when it decodes) and
  // hands the picture to callback; any failure is silent.
  engine::Co DownloadPicture(std::string url, std::function<void(engine::PixelImage)> callback);
  void MyPictureCallback(engine::PixelImage picture);
  static Sprite ConvertToSprite(const engine::PixelImage& picture);
  // Shares the configured link (BaseData.Share.FacebookShare).
  void FacebookshareMainThread();
  void ShareCallback(const sdk::ShareResult& result);
  // Logs out when logged in.
  void SignOut();
  // App event page, value to sum 1.0; the level form adds the parameter { page -> levelNo }.
  void LogEvent(const std::string& page);
  void LogEvent(const std::string& page, int levelNo);
  // Does nothing: the network keeps no scores for this game.
  void PushScore(const std::string& UserID, int score);

  // A logged-in player is known to the SDK (survives restarts).
  bool IsLoggedIn();
  const LastShare& lastShare() const { return lastShare_; }
  const Raised& raised() const { return raised_; }
  // A Graph GET for the logged-in player; `done` runs on the main thread while this handler lives.
  void GraphRequest(const std::string& path, std::function<void(const sdk::GraphResult&)> done);
  // The friends list ({"data": [{"id", "name"}...]}) and the app requests ({"data": [{"id",
  // "from": {"id", "name"}, "to", "data", "message", "created_time", "application"}...]}).
  void LoadFriends(std::function<void(const sdk::GraphResult&)> done) { GraphRequest(kFriendsPath, std::move(done)); }
  void LoadAppRequests(std::function<void(const sdk::GraphResult&)> done) { GraphRequest(kAppRequestsPath, std::move(done)); }
  // Where the downloaded picture is kept.
  static std::string PicturePath();

  void Awake() override;
  void OnDestroy() override;

 private:
  sdk::SocialSdk& Sdk();
  bool Online() const;
  void ActivateApp();
  void OnPictureAnswer(const sdk::GraphResult& result);
  // While the SDK's login dialog is up, the back key closes it (as a cancel).
  void HoldBackKeyForDialog();
  void ReleaseBackKey();

  bool initializeStarted_ = false;
  bool loginUnderWay_ = false;
  LastShare lastShare_;
  Raised raised_;
  std::shared_ptr<struct CallMethod> backEntry_;  // the login dialog's entry on the back-key stack
};
