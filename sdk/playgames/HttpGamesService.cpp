/*
 * Carries out each games operation as an HTTP request in a coroutine of the owner component. Send
 * starts Request, which sorts the outcome into a Reply; the operation's own lambda decodes that
 * and passes plain values to Answer, which posts the caller's callback to the worker. Operations
 * that need a player fail through the same Answer path when nobody is signed in. Busy covers both
 * stages, counting requests in flight and answers still pending. The mutex guards player_, which
 * callbacks on the worker thread may read through player().
 */
#include "sdk/playgames/HttpGamesService.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebFetch.h"

namespace sdk {

const char* ToString(SavedGameStatus s) {
  switch (s) {
    case SavedGameStatus::Success: return "Success";
    case SavedGameStatus::TimeoutError: return "TimeoutError";
    case SavedGameStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameStatus::InternalError: return "InternalError";
  }
  return "InternalError";
}

std::string HttpGamesService::DesktopPlayer() {
  const char* user = std::getenv("USER");
  std::string out;
  // The limit of 64 counts kept characters, not those read.
  for (const char* c = user ? user : ""; *c && out.size() < 64; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '_' || *c == '-' || *c == '.') out += *c;
  // A name holding ".." is replaced as a whole, so "a..b" gives "player" while "a.b" stays.
  return out.empty() || out.find("..") != std::string::npos ? "player" : out;
}

HttpGamesService::Config HttpGamesService::FromSettings() {
  using engine::Settings;
  Config c;
  c.url = Settings::GetString("PlayGames.serviceURL");
  c.playerId = Settings::GetString("PlayGames.playerId");
  // An empty setting counts as unset.
  if (c.playerId.empty()) c.playerId = DesktopPlayer();
  c.signIn = Settings::GetString("PlayGames.signIn", "success");
  c.latency = Settings::GetFloat("PlayGames.latency", 0.2f);
  c.timeout = Settings::GetFloat("PlayGames.timeout", 10.0f);
  return c;
}

HttpGamesService::HttpGamesService(engine::Component& owner, Config config) : owner_(owner), config_(std::move(config)) {}

std::string HttpGamesService::player() const {
  std::lock_guard lock(mutex_);
  return player_;
}

void HttpGamesService::Answer(std::function<void()> answer) { worker_.Post(config_.latency, std::move(answer)); }

void HttpGamesService::Send(const std::string& path, const nlohmann::json* post, Then then) {
  // Counted before the coroutine starts, so Busy is already true when Send returns.
  ++inFlight_;
  // The body is serialised now because post points to a local of the caller, which is gone before
  // the request ends. A null post means a GET.
  owner_.StartCoroutine(Request(config_.url + path, post ? post->dump() : std::string(), post != nullptr, std::move(then)));
}

// The parameters are taken by value so that the coroutine holds its own copies across the
// co_await; references to the caller's strings would dangle.
engine::Co HttpGamesService::Request(std::string url, std::string post, bool isPost, Then then) {
  engine::HttpRequest req;
  req.url = url;
  req.timeoutSeconds = config_.timeout;
  // A saved game travels JSON-escaped: allow for the escapes, the cap is checked on the data.
  req.maxBytes = static_cast<std::int64_t>(kMaxSaveBytes) * 2 + 64 * 1024;
  req.post = isPost;
  req.postBody = post;
  if (isPost) req.headers = {{"Content-Type", "application/json"}};
  engine::WebFetch fetch(req);
  const engine::HttpResponse& r = co_await fetch;
  Reply reply;
  if (r.ok) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test just as an array or a bare number does.
    reply.body = nlohmann::json::parse(r.body, nullptr, false);
    reply.ok = reply.body.is_object();
    reply.status = reply.ok ? SavedGameStatus::Success : SavedGameStatus::InternalError;
    if (!reply.ok) engine::Log::Warning("Play Games: unreadable answer from " + url);
  } else {
    // A timeout is recognised first, by its error text; of the remaining failures, only 401 and
    // 403 count as authentication errors.
    reply.status = r.error == "timeout" ? SavedGameStatus::TimeoutError
                   : (r.status == 401 || r.status == 403) ? SavedGameStatus::AuthenticationError
                                                          : SavedGameStatus::InternalError;
    // A missing saved game is an empty one, not a failure.
    if (r.status == 404 && url.find("/saves/") != std::string::npos) {
      // The empty object makes GameFrom return a game with no data and time 0. A 404 from a
      // leaderboard or achievement address stays a failure.
      reply.ok = true;
      reply.status = SavedGameStatus::Success;
      reply.body = nlohmann::json::object();
    } else {
      engine::Log::Warning("Play Games: " + url + ": " + (r.error.empty() ? "failed" : r.error));
    }
  }
  --inFlight_;
  then(reply);
}

void HttpGamesService::SignIn(SignedIn done) {
  // A refused sign-in is answered without contacting the server and leaves player_ as it was.
  if (config_.signIn != "success") {
    Answer([done] { done(false, ""); });
    return;
  }
  nlohmann::json body{{"player", config_.playerId}};
  Send("/signin", &body, [this, done](const Reply& r) {
    // The server must echo the same player id. Testing r.ok first matters because value() needs a
    // JSON object, which only a good reply is sure to hold.
    bool ok = r.ok && r.body.value("player", "") == config_.playerId;
    {
      std::lock_guard lock(mutex_);
      // Stored before the answer is posted, so a callback that calls player() sees the new state.
      // A failed request clears an earlier sign-in.
      player_ = ok ? config_.playerId : std::string();
    }
    Answer([done, ok, p = ok ? config_.playerId : std::string()] { done(ok, p); });
  });
}

void HttpGamesService::ReportScore(const std::string& leaderboardId, long long score, Done done) {
  std::string p = player();
  // Even this immediate failure goes through Answer, so the callback comes later on the worker
  // thread, as for a real request.
  if (p.empty()) return Answer([done] { done(false); });
  nlohmann::json body{{"player", p}, {"score", score}};
  // Only r.ok is copied into the answer: the Reply is a local of Request and is gone by the time
  // the worker runs it.
  Send("/leaderboards/" + leaderboardId, &body, [this, done](const Reply& r) { Answer([done, ok = r.ok] { done(ok); }); });
}

void HttpGamesService::ReportProgress(const std::string& achievementId, double progress, Done done) {
  std::string p = player();
  if (p.empty()) return Answer([done] { done(false); });
  nlohmann::json body{{"player", p}, {"id", achievementId}, {"progress", progress}};
  Send("/achievements", &body, [this, done](const Reply& r) { Answer([done, ok = r.ok] { done(ok); }); });
}

void HttpGamesService::LoadLeaderboard(const std::string& leaderboardId, Board done) {
  Send("/leaderboards/" + leaderboardId, nullptr, [this, done](const Reply& r) {
    std::vector<LeaderboardEntry> rows;
    // The contains test must come first, since indexing a const JSON object with a missing key is
    // undefined. Entries that are not objects or have no positive rank are then dropped without
    // failing the whole board.
    bool ok = r.ok && r.body.contains("entries") && r.body["entries"].is_array();
    if (ok)
      for (const auto& e : r.body["entries"])
        if (e.is_object() && e.value("rank", 0) > 0)
          rows.push_back({e.value("rank", 0), e.value("player", ""), e.value("score", 0LL)});
    Answer([done, ok, rows] { done(ok, rows); });
  });
}

void HttpGamesService::LoadAchievements(Progress done) {
  std::string p = player();
  if (p.empty()) return Answer([done] { done(false, {}); });
  Send("/achievements?player=" + p, nullptr, [this, done](const Reply& r) {
    std::map<std::string, double> progress;
    bool ok = r.ok && r.body.contains("achievements") && r.body["achievements"].is_object();
    // Values that are not numbers are skipped; the other achievements still arrive.
    if (ok)
      for (const auto& [id, v] : r.body["achievements"].items())
        if (v.is_number()) progress[id] = v.get<double>();
    Answer([done, ok, progress] { done(ok, progress); });
  });
}

// The status comes in as the request's result and is changed only when the object can't be used;
// the game returned then has empty data and time 0.
SavedGame HttpGamesService::GameFrom(const std::string& name, const nlohmann::json& j, SavedGameStatus& status) {
  SavedGame g{name, "", 0};
  if (j.empty()) return g;  // never committed
  auto data = j.find("data");
  auto modified = j.find("modified");
  // Each end() test stands before the type test that dereferences the iterator.
  if (data == j.end() || !data->is_string() || modified == j.end() || !modified->is_number_integer()) {
    status = SavedGameStatus::InternalError;
    return g;
  }
  // get_ref measures the string in place, so an oversized one is not copied. The size is that of
  // the unescaped data.
  if (data->get_ref<const std::string&>().size() > kMaxSaveBytes) {
    engine::Log::Warning("Play Games: saved game " + name + " is larger than the cap; not read");
    status = SavedGameStatus::InternalError;
    return g;
  }
  g.data = data->get<std::string>();
  g.modifiedMs = modified->get<long long>();
  return g;
}

void HttpGamesService::OpenSave(const std::string& name, Saved done) {
  std::string p = player();
  if (p.empty()) return Answer([done, name] { done(SavedGameStatus::AuthenticationError, SavedGame{name, "", 0}); });
  Send("/saves/" + name + "?player=" + p, nullptr, [this, done, name](const Reply& r) {
    // A copy, because GameFrom may turn a successful request into InternalError when its content
    // is unusable.
    SavedGameStatus status = r.status;
    SavedGame g = r.ok ? GameFrom(name, r.body, status) : SavedGame{name, "", 0};
    Answer([done, status, g] { done(status, g); });
  });
}

void HttpGamesService::ReadSave(const SavedGame& game, Saved done) {
  // OpenSave already brought the bytes, so the given game is handed back without a request or a
  // sign-in check.
  Answer([done, game] { done(SavedGameStatus::Success, game); });
}

void HttpGamesService::CommitSave(const SavedGame& game, const std::string& data, Saved done) {
  std::string p = player();
  if (p.empty()) return Answer([done, game] { done(SavedGameStatus::AuthenticationError, game); });
  // Checked before the body is built, so oversized data is never sent; the answer carries the game
  // as it was opened.
  if (data.size() > kMaxSaveBytes) return Answer([done, game] { done(SavedGameStatus::InternalError, game); });
  // If this reads 5000 and the opened copy is stamped 7000, the commit is stamped 7001; if it
  // reads 9000, it is stamped 9000.
  long long now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Later than the copy it replaces even when the clocks of two devices disagree a little.
  nlohmann::json body{{"player", p}, {"data", data}, {"modified", std::max(now, game.modifiedMs + 1)}};
  Send("/saves/" + game.name, &body, [this, done, name = game.name](const Reply& r) {
    SavedGameStatus status = r.status;
    // Built from the server's reply and not from the data sent, so the caller learns which copy
    // was kept.
    SavedGame kept = r.ok ? GameFrom(name, r.body, status) : SavedGame{name, "", 0};
    Answer([done, status, kept] { done(status, kept); });
  });
}

}  // namespace sdk
