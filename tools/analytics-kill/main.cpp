// analytics-kill: kills the game with SIGKILL at random moments while it queues and sends
// analytics events, then checks that every event found in the queue file after a kill reached
// the collector, and counts the repeats the collector dropped. See the README.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "KilledRun.h"
#include "KitServer.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string hauler;
  fs::path work = fs::temp_directory_path() / "hauler-analytics-kill";
  int rounds = 200;
  unsigned seed = 1;
  double longest = 2.5;  // a kill comes within this many seconds of the start
};

constexpr const char* kUsage =
    "usage: analytics-kill --hauler PATH [--rounds N] [--seed N] [--work DIR] [--longest SECONDS]\n";

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--hauler") o.hauler = v;
    else if (a == "--rounds") o.rounds = std::stoi(v);
    else if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(v));
    else if (a == "--work") o.work = v;
    else if (a == "--longest") o.longest = std::stod(v);
    else return false;
  }
  return !o.hauler.empty() && o.rounds >= 0 && argc % 2 == 1;
}

// Reports pages without pause, letting the sender post between bursts; ends by waiting until
// the queue is empty, so a run that is not killed delivers everything.
void WriteScript(const fs::path& file) {
  std::ofstream s(file);
  for (int i = 0; i < 40; ++i) s << "analytics page kill_burst_" << i << " 3\nwait 0.05\n";
  s << "wait-until field Analytics.queued == 0 timeout 120\nexpect field Analytics.queued == 0\n";
}

std::vector<std::string> Arguments(const Options& o, const KitServer& server, const fs::path& script) {
  const std::string base = server.BaseUrl();
  return {o.hauler, "--headless", "--data-dir", (o.work / "data").string(), "--script", script.string(),
          "--set", "Analytics.collectorURL=" + base + "/analytics",
          "--set", "Analytics.flushInterval=0.2",
          "--set", "InternetHandler.probeURL=" + base + "/probe",
          "--set", "GameConstants_Vantrel.DATE_TIME_URL=" + base + "/time",
          "--set", "PluginManager.BaseDataURL=" + base + "/config"};
}

// Event ids in the queue file: each must reach the collector in a later run.
std::vector<std::string> QueuedIds(const fs::path& file) {
  std::vector<std::string> ids;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id FROM events", -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW) ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return ids;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::cerr << kUsage;
    return 2;
  }
  fs::remove_all(o.work);
  fs::create_directories(o.work / "data");
  const fs::path script = o.work / "script.txt";
  WriteScript(script);
  KitServerOptions serverOptions;
  serverOptions.port = 0;
  serverOptions.quiet = true;
  KitServer server(serverOptions);
  std::string error;
  if (!server.Start(&error)) {
    std::cerr << "analytics-kill: " << error << "\n";
    return 2;
  }
  std::mt19937 rng(o.seed);
  std::uniform_real_distribution<double> moment(0.05, o.longest);
  std::set<std::string> mustArrive;
  int failedEarly = 0;  // runs that ended with an error before their kill (a broken start)
  for (int round = 0; round < o.rounds; ++round) {
    const KilledRun::Outcome outcome = KilledRun(Arguments(o, server, script)).KillAfter(moment(rng));
    if (!outcome.killed && outcome.exitStatus != 0) ++failedEarly;
    for (auto& id : QueuedIds(o.work / "data" / "AnalyticsQueue.db")) mustArrive.insert(std::move(id));
  }
  // A last run that is not killed sends what the killed ones left.
  const bool drained = KilledRun(Arguments(o, server, script)).Wait().exitStatus == 0;
  std::set<std::string> arrived;
  for (const auto& e : server.AnalyticsEvents()) arrived.insert(e["id"].get<std::string>());
  int lost = 0;
  for (const auto& id : mustArrive) lost += arrived.count(id) ? 0 : 1;
  const int leftover = static_cast<int>(QueuedIds(o.work / "data" / "AnalyticsQueue.db").size());
  std::cout << "analytics-kill: " << o.rounds << " kills; " << server.AnalyticsEvents().size() << " events received, "
            << server.AnalyticsDuplicates() << " repeated sends dropped by id; " << mustArrive.size()
            << " events were queued at a kill, " << lost << " of them lost; " << leftover
            << " left in the queue after the last run" << (drained ? "" : " (the last run did not finish)") << "; "
            << failedEarly << " runs failed before their kill\n";
  server.Stop();
  return lost == 0 && leftover == 0 && drained && failedEarly == 0 ? 0 : 1;
}
