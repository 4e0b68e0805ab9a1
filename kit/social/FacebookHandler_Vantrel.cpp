/*
 * Drives the social SDK through chains of callbacks: a login answer ends in AuthCallback, which
 * raises the login event and then starts the picture and name requests, whose answers raise events
 * of their own. A chain stops at its first failure, so a subscriber may hear of a login and never
 * of a name or a picture. While a login is awaited, loginUnderWay_ blocks a second one and
 * backEntry_ holds the dialog's place on the back-key stack; the login answer clears both. App
 * events are dropped until ActivateApp has run, so Initialize has to come first.
 */
#include "kit/social/FacebookHandler_Vantrel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/media/RemoteFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/render/DynamicTextures.h"
#include "kit/core/BridgeManager_Vantrel.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "sdk/social/SocialLoginDialog.h"
#include "sdk/social/SocialSdks.h"

using engine::Log;

void FacebookHandler_Vantrel::Awake() {
  if (!Instance) Instance = this;
}

void FacebookHandler_Vantrel::OnDestroy() {
  // A login answer is dropped once the handler is gone, so its own release of the back key would
  // never run; the entry has to leave the shared stack here.
  ReleaseBackKey();
  if (Instance == this) Instance = nullptr;
}

sdk::SocialSdk& FacebookHandler_Vantrel::Sdk() { return sdk::SocialSdks::Get(); }

bool FacebookHandler_Vantrel::Online() const {
  // Without a plugin manager the handler counts as offline; otherwise the manager's flag and the
  // engine's own check must both agree.
  return PluginManager::Instance && PluginManager::Instance->isInternetAvailable && engine::Network::IsReachable();
}

bool FacebookHandler_Vantrel::IsLoggedIn() { return Sdk().IsLoggedIn(); }

// Every scene load online calls this: only the first starts the SDK, so the app is activated
// once per run and the service's session count stays true.
void FacebookHandler_Vantrel::Initialize() {
  if (initializeStarted_) return;
  // Set before Init, whose answer comes later: a second call in between already stops at the check
  // above.
  initializeStarted_ = true;
  if (Sdk().IsInitialized()) return ActivateApp();
  Sdk().Init(MainThread::AnswerFor<>(this, [](FacebookHandler_Vantrel& h) { h.ActivateApp(); }));
}

void FacebookHandler_Vantrel::ActivateApp() {
  Sdk().ActivateApp();
  // Tests the flag before the next line sets it, so the message appears only on the first
  // activation.
  if (!isInitialized) Log::Info("Facebook: initialised, app activated");
  isInitialized = true;
}

void FacebookHandler_Vantrel::Login() {
  VantrelLibHandler_Vantrel* lib = VantrelLibHandler_Vantrel::Instance.get();
  // Chosen before the connection check, so even an offline press sets the share mode. A missing
  // library handler counts as the app not being installed.
  if (!lib || !lib->IsGameAlreadyInstalled(kAppPackage)) Sdk().SetShareDialogMode(sdk::ShareDialogMode::Web);
  if (!Online()) {
    if (PluginManager::Instance) PluginManager::Instance->ShowToast("Internet Not Available");
    return;
  }
  // A second press while the dialog or the answer is awaited starts nothing more.
  if (loginUnderWay_) return;
  // With a session already there, a ready-made success goes to AuthCallback, so the event and both
  // fetches follow just as after the dialog.
  if (Sdk().IsLoggedIn()) return AuthCallback({sdk::LoginResult::Outcome::Success, "", kReadPermissions});
  loginUnderWay_ = true;
  auto answer = [](FacebookHandler_Vantrel& h, const sdk::LoginResult& result) {
    // Cleared before AuthCallback raises its events, so a subscriber that calls Login again is not
    // turned away by the check on this flag.
    h.loginUnderWay_ = false;
    h.ReleaseBackKey();
    h.AuthCallback(result);
  };
  Sdk().LogInWithReadPermissions(kReadPermissions, MainThread::AnswerFor<sdk::LoginResult>(this, answer));
  // Has to come after the login call, because it looks for a dialog that is already shown.
  HoldBackKeyForDialog();
}

void FacebookHandler_Vantrel::HoldBackKeyForDialog() {
  sdk::SocialLoginDialog* dialog = sdk::SocialLoginDialog::Find();
  VantrelLibHandler_Vantrel* lib = VantrelLibHandler_Vantrel::Instance.get();
  if (!dialog || !dialog->shown() || !lib || !lib->StackManager) return;
  backEntry_ = std::make_shared<CallMethod>();
  // Looks the dialog up again when the key is pressed instead of capturing the pointer, since the
  // dialog may be gone by then.
  backEntry_->fun = [] {
    if (sdk::SocialLoginDialog* d = sdk::SocialLoginDialog::Find()) d->Close();
  };
  lib->StackManager->Push(backEntry_);
}

void FacebookHandler_Vantrel::ReleaseBackKey() {
  VantrelLibHandler_Vantrel* lib = VantrelLibHandler_Vantrel::Instance.get();
  // Names the entry to remove, so it need not be on top of the stack. The reset below makes a
  // second call do nothing.
  if (backEntry_ && lib && lib->StackManager) lib->StackManager->Remove(backEntry_);
  backEntry_.reset();
}

void FacebookHandler_Vantrel::AuthCallback(const sdk::LoginResult& result) {
  // The outcome in the result is not consulted. A cancel without error text logs nothing but still
  // raises the failed event.
  if (!Sdk().IsLoggedIn()) {
    if (!result.error.empty()) Log::Error("Facebook: login failed: " + result.error);
    ++raised_.authenticateFailed;
    FacebookAuthenticateFailed.Raise();
    return;
  }
  ++raised_.authenticated;
  FacebookAuthenticated.Raise(LoginType::FACEBOOK);
  // The two fetches are independent: a picture that fails does not hold back the name.
  if (Online()) LoadProfilePicture();
  if (Online()) LoadName();
}

void FacebookHandler_Vantrel::GraphRequest(const std::string& path, std::function<void(const sdk::GraphResult&)> done) {
  // The handler argument goes unused, but passing this to AnswerFor ties the answer to the
  // handler's life. That is why LoadName and LoadProfilePicture may capture a plain this.
  auto answer = [done](FacebookHandler_Vantrel&, const sdk::GraphResult& r) { done(r); };
  Sdk().GraphGet(path, MainThread::AnswerFor<sdk::GraphResult>(this, answer));
}

void FacebookHandler_Vantrel::LoadName() {
  GraphRequest(kNamePath, [this](const sdk::GraphResult& r) { NameCallBack(r); });
}

void FacebookHandler_Vantrel::NameCallBack(const sdk::GraphResult& result) {
  if (!result.ok()) {
    Log::Error("Facebook: name request failed: " + result.error);
    return;
  }
  auto name = result.json.find("name");
  // A missing, non-text or empty name ends here, and userName keeps its former value.
  if (name == result.json.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    Log::Error("Facebook: name answer without a name");
    return;
  }
  userName = name->get<std::string>();
  ++raised_.loadName;
  FacebookLoadName.Raise(userName);
}

void FacebookHandler_Vantrel::LoadProfilePicture() {
  GraphRequest(kPicturePath, [this](const sdk::GraphResult& r) { OnPictureAnswer(r); });
}

void FacebookHandler_Vantrel::OnPictureAnswer(const sdk::GraphResult& result) {
  if (!result.ok()) {
    Log::Error("Facebook: picture request failed: " + result.error);
    return;
  }
  // An answer without an address still starts the coroutine, which then ends at its first check
  // without calling back.
  StartCoroutine(DownloadPicture(DeserializePictureUrl(result), [this](engine::PixelImage p) { MyPictureCallback(std::move(p)); }));
}

std::string FacebookHandler_Vantrel::DeserializePictureUrl(const sdk::GraphResult& result) {
  // In nlohmann::json, find gives end() on anything that is not an object, so a null or list
  // answer also returns "".
  auto data = result.json.find("data");
  if (data == result.json.end() || !data->is_object()) return "";
  auto url = data->find("url");
  return url != data->end() && url->is_string() ? url->get<std::string>() : "";
}

std::string FacebookHandler_Vantrel::PicturePath() {
  return (engine::Application::persistentDataPath() / "facebook_picture.img").string();
}

engine::Co FacebookHandler_Vantrel::DownloadPicture(std::string url, std::function<void(engine::PixelImage)> callback) {
  if (url.empty()) co_return;
  // Shared with the fetch, which fills it in while this coroutine is suspended.
  auto result = std::make_shared<engine::RemoteFile::Result>();
  engine::Co fetch = engine::RemoteFile::Fetch(url, PicturePath(), engine::RemoteFile::Kind::Picture, result);
  co_await fetch;
  if (!result->ok) {
    Log::Info("Facebook: picture not fetched: " + result->error);
    co_return;
  }
  engine::PixelImage picture = engine::PixelImage::Load(PicturePath());
  // The limit itself is allowed: 512 by 512 passes, while 513 by 100 is refused for its width.
  if (picture.empty() || picture.width > kMaxPictureSide || picture.height > kMaxPictureSide) {
    Log::Info("Facebook: picture refused (empty or larger than " + std::to_string(kMaxPictureSide) + " a side)");
    co_return;
  }
  callback(std::move(picture));
}

FacebookHandler_Vantrel::Sprite FacebookHandler_Vantrel::ConvertToSprite(const engine::PixelImage& picture) {
  return Sprite{std::string("dyn:") + kPictureTexture, picture.width, picture.height, {0.0f, 0.0f}};
}

void FacebookHandler_Vantrel::MyPictureCallback(engine::PixelImage picture) {
  if (picture.empty()) return;
  // The size is read before the picture is moved away below, and the texture is set before the
  // event, so subscribers find it under the name they receive.
  Sprite sprite = ConvertToSprite(picture);
  engine::DynamicTextures::Set(kPictureTexture, std::move(picture));
  ++raised_.loadPicture;
  FacebookLoadPicture.Raise(sprite);
}

void FacebookHandler_Vantrel::FacebookshareMainThread() {
  ServerDataHandler* data = ServerDataHandler::Instance.get();
  if (!data) {
    Log::Error("Facebook: no configuration, nothing to share");
    return;
  }
  const std::string link = data->BaseData.Share.FacebookShare;
  lastShare_ = {link, "pending"};
  auto answer = [](FacebookHandler_Vantrel& h, const sdk::ShareResult& r) { h.ShareCallback(r); };
  Sdk().ShareLink(link, "", "", "", MainThread::AnswerFor<sdk::ShareResult>(this, answer));
}

void FacebookHandler_Vantrel::ShareCallback(const sdk::ShareResult& result) {
  // Stored before the success check, so lastShare() also tells of cancelled and failed shares.
  lastShare_.result = sdk::ToString(result.outcome);
  if (!result.ok()) {
    Log::Error(std::string("Facebook: share ") + (result.outcome == sdk::ShareResult::Outcome::Cancelled ? "cancelled" : "failed: " + result.error));
    return;
  }
  if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->OnFacebookShare(signIn != SignIn::NONE);
  ++raised_.share;
  FacebookShare.Raise();
}

void FacebookHandler_Vantrel::SignOut() {
  if (Sdk().IsLoggedIn()) Sdk().LogOut();
}

void FacebookHandler_Vantrel::LogEvent(const std::string& page) {
  if (isInitialized) Sdk().LogAppEvent(page, 1.0, nlohmann::json::object());
}

void FacebookHandler_Vantrel::LogEvent(const std::string& page, int levelNo) {
  // The page is both the event's name and the parameter's key: page "level_done" with level 7
  // sends {"level_done": 7}.
  if (isInitialized) Sdk().LogAppEvent(page, 1.0, {{page, levelNo}});
}

void FacebookHandler_Vantrel::PushScore(const std::string& /*UserID*/, int /*score*/) {}
