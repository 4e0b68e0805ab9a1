/*
 * Runs an HTTP server on its own thread with routes for configuration, time, file downloads,
 * analytics, games and a social graph. Handlers check the request and hand Route a callback that
 * supplies the answer; Route logs the path, applies the fault set for it and sends the result.
 * Requests refused by those checks are logged with Record and answered directly. The log, faults,
 * analytics state and stop flag share one mutex, while games_ and graph_ do their own locking.
 * Start registers the routes before it listens; Stop wakes sleeping handlers before it joins the
 * thread.
 */
#include "KitServer.h"

#include "AnalyticsBatch.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace {

// On false the file could not be opened and out is left as it was.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string TypeOf(const std::filesystem::path& p) {
  static const std::map<std::string, std::string> kTypes = {
      {".json", "application/json"}, {".txt", "text/plain"}, {".html", "text/html"}, {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"}, {".png", "image/png"}, {".gif", "image/gif"}, {".mp4", "video/mp4"}};
  // The lookup is case-sensitive: a name ending in .PNG is served as application/octet-stream.
  auto it = kTypes.find(p.extension().string());
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

// Larger posts are refused (413) before they are read.
constexpr size_t kMaxPostBytes = 4 * 1024 * 1024;

std::string Garbage(size_t n) {
  // The fixed seed makes the bytes the same on each call, so a run with garbled content can be
  // repeated exactly.
  std::mt19937 rng(12345);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(rng() & 0xff);
  return out;
}

}  // namespace

KitServer::KitServer(KitServerOptions options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()), games_(options_.gamesDir) {}

// Destroying a thread that is still joinable would end the process, so the server is stopped here
// if the owner has not done it.
KitServer::~KitServer() { Stop(); }

std::string KitServer::TimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // Handlers run on several threads; localtime_r fills the caller's own struct where localtime
  // would share one.
  localtime_r(&now, &local);
  char buf[32];
  // Gives text such as 05-03-2026#14:07:09, 19 characters plus the terminator.
  std::strftime(buf, sizeof buf, "%d-%m-%Y#%H:%M:%S", &local);
  return buf;
}

// Meaningful only after Start has set port_, above all when the system chose the port.
std::string KitServer::BaseUrl() const { return "http://" + options_.host + ":" + std::to_string(port_); }

void KitServer::Record(const std::string& method, const std::string& path) {
  std::lock_guard lock(mutex_);
  log_.push_back(path);
  // Quiet silences the printed line only; the log above is kept either way. Printing under the
  // lock keeps lines from different threads apart.
  if (!options_.quiet) std::cerr << "kit-server: " << method << " " << path << "\n";
}

int KitServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // Paths are logged without method or query, so a GET and a POST to the same path add up.
  for (const auto& p : log_) n += p == path ? 1 : 0;
  return n;
}

std::vector<std::string> KitServer::RequestLog() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void KitServer::SetFault(const std::string& route, RouteFault fault) {
  std::lock_guard lock(mutex_);
  // Replaces the route's whole fault rather than merging fields. A request that has already
  // fetched its fault finishes under the old one.
  options_.faults[route] = fault;
}

RouteFault KitServer::FaultFor(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // One file's own fault wins over that of a folder above it; of two folders, the deeper one.
  if (auto exact = options_.faults.find(path); exact != options_.faults.end()) return exact->second;
  const RouteFault* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [route, fault] : options_.faults) {
    // Only a route ending in a slash acts as a folder. With faults on /files/ and /files/maps/,
    // the path /files/maps/a.json takes the second, while a fault on /files matches that exact
    // path alone.
    if (route.back() == '/' && path.rfind(route, 0) == 0 && route.size() > bestLength) {
      best = &fault;
      bestLength = route.size();
    }
  }
  // Returned by value, because the pointer leads into a map that SetFault may change once the lock
  // is released.
  return best ? *best : RouteFault{};
}

// False when the server is stopping; a delayed answer then gives up at once.
bool KitServer::Sleep(double seconds) {
  std::unique_lock lock(mutex_);
  // wait_for gives back the predicate's value, true when stopping, hence the negation. The mutex
  // is released while waiting, so other handlers go on, and the predicate catches a stop that came
  // before the wait began.
  return !stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

// Faults apply in a fixed order: delay, error status, answer file, garbling, then stall or
// truncation. An error status or an answer file keeps body from running, so a posted change is not
// made. Garbling, stalling and truncation come after body, so the change stands although the
// client gets a spoiled answer. If both stall and truncation are set, the stall is used.
void KitServer::Route(const std::string& path, const httplib::Request& req, httplib::Response& res, const Body& body) {
  // Logged before any fault acts, so requests that fail on purpose are counted too.
  Record(req.method, path);
  RouteFault fault = FaultFor(path);
  if (fault.delaySeconds > 0 && !Sleep(fault.delaySeconds)) return;
  if (fault.status > 0) {
    res.status = fault.status;
    res.set_content("<html><body><h1>Error " + std::to_string(fault.status) + "</h1></body></html>", "text/html");
    return;
  }
  std::string content, type = "text/plain";
  if (!fault.answerFile.empty()) {
    std::ifstream in(fault.answerFile, std::ios::binary);
    if (!in) {
      res.status = 500;
      res.set_content("<html><body><h1>No answer file</h1></body></html>", "text/html");
      return;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    type = "application/json";
  } else if (!body(content, type)) {
    res.status = 404;
    res.set_content("<html><body><h1>Not Found</h1></body></html>", "text/html");
    return;
  }
  // Zero means as many bytes as the real answer has, 100 means exactly 100, and a negative value
  // turns garbling off. Status and content type stay those of a good answer, so only the content
  // gives it away.
  if (fault.garbleBytes >= 0) content = Garbage(fault.garbleBytes == 0 ? content.size() : static_cast<size_t>(fault.garbleBytes));
  if (fault.stallAt >= 0) {
    // httplib calls the provider after this function has returned, so the lambda must own the
    // content; the shared pointer also spares a copy of the text when the lambda is copied.
    auto shared = std::make_shared<std::string>(std::move(content));
    // With 1000 bytes and stallAt 300, the header announces 1000, 300 arrive and the rest is
    // withheld. A stallAt beyond the end is cut to the full size, so the whole content goes out.
    size_t cut = std::min(shared->size(), static_cast<size_t>(fault.stallAt));
    res.set_content_provider(shared->size(), type, [this, shared, cut](size_t offset, size_t, httplib::DataSink& sink) {
      // The provider is called again with the offset reached so far; below the cut there is still
      // something to send, from there on it only waits.
      if (offset < cut) {
        sink.write(shared->data() + offset, cut - offset);
        return true;
      }
      // Holds the connection open without data and looks every 50 ms whether the client has gone.
      // Sleep returns false once the server stops, so a stalled client cannot keep the thread from
      // ending.
      while (Sleep(0.05)) {
        if (!sink.is_writable()) return false;
      }
      return false;
    });
    return;
  }
  // A negative value turns truncation off, and a cut at or past the end leaves nothing to remove;
  // both send the ordinary answer.
  if (fault.truncateAt < 0 || static_cast<size_t>(fault.truncateAt) >= content.size()) {
    res.set_content(content, type);
    return;
  }
  auto shared = std::make_shared<std::string>(std::move(content));
  size_t cut = static_cast<size_t>(fault.truncateAt);
  // The full size is announced on purpose: with 1000 bytes and a cut at 400, the client is
  // promised 1000 and gets 400. Announcing 400 would look like a complete, shorter file.
  res.set_content_provider(shared->size(), type, [shared, cut](size_t offset, size_t, httplib::DataSink& sink) {
    if (offset < cut) sink.write(shared->data() + offset, cut - offset);
    return false;  // closes the connection short of the announced length
  });
}

void KitServer::ServeFile(const httplib::Request& req, httplib::Response& res) {
  // All of the path after /files/, which may contain folders, as in maps/a.json.
  std::string name = req.matches[1];
  Route(req.path, req, res, [this, name](std::string& body, std::string& type) {
    // Plain names only: nothing outside the folder can be reached.
    if (options_.filesDir.empty() || name.empty() || name.find("..") != std::string::npos || name[0] == '/') return false;
    // Joining with an absolute path would discard filesDir, which is why a leading slash is
    // refused above.
    std::filesystem::path p = options_.filesDir / name;
    type = TypeOf(p);
    return ReadFile(p, body);
  });
}

std::vector<nlohmann::json> KitServer::AnalyticsEvents() const {
  std::lock_guard lock(mutex_);
  return analytics_;
}

int KitServer::AnalyticsDuplicates() const {
  std::lock_guard lock(mutex_);
  return analyticsDuplicates_;
}

// Stores a batch (faults act as on any route: a truncated or stalled answer has stored it, and
// the sender, seeing no answer, sends it again; the ids keep the second copy out).
void KitServer::CollectAnalytics(const httplib::Request& req, httplib::Response& res) {
  std::vector<nlohmann::json> events;
  std::string why;
  // Checked before Route, so a malformed batch gets its 400 whatever fault is set on the path.
  if (!AnalyticsBatch::Parse(req.body, events, &why)) {
    Record(req.method, req.path);
    res.status = 400;
    res.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
    return;
  }
  Route(req.path, req, res, [this, events = std::move(events)](std::string& body, std::string& type) {
    // Route holds no lock while it runs this callback; the mutex is not recursive, so that must
    // stay so.
    std::lock_guard lock(mutex_);
    int accepted = 0, duplicates = 0;
    for (const auto& e : events) {
      // The insert reports whether the id is new, which also catches repeats within one batch: ids
      // a, b, a give 2 accepted and 1 duplicate.
      if (analyticsIds_.insert(e["id"].get<std::string>()).second) {
        analytics_.push_back(e);
        ++accepted;
      } else {
        ++duplicates;
      }
    }
    analyticsDuplicates_ += duplicates;
    type = "application/json";
    body = nlohmann::json{{"accepted", accepted}, {"duplicates", duplicates}}.dump();
    return true;
  });
}

// For requests that never reach Route. It does the logging itself, so a handler must return after
// calling it; going on to Route would count the request twice and overwrite the answer.
void KitServer::BadGamesRequest(const httplib::Request& req, httplib::Response& res, const std::string& why) {
  Record(req.method, req.path);
  res.status = 400;
  res.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
}

// The games service: every answer is JSON; a player, id or saved-game name must be a plain name
// (it becomes part of a file name). Faults act as on every route, before the state changes.
void KitServer::AddGamesRoutes() {
  using Json = nlohmann::json;
  // Wraps a store call for Route. make runs inside the callback, so a request with an error fault
  // never touches the store, and a nullopt from it becomes a 404.
  auto answer = [this](const httplib::Request& req, httplib::Response& res, std::function<std::optional<Json>()> make) {
    Route(req.path, req, res, [make](std::string& body, std::string& type) {
      std::optional<Json> j = make();
      if (!j) return false;
      type = "application/json";
      body = j->dump();
      return true;
    });
  };
  // The posted object, with a valid "player"; nullopt after answering 400.
  auto posted = [this](const httplib::Request& req, httplib::Response& res) -> std::optional<Json> {
    Json j = Json::parse(req.body, nullptr, false);
    // The object test also refuses text that did not parse, since a discarded value is not an
    // object.
    if (!j.is_object() || !j.contains("player") || !j["player"].is_string() || !GamesStore::ValidName(j["player"])) {
      BadGamesRequest(req, res, "expected an object with a plain \"player\" name");
      return std::nullopt;
    }
    return j;
  };
  // The handlers outlive this function, so answer and posted are captured by copy; references to
  // them would dangle.
  server_->Post("/games/signin", [=, this](const httplib::Request& req, httplib::Response& res) {
    auto j = posted(req, res);
    if (j) answer(req, res, [this, p = (*j)["player"].get<std::string>()] { return games_.SignIn(p); });
  });
  server_->Get(R"(/games/leaderboards/([^/]+))", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::string id = req.matches[1];
    if (!GamesStore::ValidName(id)) return BadGamesRequest(req, res, "bad leaderboard id");
    answer(req, res, [this, id] { return games_.Leaderboard(id); });
  });
  server_->Post(R"(/games/leaderboards/([^/]+))", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::string id = req.matches[1];
    auto j = posted(req, res);
    if (!j) return;
    // Indexing a missing key yields null, which fails the integer test, so an absent score and a
    // score of 1.5 are refused alike.
    if (!GamesStore::ValidName(id) || !(*j)["score"].is_number_integer()) return BadGamesRequest(req, res, "bad id or score");
    answer(req, res, [this, id, p = (*j)["player"].get<std::string>(), s = (*j)["score"].get<long long>()] {
      return games_.SubmitScore(id, p, s);
    });
  });
  server_->Get("/games/achievements", [=, this](const httplib::Request& req, httplib::Response& res) {
    // A missing parameter reads as an empty string, which ValidName refuses.
    std::string player = req.get_param_value("player");
    if (!GamesStore::ValidName(player)) return BadGamesRequest(req, res, "bad player");
    answer(req, res, [this, player] { return games_.Achievements(player); });
  });
  server_->Post("/games/achievements", [=, this](const httplib::Request& req, httplib::Response& res) {
    auto j = posted(req, res);
    if (!j) return;
    if (!(*j)["id"].is_string() || !GamesStore::ValidName((*j)["id"]) || !(*j)["progress"].is_number())
      return BadGamesRequest(req, res, "bad id or progress");
    answer(req, res, [this, p = (*j)["player"].get<std::string>(), id = (*j)["id"].get<std::string>(), v = (*j)["progress"].get<double>()] {
      return games_.SetProgress(p, id, v);
    });
  });
  server_->Get(R"(/games/saves/([^/]+))", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[1], player = req.get_param_value("player");
    if (!GamesStore::ValidName(name) || !GamesStore::ValidName(player)) return BadGamesRequest(req, res, "bad name or player");
    // Save gives nullopt for a name the player has not stored, which the client sees as a 404.
    answer(req, res, [this, name, player] { return games_.Save(player, name); });
  });
  server_->Post(R"(/games/saves/([^/]+))", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[1];
    auto j = posted(req, res);
    if (!j) return;
    if (!GamesStore::ValidName(name) || !(*j)["data"].is_string() || !(*j)["modified"].is_number_integer())
      return BadGamesRequest(req, res, "bad name, data or modified");
    // Measures the decoded text: 3145728 bytes pass, one more is refused. The 4 MiB limit on the
    // whole post leaves room for the other fields and for JSON escapes.
    if ((*j)["data"].get_ref<const std::string&>().size() > GamesStore::kMaxSaveBytes) {
      Record(req.method, req.path);
      res.status = 413;
      res.set_content(Json{{"error", "saved game larger than the cap"}}.dump(), "application/json");
      return;
    }
    answer(req, res, [this, name, p = (*j)["player"].get<std::string>(), d = (*j)["data"].get<std::string>(),
                      m = (*j)["modified"].get<long long>()] { return games_.Commit(p, name, d, m); });
  });
}

// Finds the player behind the request's token. On nullopt the 401 has already been logged and
// written, so callers simply return.
std::optional<std::string> KitServer::GraphPlayer(const httplib::Request& req, httplib::Response& res) {
  const std::string auth = req.get_header_value("Authorization");
  const std::string bearer = "Bearer ";
  std::optional<std::string> player;
  if (auth.rfind(bearer, 0) == 0) player = graph_.PlayerOf(auth.substr(bearer.size()));
  if (!player) {
    Record(req.method, req.path);
    res.status = 401;
    res.set_content(R"({"error":{"message":"Invalid OAuth access token.","type":"OAuthException","code":190}})", "application/json");
  }
  return player;
}

// The social Graph: a login hands out a token; every other answer is for the token's player.
// Faults act as on every route (after the token is checked, so a fault never hands one out).
void KitServer::AddGraphRoutes() {
  using Json = nlohmann::json;
  // Unlike the games answers, the JSON is ready before Route is entered. A login on a path with an
  // error fault has therefore already stored its token, though the reply does not show it.
  auto answer = [this](const httplib::Request& req, httplib::Response& res, Json j) {
    Route(req.path, req, res, [j = std::move(j)](std::string& body, std::string& type) {
      type = "application/json";
      body = j.dump();
      return true;
    });
  };
  server_->Post("/graph/login", [=, this](const httplib::Request& req, httplib::Response& res) {
    Json j = Json::parse(req.body, nullptr, false);
    const bool authorised = req.get_header_value("Authorization").rfind("OAuth ", 0) == 0;
    // Stays empty for a missing authorisation, a malformed body and an id that Login refuses, so
    // all three end in the same 400.
    std::optional<Json> token;
    if (authorised && j.is_object() && j.contains("id") && j["id"].is_string())
      token = graph_.Login(j["id"], j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "");
    if (!token) return BadGamesRequest(req, res, "expected the app's authorisation and an object with a plain \"id\"");
    answer(req, res, *token);
  });
  server_->Get("/graph/me", [=, this](const httplib::Request& req, httplib::Response& res) {
    if (auto p = GraphPlayer(req, res)) answer(req, res, graph_.Me(*p));
  });
  server_->Get("/graph/me/picture", [=, this](const httplib::Request& req, httplib::Response& res) {
    // The base address is built per request, when the port is known. The result, ending in
    // /graph/pictures/ID.png, is answered by the route at the end of this function.
    if (auto p = GraphPlayer(req, res)) answer(req, res, graph_.Picture(*p, BaseUrl() + "/graph/pictures"));
  });
  server_->Get("/graph/me/friends", [=, this](const httplib::Request& req, httplib::Response& res) {
    if (auto p = GraphPlayer(req, res)) answer(req, res, graph_.Friends(*p));
  });
  server_->Get("/graph/me/apprequests", [=, this](const httplib::Request& req, httplib::Response& res) {
    if (auto p = GraphPlayer(req, res)) answer(req, res, graph_.AppRequests(*p));
  });
  // The player is named by the address here, not by a token. Drawing happens inside the callback,
  // so an error fault skips it, and an unknown id becomes a 404.
  server_->Get(R"(/graph/pictures/([^/]+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
    std::string id = req.matches[1];
    Route(req.path, req, res, [this, id](std::string& body, std::string& type) {
      auto png = graph_.PicturePng(id);
      if (!png) return false;
      type = "image/png";
      body = std::move(*png);
      return true;
    });
  });
}

bool KitServer::Start(std::string* error) {
  // Done before anything is bound, so a bad graph file fails with its own reason and opens no
  // port.
  if (!options_.graphFile.empty() && !graph_.Load(options_.graphFile, error)) return false;
  graph_.SetPictureSize(options_.pictureWidth, options_.pictureHeight);
  if (!options_.graphDir.empty()) graph_.KeepTokensIn(options_.graphDir);
  // Makes a handler for one configured file. It keeps a pointer to the path in options_, which
  // lives as long as this object, and reads the file on each request, so edits show without a
  // restart. An empty path or an unreadable file gives a 404.
  auto file = [this](const std::filesystem::path* p, const char* t) {
    return [this, p, t](const httplib::Request& req, httplib::Response& res) {
      Route(req.path, req, res, [p, t](std::string& body, std::string& type) {
        type = t;
        return !p->empty() && ReadFile(*p, body);
      });
    };
  };
  server_->Get("/config", file(&options_.configFile, "application/json"));
  server_->Get("/common", file(&options_.commonFile, "application/json"));
  server_->Get("/time", [this](const httplib::Request& req, httplib::Response& res) {
    Route(req.path, req, res, [this](std::string& body, std::string&) {
      // A configured text is sent as it stands, which gives clients a fixed clock; otherwise the
      // current local time is used.
      body = options_.timeText.value_or(TimeText());
      return true;
    });
  });
  auto ok = [this](const httplib::Request& req, httplib::Response& res) {
    Route(req.path, req, res, [](std::string& body, std::string&) {
      body = "ok";
      return true;
    });
  };
  server_->Get("/probe", ok);
  server_->Get("/gamedownload/installcount.php", ok);
  server_->set_payload_max_length(kMaxPostBytes);
  // An idle kept-alive connection would hold Stop() for httplib's default 5 s.
  server_->set_keep_alive_timeout(1);
  server_->Post("/analytics", [this](const httplib::Request& req, httplib::Response& res) { CollectAnalytics(req, res); });
  server_->Get("/analytics", [this](const httplib::Request& req, httplib::Response& res) {
    Route(req.path, req, res, [this](std::string& body, std::string& type) {
      std::lock_guard lock(mutex_);
      type = "application/json";
      body = nlohmann::json{{"events", analytics_}, {"duplicates", analyticsDuplicates_}}.dump(2);
      return true;
    });
  });
  AddGamesRoutes();
  AddGraphRoutes();
  server_->Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) { ServeFile(req, res); });

  // Port 0 asks the system for a free port; the number it picked goes into port_, where BaseUrl
  // finds it.
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else {
    // Failure is mapped to -1, the value bind_to_any_port also gives, so one test below covers
    // both ways.
    port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    if (error) *error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  // Binding came first, so its failure is reported by Start and not lost on this thread. The wait
  // that follows lets a client connect, and lets Stop take effect, as soon as Start has returned.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void KitServer::Stop() {
  {
    // The flag is set under the lock that Sleep tests it with; otherwise a handler between its
    // test and its wait could miss the wake-up and sleep out its full delay.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  // Not joinable when Start failed or Stop has already run, so a second call, such as the
  // destructor's, does nothing here.
  if (thread_.joinable()) {
    // Comes after the wake-up above: join waits for running handlers, and one in a 30 second delay
    // would otherwise hold it that long.
    server_->stop();
    thread_.join();
  }
}
