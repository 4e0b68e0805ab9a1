/*
 * Runs login, Graph requests and link sharing on the desktop. A login goes from the settings or
 * the dialog to RequestToken, whose web completion checks the answer, saves the session and
 * replaces session_; GraphGet then sends that session's token. Login, Graph and share results
 * reach the caller through Answer, which delays them on worker_. mutex_ guards session_, while
 * inFlight_ and loginUnderWay_ feed Busy. Web and dialog callbacks test a weak pointer to alive_
 * before they touch the SDK.
 */
#include "sdk/social/DesktopSocialSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Settings.h"
#include "sdk/native/WebLinks.h"
#include "sdk/social/SocialLoginDialog.h"

namespace sdk {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The host of an http(s) address, lower case; empty when there is none.
std::string HostOf(const std::string& url) {
  size_t start = url.find("://");
  if (start == std::string::npos) return "";
  start += 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (authority.find('@') != std::string::npos) return "";  // user:password@host is never ours
  // A bracketed IPv6 host keeps its brackets and drops the port: "[::1]:8750" gives "[::1]". With
  // no closing bracket find gives npos, npos + 1 is 0 and the host comes out empty. Indexing an
  // empty authority is allowed and reads a null character.
  std::string host = authority[0] == '[' ? authority.substr(0, authority.find(']') + 1) : authority.substr(0, authority.find(':'));
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

// A dotted IPv4 literal in 127.0.0.0/8.
bool IsLoopbackV4(const std::string& host) {
  int parts = 0;
  size_t at = 0;
  while (at <= host.size()) {
    size_t end = host.find('.', at);
    if (end == std::string::npos) end = host.size();
    const std::string part = host.substr(at, end - at);
    // At most three digits get as far as stoi, so it cannot throw.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos || std::stoi(part) > 255) return false;
    if (parts == 0 && part != "127") return false;
    ++parts;
    at = end + 1;
  }
  return parts == 4;
}

}  // namespace

const char* ToString(LoginResult::Outcome o) {
  switch (o) {
    case LoginResult::Outcome::Success: return "Success";
    case LoginResult::Outcome::Cancelled: return "Cancelled";
    case LoginResult::Outcome::Error: return "Error";
  }
  return "Error";
}

const char* ToString(ShareResult::Outcome o) {
  switch (o) {
    case ShareResult::Outcome::Success: return "Success";
    case ShareResult::Outcome::Cancelled: return "Cancelled";
    case ShareResult::Outcome::Error: return "Error";
  }
  return "Error";
}

const char* ToString(ShareDialogMode m) {
  switch (m) {
    case ShareDialogMode::Automatic: return "Automatic";
    case ShareDialogMode::Native: return "Native";
    case ShareDialogMode::Web: return "Web";
  }
  return "Automatic";
}

DesktopSocialSdk::Config DesktopSocialSdk::FromSettings() {
  using engine::Settings;
  Config c;
  c.graphURL = Settings::GetString("Social.graphURL");
  c.appId = Settings::GetString("Social.appId");
  c.clientToken = Settings::GetString("Social.clientToken");
  c.appName = Settings::GetString("Application.productName", "Hauler");
  c.login = Settings::GetString("Social.login", "ask");
  const nlohmann::json profile = Settings::Get("Social.profile");
  // value() throws on anything but an object. Without a profile object the id stays empty, and
  // RequestToken later refuses the login.
  if (profile.is_object()) {
    c.profileId = profile.value("id", "");
    c.profileName = profile.value("name", "");
  }
  c.share = Settings::GetString("Social.share", "success");
  c.sharePage = Settings::GetString("Social.sharePage");
  c.latency = Settings::GetFloat("Social.latency", 0.2f);
  c.timeout = Settings::GetFloat("Social.timeout", 10.0f);
  return c;
}

bool DesktopSocialSdk::SafeForToken(const std::string& url) {
  if (StartsWith(url, "https://")) return !HostOf(url).empty();
  if (!StartsWith(url, "http://")) return false;
  // The parsed host is compared whole, so "localhost.example" is refused although it begins with
  // "localhost".
  const std::string host = HostOf(url);
  return host == "localhost" || host == "[::1]" || IsLoopbackV4(host);
}

// Members are initialised in the order the class declares them, so tokenFile_ is ready when
// session_ loads from it. Declaring session_ first would read an unbuilt object.
DesktopSocialSdk::DesktopSocialSdk(Config config, AccessTokenFile tokenFile)
    : config_(std::move(config)), tokenFile_(std::move(tokenFile)), session_(tokenFile_.Load()) {}

DesktopSocialSdk::~DesktopSocialSdk() { *alive_ = false; }

// The closures passed here hold copies of the callback and its result, not this, so they need no
// alive_ check.
void DesktopSocialSdk::Answer(std::function<void()> answer) { worker_.Post(config_.latency, std::move(answer)); }

void DesktopSocialSdk::Init(Done done) { events_.Init(std::move(done)); }

bool DesktopSocialSdk::IsLoggedIn() const {
  std::lock_guard lock(mutex_);
  return session_.has_value();
}

std::string DesktopSocialSdk::userId() const {
  std::lock_guard lock(mutex_);
  return session_ ? session_->userId : std::string();
}

void DesktopSocialSdk::LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& params) {
  events_.LogAppEvent(name, valueToSum, params);
}

void DesktopSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoggedIn done) {
  // A second login gets an error of its own; the first one and its flag are left alone.
  if (loginUnderWay_) {
    Answer([done] { done({LoginResult::Outcome::Error, "a login is already under way", {}}); });
    return;
  }
  const std::string& answer = config_.login;
  if (answer == "accept") return RequestToken(permissions, std::move(done));
  if (answer == "cancel") return FinishLogin({LoginResult::Outcome::Cancelled, "", {}}, std::move(done));
  if (answer != "ask") return FinishLogin({LoginResult::Outcome::Error, "the player refused the permissions", {}}, std::move(done));
  loginUnderWay_ = true;
  // alive_ holds the only strong reference, so this pointer expires with the SDK and a late dialog
  // answer does nothing.
  std::weak_ptr<bool> alive = alive_;
  SocialLoginDialog::Get().Show(config_.appName, permissions, [this, alive, permissions, done](bool accepted) {
    if (alive.expired()) return;
    // Cleared before RequestToken, whose early refusals return without touching the flag; left
    // set, it would block later logins.
    loginUnderWay_ = false;
    if (accepted) RequestToken(permissions, done);
    else FinishLogin({LoginResult::Outcome::Cancelled, "", {}}, done);
  });
}

void DesktopSocialSdk::FinishLogin(LoginResult result, LoggedIn done) {
  Answer([done, result] { done(result); });
}

// Asks the Graph server for a token for the configured profile. A failed check ends in FinishLogin
// before anything is sent; the address is checked because the client token travels in the request
// header.
void DesktopSocialSdk::RequestToken(std::vector<std::string> permissions, LoggedIn done) {
  const std::string url = config_.graphURL + "/login";
  if (!AccessTokenFile::ValidId(config_.profileId))
    return FinishLogin({LoginResult::Outcome::Error, "no valid profile id configured", {}}, std::move(done));
  if (!SafeForToken(url)) return FinishLogin({LoginResult::Outcome::Error, "the Graph address is not https", {}}, std::move(done));
  engine::HttpSystem* http = engine::HttpSystem::Instance();
  if (!http) return FinishLogin({LoginResult::Outcome::Error, "no web requests in this program", {}}, std::move(done));
  engine::HttpRequest req;
  req.url = url;
  req.timeoutSeconds = config_.timeout;
  req.maxBytes = kMaxAnswerBytes;
  req.post = true;
  req.postBody = nlohmann::json{{"id", config_.profileId}, {"name", config_.profileName}, {"app_id", config_.appId},
                                {"permissions", permissions}}
                     .dump();
  req.headers = {{"Content-Type", "application/json"}, {"Authorization", "OAuth " + config_.appId + "|" + config_.clientToken}};
  loginUnderWay_ = true;
  // Counted before the request starts, so the completion's decrement cannot come first.
  ++inFlight_;
  std::weak_ptr<bool> alive = alive_;
  http->Get(req, [this, alive, permissions, done](const engine::HttpResponse& r) {
    if (alive.expired()) return;
    --inFlight_;
    loginUnderWay_ = false;
    GraphResult answer = ReadGraphAnswer(r);
    const std::string token = answer.ok() ? answer.json.value("access_token", "") : "";
    const std::string id = answer.ok() ? answer.json.value("user_id", "") : "";
    // A missing field reads as an empty string, which ValidToken refuses. The id must equal the
    // configured one, so an answer for another profile is not stored.
    if (!answer.ok() || !AccessTokenFile::ValidToken(token) || id != config_.profileId) {
      const std::string why = answer.ok() ? "the server gave no usable token" : answer.error;
      engine::Log::Warning("Social: login failed: " + why);
      return FinishLogin({LoginResult::Outcome::Error, why, {}}, done);
    }
    AccessTokenFile::Session session{token, id, permissions};
    if (!tokenFile_.Save(session)) engine::Log::Warning("Social: the session could not be stored; it lasts this run only");
    {
      // Set before Success is queued, so the caller does not hear of a login that session_ does
      // not hold yet.
      std::lock_guard lock(mutex_);
      session_ = std::move(session);
    }
    FinishLogin({LoginResult::Outcome::Success, "", permissions}, done);
  });
}

// The file goes as well as the copy in memory; otherwise the constructor would bring the session
// back at the next start. The caller must not hold mutex_, which is not recursive and is locked
// here.
void DesktopSocialSdk::LogOut() {
  {
    std::lock_guard lock(mutex_);
    session_.reset();
  }
  tokenFile_.Remove();
}

GraphResult DesktopSocialSdk::ReadGraphAnswer(const engine::HttpResponse& r) {
  GraphResult out;
  out.status = r.status;
  nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
  // The transport's error text is used, or the status when that is empty: status 400 with
  // {"error":{"message":"bad id"}} gives "HTTP 400: bad id".
  if (!r.ok) {
    out.error = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
    // The Graph's own error object says why, when there is one.
    if (j.is_object() && j.contains("error") && j["error"].is_object() && j["error"].value("message", "") != "")
      out.error += ": " + j["error"].value("message", "");
    return out;
  }
  if (!j.is_object()) {
    out.error = "unreadable answer";
    return out;
  }
  // An answer that went well as far as HTTP goes still counts as a failure when it has an "error"
  // member.
  if (j.contains("error")) {
    out.error = "error answer";
    return out;
  }
  out.json = std::move(j);
  return out;
}

void DesktopSocialSdk::GraphGet(const std::string& path, Answered done) {
  // A copy is used, so the lock is not held during the request and a logout meanwhile cannot
  // change the token being sent.
  std::optional<AccessTokenFile::Session> session;
  {
    std::lock_guard lock(mutex_);
    session = session_;
  }
  // One leading slash is dropped, so "me" and "/me" give the same address.
  const std::string url = config_.graphURL + "/" + (StartsWith(path, "/") ? path.substr(1) : path);
  auto fail = [this, done](std::string why) { Answer([done, why] { done(GraphResult{why, 0, {}}); }); };
  if (!session) return fail("not logged in");
  if (!SafeForToken(url)) return fail("the Graph address is not https");
  engine::HttpSystem* http = engine::HttpSystem::Instance();
  if (!http) return fail("no web requests in this program");
  engine::HttpRequest req;
  req.url = url;
  req.timeoutSeconds = config_.timeout;
  req.maxBytes = kMaxAnswerBytes;
  req.headers = {{"Authorization", "Bearer " + session->accessToken}};
  ++inFlight_;
  std::weak_ptr<bool> alive = alive_;
  // Keeps the token this request was sent with, for the 401 test below. If token A is replaced by
  // B while the request runs, a 401 for A finds B in session_ and leaves the new login alone.
  http->Get(req, [this, alive, done, token = session->accessToken](const engine::HttpResponse& r) {
    if (alive.expired()) return;
    --inFlight_;
    GraphResult answer = ReadGraphAnswer(r);
    if (r.status == 401) {
      // The server no longer knows the token: the session is over.
      bool current = false;
      {
        std::lock_guard lock(mutex_);
        current = session_ && session_->accessToken == token;
      }
      // LogOut locks mutex_ itself, so it is called only after the block above has released it.
      if (current) {
        engine::Log::Warning("Social: the session has expired; logged out");
        LogOut();
      }
    }
    Answer([done, answer] { done(answer); });
  });
}

// The sharer page takes the link alone; title, description and picture are the network's to fetch.
void DesktopSocialSdk::ShareLink(const std::string& url, const std::string& /*title*/, const std::string& /*description*/,
                                 const std::string& /*picture*/, Shared done) {
  auto finish = [this, done](ShareResult result) { Answer([done, result] { done(result); }); };
  if ((!StartsWith(url, "http://") && !StartsWith(url, "https://")) || HostOf(url).empty())
    return finish({ShareResult::Outcome::Error, "only http and https links are shared"});
  // There is no network app on the desktop: both dialog modes open the sharer page.
  const std::string page = WebLinks::Fill(config_.sharePage, url);
  if (!WebLinks::Open(page)) return finish({ShareResult::Outcome::Error, "the share page could not be opened"});
  // The setting decides the outcome once the page has opened; a value other than these two ends as
  // an error.
  if (config_.share == "success") return finish({ShareResult::Outcome::Success, ""});
  if (config_.share == "cancel") return finish({ShareResult::Outcome::Cancelled, ""});
  finish({ShareResult::Outcome::Error, "the share failed"});
}

}  // namespace sdk
