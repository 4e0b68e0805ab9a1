#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "GamesStore.h"
#include "GraphStore.h"
#include "KitServerOptions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The local kit server: configuration document, time text, connectivity probe, install
// counter, static files, the analytics collector and the games service, each route with optional injected faults. Runs its own threads;
// usable in-process by tests.
class KitServer {
 public:
  explicit KitServer(KitServerOptions options);
  ~KitServer();
  KitServer(const KitServer&) = delete;
  KitServer& operator=(const KitServer&) = delete;

  // Binds and starts listening; false with the reason in *error.
  bool Start(std::string* error = nullptr);
  // Ends delayed answers at once and stops listening.
  void Stop();
  int port() const { return port_; }
  std::string BaseUrl() const;

  // Requests seen per path, in arrival order.
  int RequestCount(const std::string& path) const;
  std::vector<std::string> RequestLog() const;
  // Analytics events received (POST /analytics), in arrival order, each event id once; and how
  // many arrivals repeated an id already received.
  std::vector<nlohmann::json> AnalyticsEvents() const;
  int AnalyticsDuplicates() const;
  // Replaces a route's fault while running.
  void SetFault(const std::string& route, RouteFault fault);

  // The local time now in the time server's form, DD-MM-YYYY#HH:MM:SS.
  static std::string TimeText();

 private:
  using Body = std::function<bool(std::string& body, std::string& type)>;
  void Route(const std::string& path, const httplib::Request& req, httplib::Response& res, const Body& body);
  void ServeFile(const httplib::Request& req, httplib::Response& res);
  void CollectAnalytics(const httplib::Request& req, httplib::Response& res);
  void AddGamesRoutes();
  void AddGraphRoutes();
  // The token's player, or nullopt after answering 401 as the Graph does.
  std::optional<std::string> GraphPlayer(const httplib::Request& req, httplib::Response& res);
  // Answers a games request whose body or names are unusable (400), outside the faults.
  void BadGamesRequest(const httplib::Request& req, httplib::Response& res, const std::string& why);
  RouteFault FaultFor(const std::string& path) const;
  bool Sleep(double seconds);
  void Record(const std::string& method, const std::string& path);

  KitServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<std::string> log_;
  std::vector<nlohmann::json> analytics_;
  std::set<std::string> analyticsIds_;
  int analyticsDuplicates_ = 0;
  GamesStore games_;
  GraphStore graph_;
};
