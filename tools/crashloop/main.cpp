// crashloop: plays the game headless on one data folder, SIGKILLs it at a random moment, and
// checks that the preference store and GameData.dat open cleanly and hold every write the
// program reported committed (its --commit-log); then again, round after round. See the README.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "KilledRun.h"
#include "StoreModel.h"
#include "engine/platform/CommitLog.h"
#include "engine/platform/Preferences.h"
#include "kit/social/GameDataHandler.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string hauler;
  std::string script = HAULER_CRASHLOOP_SCRIPT;
  fs::path work = fs::temp_directory_path() / "hauler-crashloop";
  int rounds = 1000;
  unsigned seed = 1;
};

constexpr const char* kUsage =
    "usage: crashloop --hauler PATH [--rounds N] [--seed N] [--work DIR] [--script FILE]\n";

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--hauler") o.hauler = v;
    else if (a == "--rounds") o.rounds = std::stoi(v);
    else if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(v));
    else if (a == "--work") o.work = v;
    else if (a == "--script") o.script = v;
    else return false;
  }
  return !o.hauler.empty() && o.rounds >= 0 && argc % 2 == 1;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The commit log carries texts through JSON, which replaces bytes that are not UTF-8.
std::string AsLogged(const std::string& text) {
  return nlohmann::json::parse(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
      .get<std::string>();
}

std::vector<std::string> StoredKeys(const fs::path& db) {
  std::vector<std::string> keys;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT key FROM prefs", -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW) keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
  }
  sqlite3_close(raw);
  return keys;
}

// Opens both stores the way the program does and reads what they hold; what does not open
// cleanly goes into `problems`.
StoreModel::Snapshot ReadStores(const fs::path& data, std::vector<std::string>& problems) {
  StoreModel::Snapshot snapshot;
  engine::Preferences prefs;
  if (!prefs.Open(data / "prefs.db")) problems.push_back("prefs.db does not open");
  for (const auto& key : StoredKeys(data / "prefs.db"))
    if (auto value = prefs.DescribeValue(key)) snapshot["prefs:" + key] = AsLogged(*value);
  prefs.Close();
  const fs::path record = data / "GameData.dat";
  if (fs::exists(record)) {
    const std::string bytes = ReadText(record);
    const std::vector<uint8_t> raw(bytes.begin(), bytes.end());
    std::string why;
    if (GameDataHandler::Decode(raw, &why).empty()) problems.push_back("GameData.dat does not decode: " + why);
    snapshot["GameData.dat"] = engine::CommitLog::Fingerprint(raw);
  }
  // The program moves a store it cannot read aside; one found there was damaged.
  for (const auto& f : fs::directory_iterator(data))
    if (f.path().filename().string().find(".corrupt-") != std::string::npos)
      problems.push_back(f.path().filename().string() + ": a store was moved aside as damaged");
  return snapshot;
}

std::vector<std::string> Arguments(const Options& o) {
  return {o.hauler, "--headless", "--data-dir", (o.work / "data").string(), "--script", o.script,
          "--commit-log", (o.work / "commits.log").string(),
          // Every kit address is built on this one; port 1 refuses at once, offline start-up.
          "--set", "KitServer.baseURL=http://127.0.0.1:1"};
}

struct Tally {
  int killed = 0;
  int finished = 0;  // runs that ended by themselves (the three left to finish among them)
  int failed = 0;    // runs that ended with a non-zero status
  int problemRounds = 0;
};

// One run (killed after `killAfter` seconds, or left to finish when negative), then the check.
bool Round(const Options& o, double killAfter, StoreModel& model, Tally& tally, int round) {
  fs::remove(o.work / "commits.log");
  KilledRun run(Arguments(o));
  const KilledRun::Outcome outcome = killAfter < 0 ? run.Wait() : run.KillAfter(killAfter);
  if (outcome.killed) ++tally.killed;
  else ++tally.finished;
  std::vector<std::string> problems;
  if (!outcome.killed && outcome.exitStatus != 0) {
    ++tally.failed;
    problems.push_back("the run ended with status " + std::to_string(outcome.exitStatus));
  }
  std::string error;
  if (!model.Apply(ReadText(o.work / "commits.log"), &error)) problems.push_back("commit log: " + error);
  const StoreModel::Snapshot actual = ReadStores(o.work / "data", problems);
  for (auto& p : model.Check(actual)) problems.push_back(std::move(p));
  model.Settle(actual);
  if (problems.empty()) return true;
  ++tally.problemRounds;
  std::cerr << "crashloop: round " << round << (outcome.killed ? " (killed after " + std::to_string(killAfter) + " s)" : "")
            << ":\n";
  for (const auto& p : problems) std::cerr << "  " << p << "\n";
  return false;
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
  StoreModel model;
  Tally tally;
  // Two runs left to finish show that the script plays; the second, on a folder a run has
  // already set up as the killed ones will find it, shows how long a round lasts, and the
  // kills spread over that time.
  bool ok = Round(o, -1, model, tally, -1);
  const auto start = std::chrono::steady_clock::now();
  ok = Round(o, -1, model, tally, 0) && ok;
  const double length = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::mt19937 rng(o.seed);
  std::uniform_real_distribution<double> moment(0.0, length);
  for (int round = 1; round <= o.rounds; ++round) ok = Round(o, moment(rng), model, tally, round) && ok;
  // A last run, not killed, starts on what all the kills left and plays to the end.
  ok = Round(o, -1, model, tally, o.rounds + 1) && ok;
  std::cout << "crashloop: " << o.rounds << " rounds of " << length << " s, " << tally.killed << " killed, "
            << tally.finished << " runs finished (" << tally.failed << " with an error); " << model.commits()
            << " writes reported committed, " << model.inFlightLanded() + model.inFlightNot()
            << " in flight at a kill (" << model.inFlightLanded() << " landed); " << tally.problemRounds
            << " rounds with lost or damaged data\n";
  return ok ? 0 : 1;
}
