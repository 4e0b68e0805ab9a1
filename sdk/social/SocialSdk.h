#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

// How a login ended.
struct LoginResult {
  enum class Outcome { Success, Cancelled, Error };
  Outcome outcome = Outcome::Error;
  // Why it failed; empty on success.
  std::string error;
  // The permissions granted (all that were asked for, on success).
  std::vector<std::string> grantedPermissions;
  bool ok() const { return outcome == Outcome::Success; }
};

// What a Graph request answered. An answer counts only when it is a 2xx JSON object without an
// "error" member; anything else (transport failure, error status, unreadable body, the Graph's
// error object) is an error and `json` stays empty.
struct GraphResult {
  std::string error;     // empty when the answer counts
  long status = 0;       // the HTTP status; 0 when none arrived
  nlohmann::json json;   // the answer's object
  bool ok() const { return error.empty(); }
};

// How a share ended.
struct ShareResult {
  enum class Outcome { Success, Cancelled, Error };
  Outcome outcome = Outcome::Error;
  std::string error;
  bool ok() const { return outcome == Outcome::Success; }
};

// Where a link share is made: the network's own app, or its web page.
enum class ShareDialogMode { Automatic, Native, Web };
// Member names, for logs and probes.
const char* ToString(LoginResult::Outcome o);
const char* ToString(ShareResult::Outcome o);
const char* ToString(ShareDialogMode m);

// The social network's SDK as the kit sees it: initialisation and app activation, login with read
// permissions, Graph requests, link sharing and app events. Calls are made from the main thread;
// every answer arrives on the SDK's own thread, never on the caller's, as the real SDK's would,
// and the kit hands it to the main thread itself. The access token stays inside the SDK.
class SocialSdk {
 public:
  using Done = std::function<void()>;
  using LoggedIn = std::function<void(const LoginResult&)>;
  using Answered = std::function<void(const GraphResult&)>;
  using Shared = std::function<void(const ShareResult&)>;

  virtual ~SocialSdk() = default;
  // Starts the SDK; `done` runs on the SDK's thread once it is initialised.
  virtual void Init(Done done) = 0;
  virtual bool IsInitialized() const = 0;
  // Tells the service that the app came to the front (one session).
  virtual void ActivateApp() = 0;
  // How many times ActivateApp ran in this process.
  virtual int activations() const = 0;
  // A player is logged in (an access token is held; it survives restarts).
  virtual bool IsLoggedIn() const = 0;
  // The logged-in player's id; empty when logged out.
  virtual std::string userId() const = 0;
  // Asks the player for the permissions and logs in.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoggedIn done) = 0;
  // Forgets the access token (here and on disk).
  virtual void LogOut() = 0;
  // A Graph GET of `path` ("me?fields=name", "/me/picture?..."), for the logged-in player.
  virtual void GraphGet(const std::string& path, Answered done) = 0;
  virtual void SetShareDialogMode(ShareDialogMode mode) = 0;
  // Shares a link (http or https); picture may be empty.
  virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                         const std::string& picture, Shared done) = 0;
  // An app event: name, value to sum, parameters (an object of numbers and texts), into the
  // durable analytics queue under the service "social".
  virtual void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& params) = 0;
  // True while an answer is still to come (headless runs pace frames to real time then).
  virtual bool Busy() const = 0;
};

}  // namespace sdk
